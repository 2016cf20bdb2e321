#pragma once
// Turning the date and date-time values of one calendar file into moments.
// A value is in UTC ("Z"), in a named zone (TZID: a zone the system knows,
// else the file's own VTIMEZONE, else the zone a Windows zone name stands
// for), or floating (the user's current zone); a date without time is the
// start of that day in the current zone.
#include "platform/events/ReadLimits.h"
#include "platform/events/ZoneCalendars.h"
#include "platform/time/Date.h"

#include <libical/ical.h>

#include <map>
#include <optional>
#include <string>

namespace plyx::events::detail {

/// How the wall-clock time of one value maps to a moment.
struct Zone {
    enum class Kind { floating, utc, named, vtimezone };
    Kind kind = Kind::floating;
    std::string name;               ///< `named`: a zone identifier the system knows
    icaltimezone* vtz = nullptr;    ///< `vtimezone`: owned by the calendar file
};

/// The calendar's range: the years libical takes, 0 to 3000. A length is
/// read within it, so it costs the same however long it is and never wraps.
inline constexpr int kFirstYear = 0;
inline constexpr int kLastYear = 3000;
/// More days than the range holds: a length of more ends past it wherever
/// it starts.
inline constexpr long long kCalendarDays = (kLastYear - kFirstYear + 1) * 366LL;

/// A length (DURATION) as read: its days on the calendar (weeks included)
/// and its exact hours, minutes and seconds, counted without wrapping.
struct Length {
    bool negative = false;
    unsigned long long days = 0;
    unsigned long long seconds = 0;

    /// Whole days, the seconds' included, held to the range (for lengths
    /// from a date, which count days only).
    long long wholeDays() const;
    /// All of it in seconds, a day taken as 86,400, held to the range.
    long long totalSeconds() const;
};
Length lengthOf(icaldurationtype length);

/// `wall` moved `days` days on the calendar at once, however far; a day
/// past the range is its first or last moment (or day, for a date).
icaltimetype addedDays(icaltimetype wall, long long days);

/// Start and end of a period value (RDATE;VALUE=PERIOD), both as written.
struct WallPeriod {
    icaltimetype start;
    icaltimetype end;  ///< the null time when the period gives a duration
    long long durationSeconds = 0;
};

/// `value` moved on the wall clock as far as `to` is from `from` (their
/// zones set aside): where a series' other time (a to-do's due) falls for the
/// occurrence that starts at `to` when the series starts at `from`.
icaltimetype movedAlong(icaltimetype value, icaltimetype from, icaltimetype to);

/// A wall time written as a DATE or DATE-TIME value, with the "Z" of UTC
/// when `utc` (and it has a time of day).
std::string timeValue(icaltimetype wall, bool utc);

class TimeReader {
public:
    /// `calendar` is one VCALENDAR of the file, where its VTIMEZONEs live;
    /// `zones` converts in named zones; the file's own zone definitions are
    /// expanded only as far as `budget` allows.
    TimeReader(icalcomponent* calendar, ZoneCalendars& zones, ReadBudget& budget)
        : calendar_(calendar), zonesIn_(zones), budget_(budget) {}

    /// The zone of a date or date-time property (its TZID parameter, or UTC).
    Zone zoneOf(icalproperty* prop);
    /// The wall-clock value of a date or date-time property, zone stripped;
    /// the null time when it holds none.
    static icaltimetype wallTime(icalproperty* prop);
    /// The period of a period-valued property; none for any other value.
    static std::optional<WallPeriod> wallPeriod(icalproperty* prop);
    /// The moment of a wall-clock value in `zone`; none for an invalid value.
    std::optional<Date> toDate(const icaltimetype& wall, const Zone& zone) const;
    /// The moment `length` after the wall time `wall` in `zone`: its days and
    /// weeks count on the calendar, so a day with a clock change is still one
    /// day, and its hours, minutes and seconds are exact; a moment past the
    /// calendar's range is its first or last. None for a bad length or a
    /// wall time that names no moment.
    std::optional<Date> after(icaltimetype wall, const Zone& zone, icaldurationtype length) const;
    /// The wall-clock time of `moment` in `zone`, for comparing with values
    /// written in that zone.
    icaltimetype toWall(Date moment, const Zone& zone) const;

    /// A property's value as a moment in its own zone; none when absent or invalid.
    std::optional<Date> dateOf(icalproperty* prop);

private:
    std::optional<std::string> knownZoneName(const std::string& tzid) const;
    /// Whether the file's zone may be expanded to cover `year`, paying for
    /// the expansion from the budget.
    bool affords(icaltimezone* vtz, int year) const;

    icalcomponent* calendar_;
    ZoneCalendars& zonesIn_;
    ReadBudget& budget_;
    std::map<std::string, Zone> zones_;
    /// How far each of the file's zones has been paid for.
    mutable std::map<icaltimezone*, int> paidUntil_;
};

} // namespace plyx::events::detail
