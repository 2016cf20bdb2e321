#pragma once
// Helpers shared by the test suites.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>
#include <sys/types.h>

namespace plyx::test {

/// A fresh folder under the test's temporary root, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Sets (or unsets, with nullopt) an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// Points XDG_DATA_HOME at a fresh empty folder for a scope, so each test
/// starts with empty stores.
class FreshStorage {
public:
    FreshStorage();
    const std::filesystem::path& dataHome() const { return dir_.path(); }

private:
    TempDir dir_;
    ScopedEnv env_;
};

/// Switches the C library's numbers to a locale that writes a decimal comma
/// (de_DE), as a German desktop session has them, for a scope. The machine
/// need not have the locale installed: it is built into the test's temporary
/// folder from the locale sources when missing. `active()` says whether it
/// took (false when neither is possible; the test should then skip).
class ScopedCommaDecimals {
public:
    ScopedCommaDecimals();
    ~ScopedCommaDecimals();
    ScopedCommaDecimals(const ScopedCommaDecimals&) = delete;
    ScopedCommaDecimals& operator=(const ScopedCommaDecimals&) = delete;
    bool active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

/// A full disk, for a scope and without root: no file of this process may
/// grow past `bytes` (RLIMIT_FSIZE), and a write that would is refused with
/// EFBIG instead of ending the process (SIGXFSZ ignored). Every write of the
/// process meets it, so keep the scope to the write under test.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::size_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    std::size_t oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

/// Sets the process's umask for a scope, and puts the old one back on the way
/// out, also when an assertion ends the test early.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

/// Runs `read`, which reads the FIFO `fifo` (made by the caller), on a
/// thread of its own. A reader that waits for a writer is let go after a
/// generous wait by writers opened and closed at once, so a test fails
/// rather than hangs. Whether `read` returned without them.
bool returnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& read);

/// Things that are not regular files, made in `dir` for tests of code that
/// must leave them alone: a FIFO, a folder holding a file and, where mknod
/// is allowed (as root), a character device as /dev/null is, never the
/// real one.
struct SpecialFile {
    const char* name;
    std::filesystem::path path;
    const char* says; // how a refusal to read or replace it ends
};
struct SpecialFiles {
    std::vector<SpecialFile> kinds;
    bool device = false; // whether the device node could be made
};
SpecialFiles makeSpecialFiles(const std::filesystem::path& dir);
/// What makes a node the same one after code that must leave it alone: its
/// inode, its type and mode, and a device's numbers. Of `p` itself, a link
/// not followed; empty when nothing is there.
using NodeIdentity = std::tuple<ino_t, mode_t, dev_t>;
std::optional<NodeIdentity> nodeIdentity(const std::filesystem::path& p);
/// An endless device as /dev/zero is, made in `dir`, for tests whose code
/// might save through a link to it (never a link to the machine's own node,
/// which such a save would replace); a FIFO no one writes where device
/// nodes cannot be made.
std::filesystem::path makeEndlessDevice(const std::filesystem::path& dir);

/// Reads a whole file; empty when missing.
std::string readFile(const std::filesystem::path& p);
/// Writes a whole file, creating folders.
void writeFile(const std::filesystem::path& p, const std::string& content);

/// The folder where view tests put the images they render, from
/// PLYX_TEST_ARTIFACTS; nothing when unset.
std::optional<std::filesystem::path> artifactsDir();

} // namespace plyx::test
