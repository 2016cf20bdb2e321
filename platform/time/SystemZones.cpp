#include "platform/time/SystemZones.h"

#include "platform/base/WholeFile.h"
#include "platform/time/ZoneFile.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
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

// A zone's offsets as one table of intervals, from its first transition to
// kTableEnd, looked up by binary search: ICU's rule-based zone walks its
// transitions one by one from the last (2037 in most files) on every
// conversion. Past the table the rules answer.
constexpr double kTableEndMs = 4102444800000.0; // 2100-01-01

struct ZoneTable {
    std::unique_ptr<const icu::BasicTimeZone> rules;
    std::vector<double> starts; // starts[0] is -infinity: the first offsets in force
    std::vector<int32_t> raw, dst;

    explicit ZoneTable(std::unique_ptr<const icu::BasicTimeZone> r) : rules(std::move(r)) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t r0 = 0, d0 = 0;
        rules->getOffset(-1.0e17, false, r0, d0, status);
        add(-std::numeric_limits<double>::infinity(), r0, d0);
        icu::TimeZoneTransition next;
        UDate at = -1.0e17;
        while (rules->getNextTransition(at, false, next) && next.getTime() < kTableEndMs) {
            at = next.getTime();
            add(at, next.getTo()->getRawOffset(), next.getTo()->getDSTSavings());
        }
    }
    void add(double start, int32_t r, int32_t d) {
        starts.push_back(start);
        raw.push_back(r);
        dst.push_back(d);
    }
    std::size_t intervalAt(double utc) const {
        return std::size_t(std::upper_bound(starts.begin(), starts.end(), utc) - starts.begin()) - 1;
    }
    int32_t total(std::size_t i) const { return raw[i] + dst[i]; }

    /// Offsets at a local time, a skipped one taking the offsets from before
    /// (`formerWhenSkipped`) or after the change and a repeated one the first
    /// (`formerWhenRepeated`) or second; false past the table.
    bool fromLocal(double local, bool formerWhenSkipped, bool formerWhenRepeated, int32_t& r, int32_t& d) const {
        // Offsets stay within a day of UTC: only intervals near the UTC
        // moment of the same reading can hold it.
        constexpr double kDay = 86400000.0;
        if (local + kDay >= kTableEndMs) return false;
        const std::size_t from = intervalAt(local - kDay), to = intervalAt(local + kDay);
        std::optional<std::size_t> first, last;
        for (std::size_t i = from; i <= to; ++i) {
            const double utc = local - total(i);
            const double end = i + 1 < starts.size() ? starts[i + 1] : kTableEndMs;
            if (utc >= starts[i] && utc < end) {
                if (!first) first = i;
                last = i;
            }
        }
        std::size_t pick = 0;
        if (first) {
            pick = formerWhenRepeated ? *first : *last;
        } else {
            // Skipped: between the interval that ends before the reading and the next.
            std::size_t before = from;
            for (std::size_t i = from; i < to; ++i)
                if (starts[i + 1] + total(i) <= local) before = i;
            pick = formerWhenSkipped ? before : before + 1;
        }
        r = raw[pick];
        d = dst[pick];
        return true;
    }
};

// A zone over rules read once and shared by every copy: ICU's own
// rule-based zone recomputes all its transitions when copied, which costs
// far more than the conversion a copy is usually made for. The rules are
// never changed after reading, so any thread may ask them.
class SharedRulesZone final : public icu::BasicTimeZone {
public:
    SharedRulesZone(const icu::UnicodeString& id, std::shared_ptr<const ZoneTable> table)
        : icu::BasicTimeZone(id), table_(std::move(table)), rules_(table_->rules.get()) {}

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
        if (U_FAILURE(status)) return;
        // A local time reads as ICU's own zones read it: a skipped one with
        // the offsets from before the change, a repeated one the second.
        if (local ? table_->fromLocal(date, true, false, raw, dst) : date < kTableEndMs) {
            if (!local) {
                const std::size_t i = table_->intervalAt(date);
                raw = table_->raw[i];
                dst = table_->dst[i];
            }
            return;
        }
        rules_->getOffset(date, local, raw, dst, status);
    }
    void getOffsetFromLocal(UDate date, UTimeZoneLocalOption nonExisting, UTimeZoneLocalOption duplicated,
                            int32_t& raw, int32_t& dst, UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        // Only the plain former/latter choices; those that also weigh
        // standard against summer time go to the rules.
        const auto plain = [](UTimeZoneLocalOption o) { return o == UCAL_TZ_LOCAL_FORMER || o == UCAL_TZ_LOCAL_LATTER; };
        if (plain(nonExisting) && plain(duplicated) &&
            table_->fromLocal(date, nonExisting == UCAL_TZ_LOCAL_FORMER, duplicated == UCAL_TZ_LOCAL_FORMER, raw, dst))
            return;
        rules_->getOffsetFromLocal(date, nonExisting, duplicated, raw, dst, status);
    }
    // The rules are the system's: an offset cannot be imposed on them.
    void setRawOffset(int32_t) override {}
    int32_t getRawOffset() const override { return rules_->getRawOffset(); }
    int32_t getDSTSavings() const override { return rules_->getDSTSavings(); }
    UBool useDaylightTime() const override { return rules_->useDaylightTime(); }
    UBool inDaylightTime(UDate date, UErrorCode& status) const override {
        int32_t raw = 0, dst = 0;
        getOffset(date, false, raw, dst, status);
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
    std::shared_ptr<const ZoneTable> table_;
    const icu::BasicTimeZone* rules_;
};

struct Entry {
    std::shared_ptr<const ZoneTable> zone; // none: no usable file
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

const char* zoneDirectoryName() {
    const char* dir = std::getenv("TZDIR");
    return dir && *dir ? dir : kDefaultZoneDirectory;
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

std::shared_ptr<const ZoneTable> fileZone(const std::string& zoneId) {
    // Every conversion asks for its zone: the path's text is the key, made
    // without splitting it into parts, and the identifier is looked at only
    // when the cache does not know it.
    std::string key = zoneDirectoryName();
    key += '/';
    key += zoneId;
    const auto now = std::chrono::steady_clock::now();
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(key); it != c.byPath.end() && now - it->second.checked < kRecheckAfter)
            return it->second.zone;
    }
    if (!plausibleIdentifier(zoneId)) return nullptr;
    const std::filesystem::path file = key;
    const auto stamp = stampOf(file);
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(key); it != c.byPath.end() && it->second.stamp == stamp) {
            it->second.checked = now;
            return it->second.zone;
        }
    }
    std::shared_ptr<const ZoneTable> zone;
    if (stamp) {
        if (const auto bytes = files::readWhole(file))
            if (auto rules = readZoneFile(*bytes, zoneId)) zone = std::make_shared<const ZoneTable>(std::move(rules));
    }
    std::lock_guard lock(c.mutex);
    c.byPath[key] = Entry{zone, stamp, now};
    return zone;
}

} // namespace

std::filesystem::path zoneDirectory() { return zoneDirectoryName(); }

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
        if (files::readHead(it->path(), 4) == "TZif") ids.push_back(relative);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace plyx::time
