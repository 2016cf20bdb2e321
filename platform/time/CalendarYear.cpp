/*
 * Gives a date's year, its day of the year and the year's length, in the calendar of a locale and
 * zone; an empty identifier means the current one.
 */
#include "platform/time/CalendarYear.h"

#include "platform/time/SystemZones.h"
#include "platform/time/Time.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace plyx::time {

std::optional<YearPosition> yearPosition(Date d, const std::string& zoneId, const std::string& localeId) {
    const std::string zone = zoneId.empty() ? currentZone() : zoneId;
    const std::string locale = localeId.empty() ? currentLocale() : localeId;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
        makeZone(zone).release(), icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !cal) return std::nullopt;
    cal->setTime(d.unixMillis(), status);
    YearPosition p;
    p.year = cal->get(UCAL_YEAR, status);
    p.dayOfYear = cal->get(UCAL_DAY_OF_YEAR, status);
    p.daysInYear = cal->getActualMaximum(UCAL_DAY_OF_YEAR, status);
    // ICU calls do nothing once status has failed, so one check after the last call covers all
    // three reads.
    if (U_FAILURE(status)) return std::nullopt;
    return p;
}

} // namespace plyx::time
