#include "platform/time/ZoneFile.h"

#include "platform/time/CivilDays.h"

#include <unicode/dtrule.h>
#include <unicode/rbtz.h>
#include <unicode/tzrule.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace plyx::time {
namespace {

using icu::DateTimeRule;

// Transitions before this (a little before year 1700) are the "since the
// dawn of time" markers some files start with; the type they bring in
// counts as the zone's first.
constexpr std::int64_t kEarliestTransition = -8'500'000'000LL;

struct LocalType {
    std::int32_t utoff = 0; // seconds east of UTC
    bool isdst = false;
    std::string name;
};

struct FileRules {
    std::vector<std::int64_t> times; // seconds since 1970, ascending
    std::vector<std::uint8_t> types; // the type each transition brings in
    std::vector<LocalType> localTypes;
    std::string footer;              // the TZ string for times after the last transition
};

class Bytes {
public:
    explicit Bytes(std::string_view b) : b_(b) {}
    bool has(std::size_t n) const { return b_.size() - at_ >= n; }
    std::uint32_t u32() { return std::uint32_t(u8()) << 24 | std::uint32_t(u8()) << 16 | std::uint32_t(u8()) << 8 | u8(); }
    std::int64_t s64() {
        const std::uint64_t hi = u32();
        return std::int64_t(hi << 32 | u32());
    }
    std::uint8_t u8() { return std::uint8_t(b_[at_++]); }
    std::string_view take(std::size_t n) {
        const auto s = b_.substr(at_, n);
        at_ += n;
        return s;
    }
    std::string_view rest() const { return b_.substr(at_); }

private:
    std::string_view b_;
    std::size_t at_ = 0;
};

struct Counts {
    std::uint32_t isut, isstd, leap, time, type, chars;
};

std::optional<Counts> header(Bytes& in, char& version) {
    if (!in.has(44) || in.take(4) != "TZif") return std::nullopt;
    version = char(in.u8());
    in.take(15);
    Counts c{in.u32(), in.u32(), in.u32(), in.u32(), in.u32(), in.u32()};
    if (c.type == 0 || c.type > 256 || c.chars == 0) return std::nullopt;
    return c;
}

std::optional<FileRules> parse(std::string_view bytes) {
    Bytes in(bytes);
    char version = 0;
    auto counts = header(in, version);
    if (!counts) return std::nullopt;
    int timeSize = 4;
    if (version >= '2') {
        // The first block has 32-bit times only; the second one, after its
        // own header, is the one to read.
        const Counts& c = *counts;
        const std::size_t first = std::size_t(c.time) * 5 + std::size_t(c.type) * 6 + c.chars + std::size_t(c.leap) * 8 +
                                  c.isstd + c.isut;
        if (!in.has(first)) return std::nullopt;
        in.take(first);
        counts = header(in, version);
        if (!counts) return std::nullopt;
        timeSize = 8;
    }
    const Counts& c = *counts;
    const std::size_t block = std::size_t(c.time) * (timeSize + 1) + std::size_t(c.type) * 6 + c.chars +
                              std::size_t(c.leap) * (timeSize + 4) + c.isstd + c.isut;
    if (!in.has(block)) return std::nullopt;
    FileRules r;
    for (std::uint32_t i = 0; i < c.time; ++i)
        r.times.push_back(timeSize == 8 ? in.s64() : std::int64_t(std::int32_t(in.u32())));
    for (std::uint32_t i = 0; i < c.time; ++i) {
        r.types.push_back(in.u8());
        if (r.types.back() >= c.type) return std::nullopt;
    }
    std::vector<std::uint8_t> nameAt;
    for (std::uint32_t i = 0; i < c.type; ++i) {
        LocalType t;
        t.utoff = std::int32_t(in.u32());
        t.isdst = in.u8() != 0;
        nameAt.push_back(in.u8());
        r.localTypes.push_back(t);
    }
    const std::string_view names = in.take(c.chars);
    for (std::size_t i = 0; i < r.localTypes.size(); ++i) {
        if (nameAt[i] >= names.size()) return std::nullopt;
        const auto n = names.substr(nameAt[i]);
        r.localTypes[i].name = std::string(n.substr(0, n.find('\0')));
    }
    in.take(std::size_t(c.leap) * (timeSize + 4) + c.isstd + c.isut);
    if (timeSize == 8) {
        const auto rest = in.rest();
        if (rest.size() >= 2 && rest.front() == '\n') {
            const auto end = rest.find('\n', 1);
            if (end != std::string_view::npos) r.footer = std::string(rest.substr(1, end - 1));
        }
    }
    return r;
}

// ---- the closing TZ string ("CET-1CEST,M3.5.0,M10.5.0/3") -------------------

struct RuleDate {
    DateTimeRule::DateRuleType kind = DateTimeRule::DOW;
    int month = 0;   // 0 to 11, as ICU counts
    int week = 1;    // 1 to 4, -1 for the last
    int weekday = 1; // 1 = Sunday
    int day = 1;     // of the month, for a fixed date
    std::int32_t seconds = 7200;
};

struct PosixRule {
    std::string stdName, dstName;
    std::int32_t stdOffset = 0, dstOffset = 0; // seconds east of UTC
    std::optional<RuleDate> start, end;         // both or neither
};

class TzText {
public:
    explicit TzText(std::string_view s) : s_(s) {}
    bool done() const { return at_ == s_.size(); }
    bool eat(char c) {
        if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
        return false;
    }
    bool peekDigitOrSign() const {
        return at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) || s_[at_] == '+' || s_[at_] == '-');
    }
    std::optional<std::string> name() {
        const std::size_t from = at_;
        if (eat('<')) {
            const auto close = s_.find('>', at_);
            if (close == std::string_view::npos) return std::nullopt;
            at_ = close + 1;
            return std::string(s_.substr(from + 1, close - from - 1));
        }
        while (at_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[at_]))) ++at_;
        if (at_ - from < 3) return std::nullopt;
        return std::string(s_.substr(from, at_ - from));
    }
    std::optional<int> number(int most) {
        int v = 0;
        const std::size_t from = at_;
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_])) && at_ - from < 4)
            v = v * 10 + (s_[at_++] - '0');
        if (at_ == from || v > most) return std::nullopt;
        return v;
    }
    /// [+-]hh[:mm[:ss]] in seconds.
    std::optional<std::int32_t> duration(int mostHours) {
        const int sign = eat('-') ? -1 : (eat('+'), 1);
        const auto h = number(mostHours);
        if (!h) return std::nullopt;
        std::int32_t s = *h * 3600;
        if (eat(':')) {
            const auto m = number(59);
            if (!m) return std::nullopt;
            s += *m * 60;
            if (eat(':')) {
                const auto sec = number(59);
                if (!sec) return std::nullopt;
                s += *sec;
            }
        }
        return sign * s;
    }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

