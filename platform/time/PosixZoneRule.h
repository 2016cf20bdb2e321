#pragma once
// A zone as a POSIX TZ rule gives it, with the extensions zone files use
// (RFC 8536): the form of the TZ variable and of a zone file's closing rule.
//   "JST-9"  "<+0530>-5:30"  "<-03>3"            one offset all year
//   "CET-1CEST,M3.5.0,M10.5.0/3"                 summer time by month, week and weekday
//   "<-02>2<-01>,M3.5.0/-1,M10.5.0/0"            change times below zero or past 24 h
//   "<+0330>-3:30<+0430>,J79/24,J263/24"         "Jn": day 1 to 365, February 29 never counted
//   "<+03>-3<+04>,59/2,300/3"                    "n": day 0 to 365, February 29 counted
//   "<+00>0<+01>,0/0,J365/25"                    summer time all year
//   "EST5EDT"                                    summer time with no dates
// Offsets here are seconds east of UTC, the reverse of the text's sign.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace plyx::time {

struct PosixZoneRule {
    struct Day {
        enum Kind : std::uint8_t { julian, zeroBased, monthWeekDay };
        Kind kind = monthWeekDay;
        int number = 0;           ///< julian 1 to 365, zeroBased 0 to 365
        int month = 1;            ///< 1 to 12
        int week = 1;             ///< 1 to 5, 5 being the last
        int weekday = 0;          ///< 0 = Sunday
        std::int32_t time = 7200; ///< local time of the change, -167 to 167 hours
        bool operator==(const Day&) const = default;
    };
    struct Summer {
        std::string name;
        std::int32_t offset = 0;
        Day start, end;
        bool operator==(const Summer&) const = default;
    };

    std::string name;
    std::int32_t offset = 0;
    std::optional<Summer> summer;

    bool operator==(const PosixZoneRule&) const = default;

    /// The moments (seconds since 1970) summer time starts and ends by the
    /// rules for `year`: each change's day at its local time, in standard
    /// time for the start and summer time for the end. Only with `summer`.
    std::pair<std::int64_t, std::int64_t> changes(std::int64_t year) const;
    /// Whether summer time is in force at `utc`, read as the C library
    /// reads it: by the two changes of the UTC year `utc` falls in, the
    /// start after the end meaning summer time over the turn of the year.
    bool summerAt(std::int64_t utc) const;
};

/// The rule `text` gives; nothing when it is not one. Summer time with no
/// dates takes the US dates ("M3.2.0,M11.1.0"), which POSIX leaves to the
/// implementation and the C library applies.
std::optional<PosixZoneRule> parsePosixZoneRule(std::string_view text);

/// The year (proleptic Gregorian, UTC) of a moment in seconds since 1970.
std::int64_t utcYear(std::int64_t utc);
/// The first moment of a UTC year.
std::int64_t yearStart(std::int64_t year);

} // namespace plyx::time
