/*
 * Parses POSIX TZ rule text into a PosixZoneRule and finds when its summer time starts and ends.
 * Text is a forward-only cursor with readers for names, bounded numbers and durations. day reads
 * one change date, and dayOf turns it into a count of days through daysFromCivil. changes adds
 * each day's local time, less the offset in force before that change, and summerAt tests a moment
 * against the two changes of its UTC year.
 */
#include "platform/time/PosixZoneRule.h"

#include "platform/time/CivilDays.h"

#include <cctype>

namespace plyx::time {
namespace {

constexpr std::int64_t kDay = 86400;

bool isLeap(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int monthLength(std::int64_t year, int month) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kLengths[month - 1] + (month == 2 && isLeap(year));
}

// Rounds toward minus infinity: -1 / 86400 gives -1, so a second before 1970 falls on 1969-12-31.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

class Text {
public:
    explicit Text(std::string_view s) : s_(s) {}
    bool done() const { return at_ == s_.size(); }
    char peek() const { return at_ < s_.size() ? s_[at_] : '\0'; }
    bool eat(char c) {
        if (peek() != c || done()) return false;
        ++at_;
        return true;
    }
    bool digitOrSignNext() const {
        const char c = peek();
        return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-';
    }

    /// Three or more letters, or three or more letters, digits and signs in <>.
    std::optional<std::string> name() {
        const std::size_t from = at_;
        const auto run = [&](auto accepts) {
            while (!done() && accepts(static_cast<unsigned char>(s_[at_]))) ++at_;
            return at_ - from;
        };
        // A bracketed name is returned without its brackets: "<+0530>" gives "+0530".
        if (eat('<')) {
            const std::size_t inner = at_;
            run([](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-'; });
            const std::size_t length = at_ - inner;
            if (length < 3 || !eat('>')) return std::nullopt;
            return std::string(s_.substr(inner, length));
        }
        // Reads letters only, so "CET-1" stops before the sign.
        if (run([](unsigned char c) { return std::isalpha(c); }) < 3) return std::nullopt;
        return std::string(s_.substr(from, at_ - from));
    }

    std::optional<int> number(int most) {
        const std::size_t from = at_;
        int v = 0;
        // At most three digits are read, so "1234" gives 123 and leaves the 4 for the next reader.
        while (!done() && std::isdigit(static_cast<unsigned char>(s_[at_])) && at_ - from < 3)
            v = v * 10 + (s_[at_++] - '0');
        if (at_ == from || v > most) return std::nullopt;
        return v;
    }

    /// [+-]hh[:mm[:ss]] in seconds, hours up to `mostHours`.
    std::optional<std::int32_t> duration(int mostHours) {
        // A '-' gives -1. Otherwise an optional '+' is eaten and the comma expression gives 1.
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
        // "-5:30" gives -(5 * 3600 + 30 * 60) = -19800.
        return sign * s;
    }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

std::optional<PosixZoneRule::Day> day(Text& t) {
    PosixZoneRule::Day d;
    if (t.eat('M')) {
        const auto m = t.number(12);
        // number() accepts 0, so a month or week of zero is refused here.
        if (!m || *m < 1 || !t.eat('.')) return std::nullopt;
        const auto w = t.number(5);
        if (!w || *w < 1 || !t.eat('.')) return std::nullopt;
        const auto wd = t.number(6);
        if (!wd) return std::nullopt;
        d.month = *m;
        d.week = *w;
        d.weekday = *wd;
    } else if (t.eat('J')) {
        const auto n = t.number(365);
        if (!n || *n < 1) return std::nullopt;
        d.kind = PosixZoneRule::Day::julian;
        d.number = *n;
    } else {
        const auto n = t.number(365);
        if (!n) return std::nullopt;
        d.kind = PosixZoneRule::Day::zeroBased;
        d.number = *n;
    }
    // With no /time, the change stays at the default of 7200 seconds, 02:00.
    if (t.eat('/')) {
        const auto s = t.duration(167);
        if (!s) return std::nullopt;
        d.time = *s;
    }
    return d;
}

// The first day (days since 1970) a change falls on in `year`.
std::int64_t dayOf(const PosixZoneRule::Day& d, std::int64_t year) {
    const std::int64_t january1 = daysFromCivil(year, 1, 1);
    switch (d.kind) {
    case PosixZoneRule::Day::julian:
        // Jn never counts February 29, so from day 60 a leap year adds one: J60 in 2024 is March
        // 1.
        return january1 + d.number - 1 + (d.number >= 60 && isLeap(year));
    case PosixZoneRule::Day::zeroBased:
        return january1 + d.number;
    case PosixZoneRule::Day::monthWeekDay: {
        const std::int64_t first = daysFromCivil(year, d.month, 1);
        // Day 0 was a Thursday (4), so adding 4 gives 0 for Sunday; the second % 7 corrects
        // negative remainders before 1970.
        const int firstWeekday = int(((first + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
        // March 2024 starts on a Friday (5): Sunday is (0 - 5 + 7) % 7 = 2 days on, March 3, and
        // week 2 moves it to March 10.
        int at = (d.weekday - firstWeekday + 7) % 7;
        // Week 5 is the last such weekday, whether the month has four or five.
        for (int w = 1; w < d.week && at + 7 < monthLength(year, d.month); ++w) at += 7;
        return first + at;
    }
    }
    return january1;
}

} // namespace

std::int64_t utcYear(std::int64_t utc) { return civilFromDays(floorDiv(utc, kDay)).year; }

std::int64_t yearStart(std::int64_t year) { return daysFromCivil(year, 1, 1) * kDay; }

std::pair<std::int64_t, std::int64_t> PosixZoneRule::changes(std::int64_t year) const {
    const Summer& s = *summer;
    // Needs summer set. For CET-1CEST,M3.5.0 in 2024, March 31 at 02:00 local, less the 3600
    // standard offset, is 01:00 UTC.
    return {dayOf(s.start, year) * kDay + s.start.time - offset, dayOf(s.end, year) * kDay + s.end.time - s.offset};
}

bool PosixZoneRule::summerAt(std::int64_t utc) const {
    if (!summer) return false;
    const auto [start, end] = changes(utcYear(utc));
    // A start after the end means summer time lies outside [end, start).
    return start > end ? (utc < end || utc >= start) : (utc >= start && utc < end);
}

std::optional<PosixZoneRule> parsePosixZoneRule(std::string_view text) {
    Text t(text);
    PosixZoneRule r;
    auto name = t.name();
    const auto offset = name && t.digitOrSignNext() ? t.duration(24) : std::nullopt;
    if (!offset) return std::nullopt;
    r.name = std::move(*name);
    // The text counts hours west, so "JST-9" is stored as 32400 seconds east.
    r.offset = -*offset;
    if (t.done()) return r;

    PosixZoneRule::Summer s;
    name = t.name();
    if (!name) return std::nullopt;
    s.name = std::move(*name);
    // With no summer offset given, summer time is one hour ahead of standard.
    s.offset = r.offset + 3600;
    if (t.digitOrSignNext()) {
        const auto summerOffset = t.duration(24);
        if (!summerOffset) return std::nullopt;
        s.offset = -*summerOffset;
    }
    const bool comma = t.eat(',');
    // The default dates are also taken after a trailing comma, as in "EST5EDT,".
    if (t.done()) {
        // No dates: the second Sunday in March to the first in November, at 02:00.
        s.start = {.month = 3, .week = 2};
        s.end = {.month = 11, .week = 1};
        r.summer = std::move(s);
        return r;
    }
    auto start = comma ? day(t) : std::nullopt;
    // Dates need a comma after the summer name and one between them; any text left after the end
    // date fails.
    if (!start || !t.eat(',')) return std::nullopt;
    auto end = day(t);
    if (!end || !t.done()) return std::nullopt;
    s.start = *start;
    s.end = *end;
    r.summer = std::move(s);
    return r;
}

} // namespace plyx::time