std::optional<RuleDate> ruleDate(TzText& t) {
    RuleDate d;
    if (t.eat('M')) {
        const auto m = t.number(12);
        if (!m || *m < 1 || !t.eat('.')) return std::nullopt;
        const auto w = t.number(5);
        if (!w || *w < 1 || !t.eat('.')) return std::nullopt;
        const auto wd = t.number(6);
        if (!wd) return std::nullopt;
        d.month = *m - 1;
        d.week = *w == 5 ? -1 : *w;
        d.weekday = *wd + 1;
    } else if (t.eat('J')) {
        // Day 1 to 365, February 29 never counted: a fixed month and day.
        auto n = t.number(365);
        if (!n || *n < 1) return std::nullopt;
        static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0;
        while (*n > kLengths[month]) *n -= kLengths[month++];
        d.kind = DateTimeRule::DOM;
        d.month = month;
        d.day = *n;
    } else {
        // A zero-based day counting February 29 has no fixed month and day
        // in ICU's terms; no zone uses it.
        return std::nullopt;
    }
    if (t.eat('/')) {
        const auto s = t.duration(167);
        if (!s) return std::nullopt;
        d.seconds = *s;
    }
    return d;
}

std::optional<PosixRule> posixRule(std::string_view text) {
    TzText t(text);
    PosixRule r;
    auto name = t.name();
    auto offset = name ? t.duration(24) : std::nullopt;
    if (!offset) return std::nullopt;
    r.stdName = *name;
    r.stdOffset = -*offset;
    if (t.done()) return r;
    name = t.name();
    if (!name) return std::nullopt;
    r.dstName = *name;
    r.dstOffset = r.stdOffset + 3600;
    if (t.peekDigitOrSign()) {
        offset = t.duration(24);
        if (!offset) return std::nullopt;
        r.dstOffset = -*offset;
    }
    if (!t.eat(',')) return std::nullopt; // a saving with no dates: the file's transitions say it all
    r.start = ruleDate(t);
    if (!r.start || !t.eat(',')) return std::nullopt;
    r.end = ruleDate(t);
    if (!r.end || !t.done()) return std::nullopt;
    return r;
}

// ---- ICU's view of the offsets ---------------------------------------------

struct Split {
    std::int32_t raw = 0, dst = 0; // seconds
};

