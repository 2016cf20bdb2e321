#include "platform/time/SystemZones.h"

#include "platform/base/WholeFile.h"
#include "platform/time/CivilDays.h"
#include "platform/time/PosixZoneRule.h"
#include "platform/time/ZoneFile.h"
#include "platform/time/ZoneOffsets.h"

#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/dtrule.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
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

std::optional<FileStamp> stampOf(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     st.st_size};
}

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

// ICU's own terms for a zone's rules, for callers that ask for the rules
// rather than offsets: made on the first such question. The offsets never
// come from here. A closing rule read by its years' turns, as the C library
// reads it, or with days counted from zero past February shows here as
// the nearest yearly rule ICU has.
struct IcuRules {
    std::unique_ptr<icu::InitialTimeZoneRule> initial;
    std::vector<std::unique_ptr<icu::TimeZoneRule>> rules;
};

icu::UnicodeString text(const std::string& s) { return icu::UnicodeString::fromUTF8(s); }

icu::DateTimeRule* icuRule(const PosixZoneRule::Day& d) {
    using icu::DateTimeRule;
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int32_t ms = d.time * 1000;
    if (d.kind == PosixZoneRule::Day::monthWeekDay)
        return new DateTimeRule(d.month - 1, d.week == 5 ? -1 : d.week, d.weekday + 1, ms, DateTimeRule::WALL_TIME);
    int day = d.kind == PosixZoneRule::Day::julian ? d.number : std::min(d.number + 1, 365);
    int month = 0;
    while (day > kLengths[month]) day -= kLengths[month++];
    return new DateTimeRule(month, day, ms, DateTimeRule::WALL_TIME);
}

IcuRules makeIcuRules(const ZoneOffsets& z) {
    IcuRules out;
    const auto& first = z.kind(z.kindAt().front());
    out.initial = std::make_unique<icu::InitialTimeZoneRule>(text(first.name), first.offsets.raw, first.offsets.dst);
    std::vector<std::vector<UDate>> times(z.kindCount());
    for (std::size_t i = 1; i < z.starts().size() && z.starts()[i] < z.ruleFrom(); ++i)
        times[z.kindAt()[i]].push_back(z.starts()[i]);
    const auto& rule = z.rule();
    const bool yearly = rule && rule->summer;
    if (rule && std::isfinite(z.ruleFrom()) && !yearly) times[z.ruleStandard()].push_back(z.ruleFrom());
    for (std::uint32_t k = 0; k < times.size(); ++k) {
        if (times[k].empty()) continue;
        const auto& kind = z.kind(k);
        out.rules.push_back(std::make_unique<icu::TimeArrayTimeZoneRule>(
            text(kind.name), kind.offsets.raw, kind.offsets.dst, times[k].data(), int32_t(times[k].size()),
            icu::DateTimeRule::UTC_TIME));
    }
    if (yearly) {
        const auto year = int32_t(std::isfinite(z.ruleFrom()) ? utcYear(std::int64_t(z.ruleFrom() / 1000.0)) : 1);
        const auto& summer = z.kind(z.ruleSummer());
        const auto& standard = z.kind(z.ruleStandard());
        out.rules.push_back(std::make_unique<icu::AnnualTimeZoneRule>(
            text(summer.name), summer.offsets.raw, summer.offsets.dst, icuRule(rule->summer->start), year,
            icu::AnnualTimeZoneRule::MAX_YEAR));
        out.rules.push_back(std::make_unique<icu::AnnualTimeZoneRule>(
            text(standard.name), standard.offsets.raw, 0, icuRule(rule->summer->end), year,
            icu::AnnualTimeZoneRule::MAX_YEAR));
    }
    return out;
}

// One zone's offsets, read once and shared by every copy of the zone.
struct SharedZone {
    explicit SharedZone(std::shared_ptr<const ZoneOffsets> o) : offsets(std::move(o)) {}
    std::shared_ptr<const ZoneOffsets> offsets;

    const IcuRules& icuRules() const {
        std::call_once(icuMade_, [this] { icu_ = makeIcuRules(*offsets); });
        return icu_;
    }

private:
    mutable std::once_flag icuMade_;
    mutable IcuRules icu_;
};

// A zone over offsets read once and shared by every copy: ICU's own
// rule-based zone recomputes all its transitions when made and when
// copied, which costs far more than the conversion a copy is usually made
// for. The offsets come from a table searched by halves (ZoneOffsets).
class SharedRulesZone final : public icu::BasicTimeZone {
public:
    SharedRulesZone(const icu::UnicodeString& id, std::shared_ptr<const SharedZone> zone)
        : icu::BasicTimeZone(id), zone_(std::move(zone)), offsets_(zone_->offsets.get()) {}

