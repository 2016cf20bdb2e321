/*
 * Reads desktop entry files to find an application's display name, either from an entry id the
 * desktop reports or by matching a window class against each entry's StartupWMClass or file name.
 * readGroup parses one group's keys, localizedValue picks the Name translation for the messages
 * locale, and applicationFolders lists the applications folders in search order. Both name lookups
 * walk those folders and return the first match.
 */
#include "platform/desktop/DesktopEntries.h"

#include "platform/base/WholeFile.h"
#include "platform/time/Time.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace plyx::desktop {

namespace {

std::string lower(std::string s) {
    // Each byte goes through unsigned char so bytes above 127 never reach std::tolower as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Entry {
    std::string name;
    std::string wmClass;
};

/// The Name (in `locale`) and StartupWMClass of the [Desktop Entry] group;
/// none without an untranslated Name, which every entry must have.
std::optional<Entry> readEntry(const std::filesystem::path& file, const std::string& locale) {
    auto keys = readGroup(file, "Desktop Entry");
    // operator[] on this local map adds missing keys as empty, so a missing Name and an empty Name
    // both reject the file, and an absent StartupWMClass reads as empty.
    if (keys["Name"].empty()) return std::nullopt;
    return Entry{localizedValue(keys, "Name", locale), keys["StartupWMClass"]};
}

} // namespace

std::map<std::string, std::string> readGroup(const std::filesystem::path& file, const std::string& group) {
    std::map<std::string, std::string> out;
    const auto text = files::readWhole(file);
    // A missing or unreadable file gives an empty map, which readEntry then rejects for lacking a
    // Name.
    if (!text) return out;
    std::istringstream in(*text);
    bool inGroup = false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return from files with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Headers compare whole, so a trailing space opens no group; any other header closes
            // the group, and a repeat of the same header reopens it.
            inGroup = line == "[" + group + "]";
            continue;
        }
        if (!inGroup) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only spaces are trimmed, from the key's end and from the value's start: "Name = Foo "
        // gives key "Name" and value "Foo ".
        auto key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        auto value = line.substr(eq + 1);
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        out.emplace(key, value);  // the first of a repeated key wins
    }
    return out;
}

std::string localizedValue(const std::map<std::string, std::string>& keys, const std::string& key,
                           const std::string& messagesLocale) {
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding never takes part.
    const std::string& l = messagesLocale;
    const auto at = l.find('@');
    const std::string modifier = at == std::string::npos ? "" : l.substr(at + 1);
    // std::min picks whichever of '@' and '.' comes first (npos when absent): "de_AT.UTF-8@euro"
    // gives base "de_AT" and modifier "euro".
    const std::string base = l.substr(0, std::min(at, l.find('.')));
    const auto underscore = base.find('_');
    const std::string lang = base.substr(0, underscore);
    const std::string country = underscore == std::string::npos ? "" : base.substr(underscore + 1);

    std::vector<std::string> tries;
    // Tries go from most to least specific; for de_AT@euro that is Name[de_AT@euro], Name[de_AT],
    // Name[de@euro], Name[de]. C and POSIX go straight to the untranslated key.
    if (!lang.empty() && lang != "C" && lang != "POSIX") {
        if (!country.empty() && !modifier.empty()) tries.push_back(lang + "_" + country + "@" + modifier);
        if (!country.empty()) tries.push_back(lang + "_" + country);
        if (!modifier.empty()) tries.push_back(lang + "@" + modifier);
        tries.push_back(lang);
    }
    for (const auto& t : tries)
        if (auto it = keys.find(key + "[" + t + "]"); it != keys.end() && !it->second.empty()) return it->second;
    auto it = keys.find(key);
    return it == keys.end() ? std::string() : it->second;
}

std::string messagesLocale() { return time::environmentLocaleName("LC_MESSAGES"); }

std::vector<std::filesystem::path> applicationFolders() {
    std::vector<std::filesystem::path> out;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative value counts as unset; the user's own folder is listed first so its entries win
    // over the system's.
    if (dataHome && *dataHome == '/') out.emplace_back(dataHome);
    else if (home && *home == '/') out.emplace_back(std::filesystem::path(home) / ".local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // An unset or empty XDG_DATA_DIRS falls back to "/usr/local/share:/usr/share", and relative
    // items are skipped.
    const QString list = QString::fromUtf8(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (const auto& d : list.split(':', Qt::SkipEmptyParts))
        if (d.startsWith('/')) out.emplace_back(d.toStdString());
    // /usr/share becomes /usr/share/applications, and likewise for every base folder.
    for (auto& p : out) p /= "applications";
    return out;
}

std::optional<std::string> nameForWindowClass(const std::string& wmClass,
                                              const std::vector<std::filesystem::path>& folders,
                                              const std::string& locale) {
    if (wmClass.empty()) return std::nullopt;
    const std::string wanted = lower(wmClass);
    for (const auto& folder : folders) {
        std::error_code ec;
        std::optional<std::string> byFileName;
        // An error ends the walk of this folder without a report, so a missing folder is simply
        // skipped; subfolders are searched as well.
        for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const auto& path = it->path();
            if (path.extension() != ".desktop") continue;
            // The file stem must equal the class or end in "." plus it, ignoring case: class
            // "firefox" matches org.mozilla.firefox.desktop.
            const bool fileMatches = lower(path.stem().string()) == wanted ||
                                     lower(path.stem().string()).ends_with("." + wanted);
            auto entry = readEntry(path, locale);
            if (!entry) continue;
            // Sessions spell one class differently (KWin lower-cases an X11
            // window's), so the class matches without regard to case.
            if (!entry->wmClass.empty() && lower(entry->wmClass) == wanted) return entry->name;
            // A StartupWMClass match returns at once. The first file-name match is kept and used
            // only if the whole folder has no class match, before later folders are searched.
            if (fileMatches && !byFileName) byFileName = entry->name;
        }
        if (byFileName) return byFileName;
    }
    return std::nullopt;
}

std::optional<std::string> nameForDesktopEntry(const std::string& id,
                                               const std::vector<std::filesystem::path>& folders,
                                               const std::string& locale) {
    // An id containing '/' is refused, so the id is only ever a file name joined onto each folder.
    if (id.empty() || id.find('/') != std::string::npos) return std::nullopt;
    const std::string file = id.ends_with(".desktop") ? id : id + ".desktop";
    // "kde-foo.desktop" may be applications/kde/foo.desktop: each dash, from
    // the first, may stand for a folder separator.
    std::vector<std::filesystem::path> candidates{file};
    // "kde-foo-bar.desktop" gives kde-foo-bar.desktop, kde/foo-bar.desktop and
    // kde-foo/bar.desktop: one dash at a time becomes a separator.
    for (auto dash = file.find('-'); dash != std::string::npos; dash = file.find('-', dash + 1))
        candidates.emplace_back(std::filesystem::path(file.substr(0, dash)) / file.substr(dash + 1));
    // Folders form the outer loop, so an earlier folder's entry wins over any candidate in a later
    // one; files that are missing or lack a Name are passed over.
    for (const auto& folder : folders)
        for (const auto& candidate : candidates)
            if (auto entry = readEntry(folder / candidate, locale)) return entry->name;
    return std::nullopt;
}

} // namespace plyx::desktop