Split split(std::int32_t utoff, bool isdst, std::optional<std::int32_t> standard) {
    if (!isdst) return {utoff, 0};
    const std::int32_t base = standard.value_or(utoff - 3600);
    if (utoff - base <= 0) return {utoff, 0};
    return {base, utoff - base};
}

DateTimeRule* icuRule(const RuleDate& d) {
    const std::int32_t ms = d.seconds * 1000;
    if (d.kind == DateTimeRule::DOM) return new DateTimeRule(d.month, d.day, ms, DateTimeRule::WALL_TIME);
    return new DateTimeRule(d.month, d.week, d.weekday, ms, DateTimeRule::WALL_TIME);
}

icu::UnicodeString text(const std::string& s) { return icu::UnicodeString::fromUTF8(s); }

} // namespace

std::unique_ptr<icu::BasicTimeZone> readZoneFile(std::string_view bytes, const std::string& zoneId) {
    const auto file = parse(bytes);
    if (!file) return nullptr;
    const auto footer = posixRule(file->footer);

    // 1. The first type in force: type 0, or the one the last of the
    //    "dawn of time" transitions brings in.
    std::size_t first = 0;
    std::uint8_t initialType = 0;
    while (first < file->times.size() && file->times[first] < kEarliestTransition) initialType = file->types[first++];

    // 2. Each type's standard offset: the nearest standard type in force
    //    before it, else after it, else the closing rule's.
    const std::size_t count = file->times.size();
    std::vector<std::optional<std::int32_t>> standardAt(count + 1);
    std::optional<std::int32_t> last;
    if (!file->localTypes[initialType].isdst) last = file->localTypes[initialType].utoff;
    standardAt[count] = last; // slot for the initial type
    for (std::size_t i = first; i < count; ++i) {
        const auto& t = file->localTypes[file->types[i]];
        if (!t.isdst) last = t.utoff;
        standardAt[i] = last;
    }
    std::optional<std::int32_t> next = footer ? std::optional(footer->stdOffset) : std::nullopt;
    for (std::size_t i = count; i-- > first;) {
        const auto& t = file->localTypes[file->types[i]];
        if (!t.isdst) next = t.utoff;
        if (!standardAt[i]) standardAt[i] = next;
    }
    if (!standardAt[count]) standardAt[count] = first < count ? standardAt[first] : next;

    // 3. One rule per distinct name and offsets, holding every moment it
    //    comes into force.
    const auto& initial = file->localTypes[initialType];
    const Split init = split(initial.utoff, initial.isdst, standardAt[count]);
    auto zone = std::make_unique<icu::RuleBasedTimeZone>(
        text(zoneId), new icu::InitialTimeZoneRule(text(initial.name), init.raw * 1000, init.dst * 1000));
    std::map<std::tuple<std::string, std::int32_t, std::int32_t>, std::vector<UDate>> moments;
    for (std::size_t i = first; i < count; ++i) {
        const auto& t = file->localTypes[file->types[i]];
        const Split s = split(t.utoff, t.isdst, standardAt[i]);
        moments[{t.name, s.raw, s.dst}].push_back(double(file->times[i]) * 1000.0);
    }
    UErrorCode status = U_ZERO_ERROR;
    for (const auto& [key, times] : moments) {
        const auto& [name, raw, dst] = key;
        zone->addTransitionRule(new icu::TimeArrayTimeZoneRule(text(name), raw * 1000, dst * 1000, times.data(),
                                                               int32_t(times.size()), DateTimeRule::UTC_TIME),
                                status);
    }

    // 4. The yearly rule after the last transition, when the zone still
    //    changes its clocks.
    if (footer && footer->start) {
        const std::int64_t lastMoment = count > first ? file->times.back() : 0;
        const auto year = int32_t(civilFromDays((lastMoment >= 0 ? lastMoment : lastMoment - 86399) / 86400).year);
        const Split summer = split(footer->dstOffset, true, footer->stdOffset);
        zone->addTransitionRule(new icu::AnnualTimeZoneRule(text(footer->dstName), summer.raw * 1000, summer.dst * 1000,
                                                            icuRule(*footer->start), year,
                                                            icu::AnnualTimeZoneRule::MAX_YEAR),
                                status);
        zone->addTransitionRule(new icu::AnnualTimeZoneRule(text(footer->stdName), footer->stdOffset * 1000, 0,
                                                            icuRule(*footer->end), year,
                                                            icu::AnnualTimeZoneRule::MAX_YEAR),
                                status);
    }
    zone->complete(status);
    if (U_FAILURE(status)) return nullptr;
    return zone;
}

} // namespace plyx::time
