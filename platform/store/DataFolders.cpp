/*
 * Finds the data root from XDG_DATA_HOME, then HOME, then the password database, taking only
 * absolute paths, and makes folders under it readable by their owner alone. privateDataFolder
 * joins a relative path to that root and hands it to makePrivateFolders, which recurses to the top
 * first, so each missing parent is made before its child. appGroupContainer is privateDataFolder
 * on the group identifier.
 */
#include "platform/store/DataFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plyx::store {

namespace fs = std::filesystem;

namespace {

// Null, empty or relative text gives nothing, so a relative XDG_DATA_HOME falls through to the
// home folder instead of being used.
std::optional<fs::path> absoluteFolder(const char* text) {
    if (!text || !*text) return std::nullopt;
    fs::path p(text);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

// $HOME, else the account's own entry: a process started without an
// environment (a service, `env -i`) still keeps its files in its home.
std::optional<fs::path> homeFolder() {
    if (auto home = absoluteFolder(std::getenv("HOME"))) return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? absoluteFolder(pw->pw_dir) : std::nullopt;
}

} // namespace

std::optional<fs::path> dataRoot() {
    if (auto xdg = absoluteFolder(std::getenv("XDG_DATA_HOME"))) return *xdg / "plyx";
    if (auto home = homeFolder()) return *home / ".local" / "share" / "plyx";
    return std::nullopt;
}

bool makePrivateFolders(const fs::path& dir, int* err) {
    auto failed = [err](int e) {
        if (err) *err = e;
        return false;
    };
    std::error_code ec;
    // The error_code keeps a failed stat from throwing; such a path reads as not a folder, and the
    // steps below decide.
    if (fs::is_directory(dir, ec)) return true;
    // Reaching the root, or an empty path, without finding a folder ends the recursion with
    // ENOENT.
    if (dir.empty() || dir == dir.parent_path()) return failed(ENOENT);
    if (!makePrivateFolders(dir.parent_path(), err)) return false;
    // EEXIST goes on to the check below, which tells a folder another process just made apart from
    // a file standing there.
    if (::mkdir(dir.c_str(), S_IRWXU) != 0 && errno != EEXIST) return failed(errno);
    // Already there (EEXIST), but a file or a dangling link, not a folder.
    if (!fs::is_directory(dir, ec)) return failed(ENOTDIR);
    return true;
}

std::optional<fs::path> privateDataFolder(const fs::path& relative, std::string* why) {
    const auto root = dataRoot();
    if (!root) {
        if (why) *why = "cannot make a data folder: XDG_DATA_HOME and the home folder are unset or relative";
        return std::nullopt;
    }
    const fs::path dir = relative.empty() ? *root : *root / relative;
    int err = 0;
    if (makePrivateFolders(dir, &err)) return dir;
    if (why) *why = "cannot make " + dir.string() + ": " + std::strerror(err);
    return std::nullopt;
}

std::optional<fs::path> appGroupContainer(const std::string& groupId, std::string* why) {
    return privateDataFolder(groupId, why);
}

} // namespace plyx::store