    SharedRulesZone* clone() const override { return new SharedRulesZone(*this); }
    bool operator==(const icu::TimeZone& other) const override {
        return TimeZone::operator==(other) && hasSameRules(other);
    }
    UBool hasSameRules(const icu::TimeZone& other) const override {
        const auto* o = dynamic_cast<const SharedRulesZone*>(&other);
        return o && (o->offsets_ == offsets_ || o->offsets_->sameRules(*offsets_));
    }

    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t, int32_t millis,
                      UErrorCode& status) const override {
        if (U_FAILURE(status)) return 0;
        // As ICU's rule-based zones read these fields: a skipped reading in
        // summer time first, a repeated one in standard time first
        // (BasicTimeZone's kDaylight and kStandard).
        constexpr int kSummerFirst = 0x03, kStandardFirst = 0x01;
        if (era == icu::GregorianCalendar::BC) year = 1 - year;
        const double local = double(daysFromCivil(year, month + 1, day)) * 86400000.0 + millis;
        return offsets_->fromLocal(local, kSummerFirst, kStandardFirst).total();
    }
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                      int32_t, UErrorCode& status) const override {
        return getOffset(era, year, month, day, dayOfWeek, millis, status);
    }
    void getOffset(UDate date, UBool local, int32_t& raw, int32_t& dst, UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        // A local time reads as ICU's own zones read it: a skipped one with
        // the offsets from before the change, a repeated one the second.
        const auto o = local ? offsets_->fromLocal(date, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER) : offsets_->at(date);
        raw = o.raw;
        dst = o.dst;
    }
    void getOffsetFromLocal(UDate date, UTimeZoneLocalOption skipped, UTimeZoneLocalOption repeated, int32_t& raw,
                            int32_t& dst, UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        const auto o = offsets_->fromLocal(date, skipped, repeated);
        raw = o.raw;
        dst = o.dst;
    }
    // The rules are the system's: an offset cannot be imposed on them.
    void setRawOffset(int32_t) override {}
    // Both as ICU's rule-based zones answer them: as of now.
    int32_t getRawOffset() const override { return offsets_->at(icu::Calendar::getNow()).raw; }
    UBool useDaylightTime() const override {
        const UDate now = icu::Calendar::getNow();
        if (offsets_->at(now).dst != 0) return true;
        const auto next = offsets_->next(now, false);
        return next && offsets_->kind(next->to).offsets.dst != 0;
    }
    UBool inDaylightTime(UDate date, UErrorCode& status) const override {
        int32_t raw = 0, dst = 0;
        getOffset(date, false, raw, dst, status);
        return dst != 0;
    }

    UBool getNextTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override {
        return transition(offsets_->next(base, inclusive), result);
    }
    UBool getPreviousTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override {
        return transition(offsets_->previous(base, inclusive), result);
    }
    int32_t countTransitionRules(UErrorCode& status) const override {
        if (U_FAILURE(status)) return 0;
        return int32_t(zone_->icuRules().rules.size());
    }
    void getTimeZoneRules(const icu::InitialTimeZoneRule*& initial, const icu::TimeZoneRule* rules[], int32_t& count,
                          UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        const IcuRules& icu = zone_->icuRules();
        initial = icu.initial.get();
        int32_t n = 0;
        for (; n < count && std::size_t(n) < icu.rules.size(); ++n) rules[n] = icu.rules[std::size_t(n)].get();
        count = n;
    }

    static UClassID getStaticClassID() {
        static char id = 0;
        return &id;
    }
    UClassID getDynamicClassID() const override { return getStaticClassID(); }

private:
    bool transition(const std::optional<ZoneOffsets::Change>& change, icu::TimeZoneTransition& result) const {
        if (!change) return false;
        const auto rule = [&](std::uint32_t k) {
            const auto& kind = offsets_->kind(k);
            return icu::InitialTimeZoneRule(text(kind.name), kind.offsets.raw, kind.offsets.dst);
        };
        result.setTime(change->at);
        result.setFrom(rule(change->from));
        result.setTo(rule(change->to));
        return true;
    }

    std::shared_ptr<const SharedZone> zone_;
    const ZoneOffsets* offsets_;
};

