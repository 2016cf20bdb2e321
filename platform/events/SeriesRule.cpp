#include "platform/events/SeriesRule.h"

namespace plyx::events::detail {

SeriesRule seriesRule(icalrecurrencetype rule, icaltimetype base, const Zone& zone, TimeReader& times) {
    SeriesRule out{rule, std::nullopt};
    icaltimetype& until = out.rule.until;
    if (icaltime_is_null_time(until)) return out;
    if (!until.is_date && icaltime_is_utc(until) && zone.kind != Zone::Kind::utc && !base.is_date) {
        // Next to a clock change a wall time and its moment part ways: the
        // second pass of a repeated hour is a later wall time than its
        // moment says, and a skipped time reads an hour on. So the moment
        // decides, and the iterator is bounded a day later (no change moves
        // the clocks by more), so it cuts no occurrence the moment keeps.
        icaltimetype utc = until;
        utc.zone = nullptr;
        out.until = Date::fromUnix(double(icaltime_as_timet(utc)));
        until = times.toWall(*out.until + 86400.0, zone);
    }
    until.zone = nullptr;
    if (base.is_date && !until.is_date) {
        until.is_date = 1;
        until.hour = until.minute = until.second = 0;
    }
    return out;
}

} // namespace plyx::events::detail
