#include "platform/events/ICalTime.h"

#include "platform/events/EventsLog.h"
#include "platform/events/ZoneRules.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace plyx::events::detail {

// Some tools prefix zone names with a vendor path
// ("/freeassociation.sourceforge.net/Europe/Berlin") or just a slash
// ("/Europe/Stockholm"); the known name is a tail.
std::optional<std::string> TimeReader::knownZoneName(const std::string& tzid) const {
    // Every tail is looked up, so a long identifier would cost the square of its length.
    if (tzid.size() > kMaxZoneIdBytes) return std::nullopt;
    std::string name = tzid;
    while (!name.empty()) {
        name.erase(0, name.find_first_not_of('/'));
        if (!name.empty() && zonesIn_.knows(name)) return name;
        const auto slash = name.find('/');
        if (slash == std::string::npos) break;
        name = name.substr(slash + 1);
    }
    return std::nullopt;
}

namespace {

// The value's time (a period's start) with the zone the parser gave it.
icaltimetype rawTime(const icalvalue* value) {
    if (!value) return icaltime_null_time();
    switch (icalvalue_isa(value)) {
    case ICAL_DATE_VALUE:
    case ICAL_DATETIME_VALUE: return icalvalue_get_datetime(value);
    case ICAL_PERIOD_VALUE: return icalvalue_get_period(value).start;
    case ICAL_DATETIMEPERIOD_VALUE: {
        const icaldatetimeperiodtype dp = icalvalue_get_datetimeperiod(value);
        return icaltime_is_null_time(dp.time) ? dp.period.start : dp.time;
    }
    default: return icaltime_null_time();
    }
}

// libical covers a few years past the one asked for, and never less than
// the current year.
int coveredYear(int year) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return std::max(year, utc.tm_year + 1900) + 5;
}

// The offset from UTC of a file's zone at the moment `t`: one moment has
// one offset, where a wall time may have none or two.
int offsetAt(icaltimezone* vtz, time_t t) {
    icaltimetype at = icaltime_from_timet_with_zone(t, 0, icaltimezone_get_utc_timezone());
    int daylight = 0;
    return icaltimezone_get_utc_offset_of_utc_time(vtz, &at, &daylight);
}

// A wall time in a file's own zone as a moment, read as a zone the system
// knows reads it: a time the clocks skip keeps the offset from before the
// change (02:30 in an hour skipped at 02:00 is 03:30 after it), and a time
// they pass twice is the first of the two. (The parser's own conversion
// takes the offset from after the change in both cases.)
time_t momentOf(icaltimetype wall, icaltimezone* vtz) {
    wall.zone = nullptr;
    const time_t asUtc = icaltime_as_timet(wall);
    // No zone changes its clocks twice within two days, so the offsets a
    // day either side are the only ones the wall time can be in.
    const int before = offsetAt(vtz, asUtc - 86400);
    const int after = offsetAt(vtz, asUtc + 86400);
    if (before == after) return asUtc - before;
    const time_t early = asUtc - std::max(before, after), late = asUtc - std::min(before, after);
    const bool earlyHolds = offsetAt(vtz, early) == std::max(before, after);
    const bool lateHolds = offsetAt(vtz, late) == std::min(before, after);
    if (earlyHolds) return early;
    if (lateHolds) return late;
    return asUtc - before;
}

} // namespace

bool TimeReader::affords(icaltimezone* vtz, int year) const {
    const int until = coveredYear(year);
    auto paid = paidUntil_.find(vtz);
    if (paid != paidUntil_.end() && (paid->second < 0 || paid->second >= until)) return paid->second >= 0;
    icalcomponent* definition = icaltimezone_get_component(vtz);
    const auto cost = definition ? zoneChangesUntil(definition, until) : std::nullopt;
    const auto already = paid == paidUntil_.end() || !definition ? std::optional<long>(0)
                                                                 : zoneChangesUntil(definition, paid->second);
    const long more = cost && already ? *cost - *already : 0;
    if (!cost || more > budget_.zoneChanges) {
        qCWarning(lcPlyxEvents) << "calendar zone definition not used, it would take"
                                << (cost ? "too many clock changes" : "no valid rules") << "to expand:"
                                << icaltimezone_get_tzid(vtz);
        paidUntil_[vtz] = -1;
        return false;
    }
    budget_.zoneChanges -= more;
    paidUntil_[vtz] = until;
    return true;
}

