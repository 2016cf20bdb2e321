#include "platform/base/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plyx {

std::filesystem::path FileLock::lockFileFor(const std::filesystem::path& file) {
    return file.parent_path() / (file.filename().string() + ".lock");
}

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& file, std::chrono::milliseconds wait,
                                          std::string* error, bool* held) {
    if (held) *held = false;
    auto failed = [&](const std::string& what) -> std::optional<FileLock> {
        if (error) *error = what;
        return std::nullopt;
    };
    const auto name = lockFileFor(file);
    auto refused = [&](const struct stat& st) {
        return failed("cannot open " + name.string() +
                      (S_ISLNK(st.st_mode)  ? ": it is a link, not a file"
                       : S_ISDIR(st.st_mode) ? ": it is a folder, not a file"
                                             : ": it is not a regular file"));
    };
    std::error_code ec;
    std::filesystem::create_directories(name.parent_path(), ec);
    // The lock file is only ever a regular file of its own. Whatever else is
    // at its name is refused before it is opened: a FIFO or a device is
    // nobody's lock file, and a device may act on merely being opened.
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refused(st);
    // O_NOFOLLOW: a link at the name (one left dangling, or put there) would
    // otherwise have the lock open, or create, a file wherever it points.
    // O_NONBLOCK and O_NOCTTY, and the check after the open, cover whatever
    // took the name between the look and the open.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        if (::lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refused(st);
        return failed("cannot open " + name.string() + ": " + std::strerror(err));
    }
    FileLock lock(fd);
    if (::fstat(fd, &st) != 0) return failed("cannot open " + name.string() + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refused(st);
    // Holders keep the lock for one read and one replace, a few milliseconds:
    // short naps, growing, until the wait is used up.
    const auto until = std::chrono::steady_clock::now() + wait;
    auto nap = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return failed("cannot lock " + name.string() + ": " + std::strerror(errno));
        if (std::chrono::steady_clock::now() >= until) {
            if (held) *held = true;
            return failed(file.string() + " is held by another program");
        }
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::milliseconds(20));
    }
    return lock;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // closing the last descriptor lets go of the lock
}

} // namespace plyx