struct Entry {
    std::shared_ptr<const SharedZone> zone; // none: no usable file
    std::optional<FileStamp> stamp;
    std::chrono::steady_clock::time_point checked;
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> byPath;
    // What TZ gave that names no zone, by the identifier it got: a rule's
    // zone, or none for a zone file's path (read as the files above are).
    std::unordered_map<std::string, std::shared_ptr<const SharedZone>> fromEnvironment;
    std::once_flag environmentRead;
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

// The zone file at `key` (a path's text), read again when it changed;
// `plausible()` says whether a file the cache does not know may be read.
template <class Plausible>
std::shared_ptr<const SharedZone> zoneAtPath(const std::string& key, Plausible&& plausible) {
    const auto now = std::chrono::steady_clock::now();
    Cache& c = cache();
    bool known = false;
    {
        std::lock_guard lock(c.mutex);
        const auto it = c.byPath.find(key);
        if (it != c.byPath.end() && now - it->second.checked < kRecheckAfter) return it->second.zone;
        known = it != c.byPath.end();
    }
    if (!plausible()) return nullptr;
    const std::filesystem::path file = key;
    // A file read before is read again only when its status changed; one
    // never read is read at once, its status taken from the opened file.
    if (known) {
        const auto stamp = stampOf(file);
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(key); it != c.byPath.end() && it->second.stamp == stamp) {
            it->second.checked = now;
            return it->second.zone;
        }
    }
    std::shared_ptr<const SharedZone> zone;
    const auto read = files::readWholeFile(file);
    const auto stamp = read.bytes ? stampOf(read.status) : std::nullopt;
    if (stamp)
        if (const auto rules = readZoneFile(*read.bytes))
            zone = std::make_shared<const SharedZone>(ZoneOffsets::fromFile(*rules));
    std::lock_guard lock(c.mutex);
    c.byPath[key] = Entry{zone, stamp, now};
    return zone;
}

std::shared_ptr<const SharedZone> fileZone(const std::string& zoneId) {
    // Every conversion asks for its zone: the path's text is the key, made
    // without splitting it into parts, and the identifier is looked at only
    // when the cache does not know it.
    std::string key = zoneDirectoryName();
    key += '/';
    key += zoneId;
    return zoneAtPath(key, [&] { return plausibleIdentifier(zoneId); });
}

bool icuKnows(const std::string& zoneId) {
    const std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(text(zoneId)));
    return tz && *tz != icu::TimeZone::getUnknown();
}

// A zone file named by its path, as TZ may name one: any path is read.
std::shared_ptr<const SharedZone> pathZone(const std::string& path) {
    return zoneAtPath(path, [] { return true; });
}

// Whether TZ gave the identifier `zoneId`, and then the rule's zone (none
// for a path's). Whatever reads TZ first, the identifier this process's own
// TZ gives is known from the first question on.
std::optional<std::shared_ptr<const SharedZone>> environmentEntry(const std::string& zoneId) {
    Cache& c = cache();
    std::call_once(c.environmentRead, [] {
        if (const char* tz = std::getenv("TZ")) environmentZoneId(tz);
    });
    std::lock_guard lock(c.mutex);
    const auto it = c.fromEnvironment.find(zoneId);
    if (it == c.fromEnvironment.end()) return std::nullopt;
    return it->second;
}

} // namespace

std::filesystem::path zoneDirectory() { return zoneDirectoryName(); }

std::unique_ptr<icu::TimeZone> makeZone(const std::string& zoneId) {
    if (auto zone = fileZone(zoneId)) return std::make_unique<SharedRulesZone>(text(zoneId), std::move(zone));
    std::unique_ptr<icu::TimeZone> icuZone(icu::TimeZone::createTimeZone(text(zoneId)));
    if (*icuZone != icu::TimeZone::getUnknown()) return icuZone;
    // Only now, where no zone has the name: what TZ gave.
    if (const auto entry = environmentEntry(zoneId))
        if (auto zone = *entry ? *entry : pathZone(zoneId))
            return std::make_unique<SharedRulesZone>(text(zoneId), std::move(zone));
    return icuZone;
}

bool systemHasZone(const std::string& zoneId) { return fileZone(zoneId) != nullptr; }

std::optional<std::string> environmentZoneId(const std::string& tz) {
    const std::string value = tz.starts_with(':') ? tz.substr(1) : tz;
    std::string id;
    std::shared_ptr<const SharedZone> rule;
    if (value.starts_with('/')) {
        if (!pathZone(value)) return std::nullopt;
        id = value;
    } else if (const auto parsed = parsePosixZoneRule(value)) {
        id = *posixRuleZoneId(value);
        rule = std::make_shared<const SharedZone>(ZoneOffsets::fromRule(*parsed));
    } else {
        return std::nullopt;
    }
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.fromEnvironment.try_emplace(id, std::move(rule));
    return id;
}

bool isEnvironmentZoneId(const std::string& zoneId) { return environmentEntry(zoneId).has_value(); }

std::optional<std::string> posixRuleZoneId(const std::string& rule) {
    if (!parsePosixZoneRule(rule)) return std::nullopt;
    if (!icuKnows(rule)) return rule;
    // ICU reads the text as a zone of its own ("GMT+3" is three hours east
    // to ICU, west to the rule): the same rule with its name in brackets
    // is one ICU has no zone for.
    std::size_t nameEnd = 0;
    while (nameEnd < rule.size() && std::isalpha(static_cast<unsigned char>(rule[nameEnd]))) ++nameEnd;
    return "<" + rule.substr(0, nameEnd) + ">" + rule.substr(nameEnd);
}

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
