#pragma once
// A recurrence rule as the event and to-do readers walk it: in wall times of
// the series' own zone, with an UNTIL in UTC held as the moment it names.
#include "platform/events/ICalTime.h"

#include <libical/ical.h>

#include <optional>

namespace plyx::events::detail {

struct SeriesRule {
    /// The rule for libical's iterator, its UNTIL a wall time of the zone.
    icalrecurrencetype rule;
    /// The moment a UTC UNTIL names, when the series is written in another
    /// zone: an occurrence after it is not part of the series.
    std::optional<Date> until;

    bool admits(Date start) const { return !until || start <= *until; }
};

/// `rule` for a series that starts at the wall time `base` in `zone`.
SeriesRule seriesRule(icalrecurrencetype rule, icaltimetype base, const Zone& zone, TimeReader& times);

} // namespace plyx::events::detail
