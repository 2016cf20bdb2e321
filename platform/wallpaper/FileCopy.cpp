#include "platform/wallpaper/FileCopy.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace plyx::wallpaper {
namespace fs = std::filesystem;

std::optional<std::string> copyIntoPlace(const fs::path& from, const fs::path& to) {
    // A picture is whatever regular file the user chose; a FIFO or a device
    // named instead would hold the copy, or never end.
    files::WholeFile why;
    const int in = files::openRegular(from, why);
    if (in < 0) return why.problem;
    auto error = files::replaceFile(to, [&](int out) -> std::optional<std::string> {
        char buf[1 << 16];
        for (;;) {
            const ssize_t r = ::read(in, buf, sizeof buf);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return files::failure("cannot read", from, errno);
            if (r == 0) return std::nullopt;
            if (!files::writeAll(out, std::string_view(buf, std::size_t(r))))
                return files::failure("cannot write", to, errno);
        }
    });
    ::close(in);
    return error;
}

} // namespace plyx::wallpaper
