#include "platform/time/SystemZones.h"

#include "platform/time/ZoneFile.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace plyx::time {
namespace {

constexpr const char* kDefaultZoneDirectory = "/usr/share/zoneinfo";
// How long a zone file is trusted before its status is looked at again: a
// distribution update shows within this, and a busy caller pays one stat()
// per zone in this time, not one per conversion.
constexpr auto kRecheckAfter = std::chrono::seconds(2);

// What tells a changed file: a replaced file (the usual update) has a new
// inode, one rewritten in place a new time or size.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modifiedNs = -1;
    off_t size = -1;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     st.st_size};
}

struct Entry {
    std::shared_ptr<const icu::BasicTimeZone> zone; // none: no usable file
    std::optional<FileStamp> stamp;
    std::chrono::steady_clock::time_point checked;
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> byPath;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Identifiers name files inside the tree; its own files ("posixrules",
// "localtime", "zone.tab") start in lower case, and "posix/" and "right/"
// hold copies (the latter counting leap seconds, which no clock here does).
bool plausibleIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 255 || !(id[0] >= 'A' && id[0] <= 'Z')) return false;
    if (id.find('\0') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(id))
        if (part == ".." || part == ".") return false;
    return true;
}

std::shared_ptr<const icu::BasicTimeZone> fileZone(const std::string& zoneId) {
    if (!plausibleIdentifier(zoneId)) return nullptr;
    const std::filesystem::path file = zoneDirectory() / zoneId;
    const std::string key = file.string();
    const auto now = std::chrono::steady_clock::now();
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(key); it != c.byPath.end() && now - it->second.checked < kRecheckAfter)
            return it->second.zone;
    }
    const auto stamp = stampOf(file);
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(key); it != c.byPath.end() && it->second.stamp == stamp) {
            it->second.checked = now;
            return it->second.zone;
        }
    }
    std::shared_ptr<const icu::BasicTimeZone> zone;
    if (stamp) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        zone = readZoneFile(bytes, zoneId);
    }
    std::lock_guard lock(c.mutex);
    c.byPath[key] = Entry{zone, stamp, now};
    return zone;
}

} // namespace

std::filesystem::path zoneDirectory() {
    const char* dir = std::getenv("TZDIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(kDefaultZoneDirectory);
}

std::unique_ptr<icu::TimeZone> makeZone(const std::string& zoneId) {
    if (auto zone = fileZone(zoneId)) return std::unique_ptr<icu::TimeZone>(zone->clone());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
}

bool systemHasZone(const std::string& zoneId) { return fileZone(zoneId) != nullptr; }

std::vector<std::string> systemZoneIdentifiers() {
    std::vector<std::string> ids;
    const auto root = zoneDirectory();
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto relative = it->path().lexically_relative(root).string();
        if (it.depth() == 0 && it->is_directory(ec) && (relative == "posix" || relative == "right")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || !plausibleIdentifier(relative)) continue;
        char magic[4] = {};
        std::ifstream in(it->path(), std::ios::binary);
        if (in.read(magic, 4) && std::string_view(magic, 4) == "TZif") ids.push_back(relative);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace plyx::time
