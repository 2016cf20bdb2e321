#include "platform/events/ZoneCalendars.h"

#include "platform/time/CivilDays.h"
#include "platform/time/SystemZones.h"
#include "platform/time/Time.h"

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>

namespace plyx::events::detail {

ZoneCalendars::ZoneCalendars() : current_(time::currentZone()) {}

ZoneCalendars::~ZoneCalendars() = default;

bool ZoneCalendars::knows(const std::string& zoneId) {
    if (auto it = known_.find(zoneId); it != known_.end()) return it->second;
    // ICU also makes zones of custom offsets ("GMT+05:30"), which count.
    // What TZ gave does not: a calendar's "UTC+11" is eleven hours east,
    // the same text as TZ eleven hours west.
    std::unique_ptr<icu::TimeZone> tz(time::makeZone(zoneId));
    const bool known = tz && *tz != icu::TimeZone::getUnknown() && !time::isEnvironmentZoneId(zoneId);
    known_.emplace(zoneId, known);
    return known;
}

std::optional<std::string> ZoneCalendars::fromWindowsName(const std::string& name) {
    if (auto it = windowsNames_.find(name); it != windowsNames_.end()) return it->second;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString id;
    icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(name), nullptr, id, status);
    std::optional<std::string> zone;
    // An unknown name gives an empty identifier, not an error.
    if (U_SUCCESS(status) && !id.isEmpty()) {
        std::string utf8;
        zone = id.toUTF8String(utf8);
    }
    return windowsNames_.emplace(name, std::move(zone)).first->second;
}

ZoneCalendars::Zone& ZoneCalendars::zone(const std::string& zoneId) {
    const std::string& id = zoneId.empty() ? current_ : zoneId;
    auto it = calendars_.find(id);
    if (it != calendars_.end()) return it->second;
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(
        time::makeZone(id).release(), icu::Locale::getRoot(), status);
    // Proleptic Gregorian, as calendar files count days.
    cal->setGregorianChange(-8.64e15, status);
    // Calendar files mean the first of a twice-passed time (the earlier
    // offset), where ICU would take the second; a skipped time already
    // reads with the offset from before the change, as the files mean.
    cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    const auto* rules = dynamic_cast<const icu::BasicTimeZone*>(&cal->getTimeZone());
    return calendars_.emplace(id, Zone{std::move(cal), rules}).first->second;
}

Date ZoneCalendars::date(const WallClock& w, const std::string& zoneId) {
    Zone& z = zone(zoneId);
    // The zone is asked for the offset of the wall time itself, as the
    // calendar does once it has resolved its fields; counting the days here
    // costs far less than that resolving. The options are the calendar's:
    // a skipped time keeps the offset from before the change, and a
    // twice-passed time is the first.
    if (z.rules && w.month >= 1 && w.month <= 12) {
        const double local =
            (double(time::daysFromCivil(w.year, w.month, w.day)) * 86400.0 + w.hour * 3600.0 + w.minute * 60.0 + w.second) *
            1000.0;
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0, dst = 0;
        z.rules->getOffsetFromLocal(local, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst, status);
        if (U_SUCCESS(status)) return Date::fromUnixMillis(local - raw - dst);
    }
    icu::Calendar& cal = *z.calendar;
    UErrorCode status = U_ZERO_ERROR;
    cal.clear();
    cal.set(UCAL_EXTENDED_YEAR, w.year);
    cal.set(UCAL_MONTH, w.month - 1);
    cal.set(UCAL_DATE, w.day);
    cal.set(UCAL_HOUR_OF_DAY, w.hour);
    cal.set(UCAL_MINUTE, w.minute);
    cal.set(UCAL_SECOND, w.second);
    return Date::fromUnixMillis(cal.getTime(status));
}

WallClock ZoneCalendars::wall(Date moment, const std::string& zoneId) {
    Zone& z = zone(zoneId);
    const double utc = std::floor(moment.unixMillis());
    if (z.rules) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0, dst = 0;
        z.rules->getOffset(utc, false, raw, dst, status);
        if (U_SUCCESS(status)) {
            // Whole seconds of local time, counted down for moments before 1970.
            const auto local = static_cast<long long>(std::floor((utc + raw + dst) / 1000.0));
            const long long days = (local >= 0 ? local : local - 86399) / 86400;
            const auto second = static_cast<int>(local - days * 86400);
            const auto date = time::civilFromDays(days);
            WallClock w{int(date.year), date.month, date.day, 0, 0, 0};
            w.hour = second / 3600;
            w.minute = second / 60 % 60;
            w.second = second % 60;
            return w;
        }
    }
    icu::Calendar& cal = *z.calendar;
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(utc, status);
    return {cal.get(UCAL_EXTENDED_YEAR, status), cal.get(UCAL_MONTH, status) + 1, cal.get(UCAL_DATE, status),
            cal.get(UCAL_HOUR_OF_DAY, status), cal.get(UCAL_MINUTE, status), cal.get(UCAL_SECOND, status)};
}

} // namespace plyx::events::detail
