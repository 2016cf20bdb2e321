#include "platform/base/WholeFile.h"

#include "platform/base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace plyx::files {

namespace {

void unread(WholeFile& r, WholeFile::Unread why, const std::filesystem::path& file, int err,
            const char* what = nullptr) {
    r.bytes.reset();
    r.unread = why;
    r.error = err;
    r.problem = what ? file.string() + ": " + what : failure("cannot read", file, err);
}

void tooLarge(WholeFile& r, const std::filesystem::path& file, std::size_t limit) {
    const std::string what = "is too large to read (over " + std::to_string(limit) + " bytes)";
    unread(r, WholeFile::Unread::tooLarge, file, 0, what.c_str());
}

struct Closer {
    int fd;
    ~Closer() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads `fd` to its end, or its first `limit` bytes when `cut`; past `limit`
// without `cut` the file is too large. The size stat gave is not trusted:
// /proc claims none, and a file may grow while it is read.
void readInto(WholeFile& r, int fd, const std::filesystem::path& file, std::size_t limit, bool cut) {
    std::string bytes;
    if (r.status.st_size > 0) bytes.reserve(std::min(std::size_t(r.status.st_size), limit));
    char buf[16384];
    while (!cut || bytes.size() < limit) {
        const std::size_t want = cut ? std::min(sizeof buf, limit - bytes.size()) : sizeof buf;
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unread(r, WholeFile::Unread::failed, file, errno);
        if (n == 0) break;
        if (std::size_t(n) > limit - bytes.size())
            return tooLarge(r, file, limit);
        bytes.append(buf, std::size_t(n));
    }
    r.bytes = std::move(bytes);
}

} // namespace

int openRegular(const std::filesystem::path& file, WholeFile& r) {
    // 1. Opened without waiting: for a FIFO this returns at once, where a
    //    plain open waits for a writer.
    int fd = -1;
    do fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        unread(r, err == ENOENT ? WholeFile::Unread::missing : WholeFile::Unread::failed, file, err);
        return -1;
    }
    Closer closer{fd};
    // 2. What was opened is looked at, not what the name meant a moment
    //    before: only a regular file has an end worth waiting for.
    if (::fstat(fd, &r.status) != 0) {
        unread(r, WholeFile::Unread::failed, file, errno);
        return -1;
    }
    if (!S_ISREG(r.status.st_mode)) {
        unread(r, WholeFile::Unread::notAFile, file, 0,
               S_ISDIR(r.status.st_mode) ? "is a folder, not a file" : "is not a regular file");
        return -1;
    }
    // 3. The descriptor stays non-blocking: a regular file's reads ignore
    //    the flag, so clearing it would cost two system calls per file for
    //    nothing, and a kernel file that passes for a regular one but waits
    //    for data (/proc/kmsg) fails its read at once instead of holding it.
    closer.fd = -1;
    return fd;
}

WholeFile readWholeFile(const std::filesystem::path& file, std::size_t limit) {
    WholeFile r;
    Closer closer{openRegular(file, r)};
    if (closer.fd < 0) return r;
    if (r.status.st_size > 0 && std::size_t(r.status.st_size) > limit) {
        tooLarge(r, file, limit);
        return r;
    }
    readInto(r, closer.fd, file, limit, false);
    return r;
}

std::optional<std::string> readWhole(const std::filesystem::path& file, std::size_t limit) {
    return readWholeFile(file, limit).bytes;
}

std::optional<std::string> readHead(const std::filesystem::path& file, std::size_t bytes) {
    WholeFile r;
    Closer closer{openRegular(file, r)};
    if (closer.fd < 0) return std::nullopt;
    readInto(r, closer.fd, file, bytes, true);
    return std::move(r.bytes);
}

} // namespace plyx::files
