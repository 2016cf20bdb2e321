#include "platform/base/AtomicFile.h"

#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plyx::files {

namespace fs = std::filesystem;

namespace {

/// Links chained deeper than this are a loop; the kernel gives up at 40 too.
constexpr int kMaxLinks = 40;

// Read from the kernel's account of the process: setting the mask to learn
// it would, for that moment, let another thread make world-writable files.
mode_t currentUmask() {
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return mode_t(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

/// Tries for a temporary file whose name a cleaner took away at once.
constexpr int kTemporaryAttempts = 3;

// The temporary file until the rename makes it the file: closed and removed
// on every way out, a fill that throws included. It is locked (flock) from
// its making until after the rename, so a temporary file nobody holds is one
// whose writer is gone.
class Temporary {
public:
    Temporary(int fd, fs::path path) : fd_(fd), lock_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), path_(std::move(path)) {}
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(path_.c_str());
        if (lock_ >= 0) ::close(lock_);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    /// Takes the lock and checks that the name still leads to this file (a
    /// cleaner may have taken it for a leftover just before).
    bool hold() {
        if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) return false;
        struct stat mine {}, named {};
        return ::fstat(lock_, &mine) == 0 && ::lstat(path_.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
               mine.st_ino == named.st_ino;
    }
    /// The descriptor is gone afterwards whatever close returns; the lock
    /// stays, on its own descriptor, until the temporary file is done with.
    int close() { return ::close(std::exchange(fd_, -1)); }
    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }
    void renamed() { renamed_ = true; }

private:
    int fd_;
    int lock_;
    fs::path path_;
    bool renamed_ = false;
};

// Temporary files of earlier replacements of `target` whose writer was killed
// or crashed mid-write would otherwise stay forever (as large as the file).
// Only this user's, and only those no writer holds, are removed.
void removeLeftovers(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".part-";
    DIR* dir = ::opendir(target.parent_path().c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
        const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dirFd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(dirFd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The rename is an entry in the folder: until the folder is synced too, a
// crash can bring back the old file after the new one was reported written.
std::optional<std::string> syncFolder(const fs::path& target) {
    const int fd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot write", target, errno);
    std::optional<std::string> error;
    if (::fsync(fd) != 0) error = failure("cannot write", target, errno);
    ::close(fd);
    return error;
}

// Only a regular file is replaced, or a name with nothing behind it yet. A
// device, a FIFO or a folder (a link's target included) belongs to the
// system or to another program: a rename would put a file in its place (a
// link to /dev/null would take the device node away), and our readers refuse
// it anyway. The reason, or none when the target may be replaced; `found`
// holds the regular file's status when there is one.
std::optional<std::string> notReplaceable(const fs::path& target, struct stat& found) {
    found = {};
    if (::lstat(target.c_str(), &found) != 0) {
        // Nothing there is a new file; any other reason is the folder's,
        // which making the temporary file beside it reports.
        found.st_mode = 0;
        return std::nullopt;
    }
    if (S_ISREG(found.st_mode)) return std::nullopt;
    // Still a link after following links: a loop, or one too deep.
    if (S_ISLNK(found.st_mode)) return failure("cannot replace", target, ELOOP);
    return "cannot replace " + target.string() +
           (S_ISDIR(found.st_mode) ? ": it is a folder, not a file" : ": it is not a regular file");
}

} // namespace

std::string failure(std::string_view what, const fs::path& file, int err) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(err);
}

fs::path replacementTarget(const fs::path& file) {
    std::error_code ec;
    fs::path at = fs::absolute(file, ec);
    if (ec) at = file;
    for (int i = 0; i < kMaxLinks; ++i) {
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative link is read from the folder that holds it.
        at = (next.is_absolute() ? next : at.parent_path() / next).lexically_normal();
    }
    return at;
}

bool writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= std::size_t(n);
    }
    return true;
}

std::string tooLongToRead(const fs::path& target, std::uint64_t size, std::size_t readBound) {
    return "cannot write " + target.string() + ": it would be " + std::to_string(size) + " bytes, over the " +
           std::to_string(readBound) + " it is read to";
}

std::optional<std::string> replaceFile(const fs::path& file, const Filler& fill, std::optional<mode_t> mode,
                                       std::size_t readBound) {
    const fs::path target = replacementTarget(file);
    struct stat old {};
    if (auto refused = notReplaceable(target, old)) return refused;
    // The file being replaced keeps its permissions (a user's private file
    // stays private); a new one gets an ordinary file's.
    if (!mode) mode = S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0666 & ~currentUmask();
    removeLeftovers(target);
    // A hidden name in the target's folder, so the rename stays on one file
    // system, and unique to this process so two writers never share it.
    std::optional<Temporary> held;
    for (int attempt = 0; attempt < kTemporaryAttempts && !held; ++attempt) {
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".part-XXXXXX")).string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return failure("cannot write beside", target, errno);
        held.emplace(fd, pattern);
        if (!held->hold()) held.reset();
    }
    if (!held) return failure("cannot write beside", target, EBUSY);
    Temporary& temp = *held;
    const int fd = temp.fd();
    // Every step is checked, and the first failure is the one reported,
    // always naming the file the user knows, not the temporary one. The data
    // must be on disk before the rename makes it the file: without the sync
    // a full disk or a crash can leave an empty file under the old name.
    std::optional<std::string> error = fill(fd);
    // What its readers would refuse is not put in place: the file would read
    // as nothing from then on.
    struct stat written {};
    if (!error && ::fstat(fd, &written) != 0) error = failure("cannot write", target, errno);
    if (!error && std::uint64_t(written.st_size) > readBound) error = tooLongToRead(target, written.st_size, readBound);
    if (!error && ::fsync(fd) != 0) error = failure("cannot write", target, errno);
    // mkostemp makes the file its owner's only.
    if (!error && ::fchmod(fd, *mode) != 0) error = failure("cannot write", target, errno);
    if (temp.close() != 0 && !error) error = failure("cannot write", target, errno);
    if (error) return error;
    // Looked at again: something else may have been put there meanwhile.
    if (auto refused = notReplaceable(target, old)) return refused;
    if (std::rename(temp.path().c_str(), target.c_str()) != 0) return failure("cannot replace", target, errno);
    temp.renamed();
    return syncFolder(target);
}

std::optional<std::string> replaceFile(const fs::path& file, std::string_view bytes, std::optional<mode_t> mode,
                                       std::size_t readBound) {
    // Known before anything is made: refused at once.
    if (bytes.size() > readBound) return tooLongToRead(replacementTarget(file), bytes.size(), readBound);
    return replaceFile(
        file,
        [&](int fd) -> std::optional<std::string> {
            if (writeAll(fd, bytes)) return std::nullopt;
            const int err = errno; // before finding the name, which may set it
            return failure("cannot write", replacementTarget(file), err);
        },
        mode, readBound);
}

} // namespace plyx::files
