#include "platform/time/SystemZones.h"

#include "platform/time/ZoneFile.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>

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

// A zone over rules read once and shared by every copy: ICU's own
// rule-based zone recomputes all its transitions when copied, which costs
// far more than the conversion a copy is usually made for. The rules are
// never changed after reading, so any thread may ask them.
class SharedRulesZone final : public icu::BasicTimeZone {
public:
    SharedRulesZone(const icu::UnicodeString& id, std::shared_ptr<const icu::BasicTimeZone> rules)
        : icu::BasicTimeZone(id), rules_(std::move(rules)) {}

    SharedRulesZone* clone() const override { return new SharedRulesZone(*this); }
    bool operator==(const icu::TimeZone& other) const override {
        const auto* o = dynamic_cast<const SharedRulesZone*>(&other);
        return o && TimeZone::operator==(other) && (o->rules_ == rules_ || o->rules_->hasSameRules(*rules_));
    }
    UBool hasSameRules(const icu::TimeZone& other) const override {
        const auto* o = dynamic_cast<const SharedRulesZone*>(&other);
        return rules_->hasSameRules(o ? *o->rules_ : other);
    }

    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                      UErrorCode& status) const override {
        return rules_->getOffset(era, year, month, day, dayOfWeek, millis, status);
    }
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                      int32_t monthLength, UErrorCode& status) const override {
        return rules_->getOffset(era, year, month, day, dayOfWeek, millis, monthLength, status);
    }
    void getOffset(UDate date, UBool local, int32_t& raw, int32_t& dst, UErrorCode& status) const override {
        rules_->getOffset(date, local, raw, dst, status);
    }
    void getOffsetFromLocal(UDate date, UTimeZoneLocalOption nonExisting, UTimeZoneLocalOption duplicated,
                            int32_t& raw, int32_t& dst, UErrorCode& status) const override {
        rules_->getOffsetFromLocal(date, nonExisting, duplicated, raw, dst, status);
    }
    // The rules are the system's: an offset cannot be imposed on them.
    void setRawOffset(int32_t) override {}
    int32_t getRawOffset() const override { return rules_->getRawOffset(); }
    int32_t getDSTSavings() const override { return rules_->getDSTSavings(); }
    UBool useDaylightTime() const override { return rules_->useDaylightTime(); }
    UBool inDaylightTime(UDate date, UErrorCode& status) const override {
        int32_t raw = 0, dst = 0;
        rules_->getOffset(date, false, raw, dst, status);
        return dst != 0;
    }

    UBool getNextTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override {
        return rules_->getNextTransition(base, inclusive, result);
    }
    UBool getPreviousTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override {
        return rules_->getPreviousTransition(base, inclusive, result);
    }
    int32_t countTransitionRules(UErrorCode& status) const override { return rules_->countTransitionRules(status); }
    void getTimeZoneRules(const icu::InitialTimeZoneRule*& initial, const icu::TimeZoneRule* rules[], int32_t& count,
                          UErrorCode& status) const override {
        rules_->getTimeZoneRules(initial, rules, count, status);
    }

    static UClassID getStaticClassID() {
        static char id = 0;
        return &id;
    }
    UClassID getDynamicClassID() const override { return getStaticClassID(); }

private:
    std::shared_ptr<const icu::BasicTimeZone> rules_;
};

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
    if (auto rules = fileZone(zoneId))
        return std::make_unique<SharedRulesZone>(icu::UnicodeString::fromUTF8(zoneId), std::move(rules));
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