Zone TimeReader::zoneOf(icalproperty* prop) {
    if (icaltime_is_utc(rawTime(icalproperty_get_value(prop)))) return {Zone::Kind::utc, {}, nullptr};
    icalparameter* param = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    const char* tzid = param ? icalparameter_get_tzid(param) : nullptr;
    if (!tzid || !*tzid) return {};
    const std::string key(tzid);
    if (auto it = zones_.find(key); it != zones_.end()) return it->second;
    Zone zone;
    // A zone the system knows is preferred: its rules are current, and a
    // file's VTIMEZONE usually just restates them.
    if (auto name = knownZoneName(key)) {
        zone = {Zone::Kind::named, *name, nullptr};
    } else if (icaltimezone* vtz = icalcomponent_get_timezone(calendar_, tzid); vtz && affords(vtz, 0)) {
        zone = {Zone::Kind::vtimezone, {}, vtz};
    } else if (auto mapped = key.size() <= kMaxZoneIdBytes ? zonesIn_.fromWindowsName(key) : std::nullopt) {
        // Windows zone names ("Central Standard Time") often come without a
        // definition, and name one zone all the same.
        zone = {Zone::Kind::named, *mapped, nullptr};
    }
    // (Anything else, a definition that is no use or would cost too much to
    // expand included, leaves the times floating.)
    zones_.emplace(key, zone);
    return zone;
}

icaltimetype TimeReader::wallTime(icalproperty* prop) {
    icaltimetype t = rawTime(prop ? icalproperty_get_value(prop) : nullptr);
    t.zone = nullptr;
    return t;
}

std::optional<WallPeriod> TimeReader::wallPeriod(icalproperty* prop) {
    const icalvalue* value = prop ? icalproperty_get_value(prop) : nullptr;
    if (!value) return std::nullopt;
    icalperiodtype p;
    if (icalvalue_isa(value) == ICAL_PERIOD_VALUE) {
        p = icalvalue_get_period(value);
    } else if (icalvalue_isa(value) == ICAL_DATETIMEPERIOD_VALUE) {
        const icaldatetimeperiodtype dp = icalvalue_get_datetimeperiod(value);
        if (!icaltime_is_null_time(dp.time)) return std::nullopt;
        p = dp.period;
    } else {
        return std::nullopt;
    }
    if (icaltime_is_null_time(p.start)) return std::nullopt;
    WallPeriod out{p.start, p.end, 0};
    out.start.zone = nullptr;
    out.end.zone = nullptr;
    if (icaltime_is_null_time(p.end)) {
        const Length length = lengthOf(p.duration);
        out.durationSeconds = length.negative ? -length.totalSeconds() : length.totalSeconds();
    }
    return out;
}

Length lengthOf(icaldurationtype length) {
    // Each part is at most 2^32 - 1 (the parser's own fields), so the sums
    // fit in 64 bits.
    return {length.is_neg != 0, length.days + 7ULL * length.weeks,
            3600ULL * length.hours + 60ULL * length.minutes + length.seconds};
}

long long Length::wholeDays() const {
    return static_cast<long long>(std::min<unsigned long long>(days + seconds / 86400, kCalendarDays));
}

long long Length::totalSeconds() const {
    constexpr unsigned long long most = kCalendarDays * 86400ULL;
    return static_cast<long long>(std::min(most, std::min<unsigned long long>(days, kCalendarDays) * 86400 + std::min(seconds, most)));
}

namespace {

// The first or last moment (or day) of the calendar's range, as `like` is written.
icaltimetype rangeEdge(icaltimetype like, bool last) {
    like.year = last ? kLastYear : kFirstYear;
    like.month = last ? 12 : 1;
    like.day = last ? 31 : 1;
    if (!like.is_date) {
        like.hour = last ? 23 : 0;
        like.minute = like.second = last ? 59 : 0;
    }
    return like;
}

} // namespace

icaltimetype addedDays(icaltimetype wall, long long days) {
    if (days > kCalendarDays) return rangeEdge(wall, true);
    if (days < -kCalendarDays) return rangeEdge(wall, false);
    // The calendar repeats every 400 years (146,097 days), so whole cycles
    // move the year alone: libical steps through the rest month by month.
    wall.year += static_cast<int>(400 * (days / 146097));
    icaltime_adjust(&wall, static_cast<int>(days % 146097), 0, 0, 0);
    if (wall.year > kLastYear) return rangeEdge(wall, true);
    if (wall.year < kFirstYear) return rangeEdge(wall, false);
    return wall;
}

