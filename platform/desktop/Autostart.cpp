/*
 * Writes, removes and checks the per-user autostart entry that starts a program with one argument
 * at login. The entry lives in the autostart folder under $XDG_CONFIG_HOME or the home directory.
 * An entry file counts as registered unless its main group sets Hidden=true.
 */
#include "platform/desktop/Autostart.h"

#include "platform/base/WholeFile.h"
#include "platform/desktop/SchemeHandler.h"

#include <cstdlib>
#include <sstream>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace plyx::desktop {

namespace {
/// A key-value line as the entry format reads it: spaces around '=' do not count.
std::string withoutSpaces(const std::string& line) {
    std::string out;
    for (char c : line)
        if (c != ' ' && c != '\t') out += c;
    return out;
}
} // namespace

std::filesystem::path autostartFolder() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require; then $HOME
    // is tried, then the password database.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::filesystem::path(config) / "autostart";
    std::filesystem::path home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    // With no home found, home stays empty and the result is the relative path .config/autostart.
    return home / ".config" / "autostart";
}

std::string autostartEntryText(const AutostartEntry& e) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + e.name + "\n"
           "Exec=" + execArgument(e.program.string()) + " " + e.argument + "\n"
           "Terminal=false\n"
           "NoDisplay=true\n";
}

bool registerAutostart(const AutostartEntry& e, const std::filesystem::path& folder) {
    return writeFileIfChanged(folder / e.entryId, autostartEntryText(e));
}

bool unregisterAutostart(const AutostartEntry& e, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove(folder / e.entryId, ec);
    // Success means the entry is gone, not that this call removed it: removing a missing file sets
    // no error, and symlink_status also sees a dangling link.
    return !ec && !std::filesystem::exists(std::filesystem::symlink_status(folder / e.entryId, ec));
}

bool isAutostartRegistered(const AutostartEntry& e, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / e.entryId, ec)) return false;
    // A file that exists but cannot be read gives empty text, so it counts as registered.
    std::istringstream in(files::readWhole(folder / e.entryId).value_or(""));
    bool inMainGroup = false;
    for (std::string line; std::getline(in, line);) {
        // Only Hidden inside [Desktop Entry] counts; the same key in another group is ignored, and
        // spaces around '=' are dropped, so "Hidden = true" hides too.
        if (!line.empty() && line[0] == '[') inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && withoutSpaces(line) == "Hidden=true") return false;
    }
    return true;
}

} // namespace plyx::desktop