std::optional<Date> TimeReader::after(icaltimetype wall, const Zone& zone, icaldurationtype length) const {
    if (icaldurationtype_is_bad_duration(length)) return std::nullopt;
    const Length l = lengthOf(length);
    const long long sign = l.negative ? -1 : 1;
    const long long days = static_cast<long long>(std::min<unsigned long long>(l.days, kCalendarDays + 1));
    const icaltimetype moved = addedDays(wall, sign * days);
    const auto day = toDate(moved, zone);
    if (!day) return std::nullopt;
    const Date exact = *day + double(sign) * double(std::min<unsigned long long>(l.seconds, kCalendarDays * 86400ULL));
    // Within a year of the range's ends the seconds may carry it past them.
    if (l.seconds < 365 * 86400ULL && moved.year > kFirstYear && moved.year < kLastYear) return exact;
    const auto first = toDate(rangeEdge(wall, false), zone);
    const auto last = toDate(rangeEdge(wall, true), zone);
    if (!first || !last) return exact;
    return std::clamp(exact, *first, *last);
}

std::optional<Date> TimeReader::toDate(const icaltimetype& wall, const Zone& zone) const {
    if (icaltime_is_null_time(wall) || !icaltime_is_valid_time(wall) || wall.month < 1 || wall.month > 12 ||
        wall.day < 1 || wall.day > 31)
        return std::nullopt;
    const WallClock w{wall.year, wall.month, wall.day, wall.hour, wall.minute, wall.second};
    if (wall.is_date) return zonesIn_.date({wall.year, wall.month, wall.day, 0, 0, 0}, {});
    switch (zone.kind) {
    case Zone::Kind::utc: {
        icaltimetype t = wall;
        t.zone = nullptr;
        return Date::fromUnix(static_cast<double>(icaltime_as_timet(t)));
    }
    case Zone::Kind::vtimezone:
        if (!affords(zone.vtz, wall.year)) break;
        return Date::fromUnix(static_cast<double>(momentOf(wall, zone.vtz)));
    case Zone::Kind::named:
        return zonesIn_.date(w, zone.name);
    case Zone::Kind::floating:
        break;
    }
    return zonesIn_.date(w, {});
}

icaltimetype TimeReader::toWall(Date moment, const Zone& zone) const {
    const auto unix = static_cast<time_t>(std::floor(moment.unixTime()));
    switch (zone.kind) {
    case Zone::Kind::utc: {
        icaltimetype t = icaltime_from_timet_with_zone(unix, 0, nullptr);
        t.zone = nullptr;
        return t;
    }
    case Zone::Kind::vtimezone: {
        if (!affords(zone.vtz, 1970 + static_cast<int>(unix / 31556952))) break;
        icaltimetype t = icaltime_from_timet_with_zone(unix, 0, zone.vtz);
        t.zone = nullptr;
        return t;
    }
    case Zone::Kind::named:
    case Zone::Kind::floating:
        break;
    }
    const auto c = zonesIn_.wall(moment, zone.kind == Zone::Kind::named ? zone.name : std::string());
    icaltimetype t = icaltime_null_time();
    t.year = c.year;
    t.month = c.month;
    t.day = c.day;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    return t;
}

icaltimetype movedAlong(icaltimetype value, icaltimetype from, icaltimetype to) {
    from.zone = to.zone = value.zone = nullptr;
    const long long shift = static_cast<long long>(icaltime_as_timet(to)) - static_cast<long long>(icaltime_as_timet(from));
    icaltime_adjust(&value, int(shift / 86400), 0, 0, int(shift % 86400));
    return value;
}

std::string timeValue(icaltimetype wall, bool utc) {
    std::string v = icaltime_as_ical_string(wall);
    if (utc && !wall.is_date) v += "Z";
    return v;
}

std::optional<Date> TimeReader::dateOf(icalproperty* prop) {
    if (!prop) return std::nullopt;
    return toDate(wallTime(prop), zoneOf(prop));
}

} // namespace plyx::events::detail
