#include "platform/events/Todos.h"

#include "platform/events/ICalTime.h"
#include "platform/events/Occurrences.h"
#include "platform/events/ReadLimits.h"
#include "platform/events/SeriesRule.h"
#include "platform/events/TodoIds.h"

#include <cmath>
#include <map>
#include <set>

namespace plyx::events::detail {

namespace {

std::optional<std::string> text(const char* s) {
    if (!s || !*s) return std::nullopt;
    return std::string(s);
}

long long key(Date d) { return std::llround(d.unixTime()); }

bool isCompleted(icalcomponent* c) {
    return icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY) ||
           icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED;
}

bool isCancelled(icalcomponent* c) { return icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED; }

// The components of a wall time in `zone`, with the moment they name when
// it is known already (a time the clocks pass twice names either of two).
DateComponents dueComponents(icaltimetype wall, const Zone& zone, TimeReader& times,
                             std::optional<Date> moment = std::nullopt) {
    DateComponents dc;
    dc.year = wall.year;
    dc.month = wall.month;
    dc.day = wall.day;
    if (!wall.is_date) {
        dc.hour = wall.hour;
        dc.minute = wall.minute;
        dc.second = wall.second;
    }
    dc.date = moment ? moment : times.toDate(wall, zone);
    return dc;
}

// The due of a to-do given as a length from its start (`start` in `zone`):
// days and weeks count on the calendar, so a day with a clock change is
// still one day, while hours, minutes and seconds are exact. From a start
// without time the due is a day too. None for a start that names no moment.
std::optional<DateComponents> dueAfter(icaltimetype start, const Zone& zone, icaldurationtype length,
                                       TimeReader& times) {
    if (icaldurationtype_is_bad_duration(length)) return std::nullopt;
    if (start.is_date) {
        const Length l = lengthOf(length);
        return dueComponents(addedDays(start, l.negative ? -l.wholeDays() : l.wholeDays()), zone, times);
    }
    const auto due = times.after(start, zone, length);
    if (!due) return std::nullopt;
    return dueComponents(times.toWall(*due, zone), zone, times, *due);
}

// The due moment a to-do gives itself: its DUE, or else its start plus its
// length.
std::optional<DateComponents> dueOf(icalcomponent* c, TimeReader& times) {
    if (icalproperty* due = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY)) {
        const icaltimetype wall = TimeReader::wallTime(due);
        if (icaltime_is_null_time(wall)) return std::nullopt;
        return dueComponents(wall, times.zoneOf(due), times);
    }
    icalproperty* start = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    icalproperty* length = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY);
    if (!start || !length) return std::nullopt;
    const icaltimetype wall = TimeReader::wallTime(start);
    if (icaltime_is_null_time(wall)) return std::nullopt;
    return dueAfter(wall, times.zoneOf(start), icalproperty_get_duration(length), times);
}

Todo todoOf(icalcomponent* c, std::string id, TimeReader& times) {
    Todo t;
    Reminder& r = t.reminder;
    r.calendarItemIdentifier = std::move(id);
    r.title = oneLine(icalcomponent_get_summary(c));
    r.dueDateComponents = dueOf(c, times);
    icalproperty* completed = icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY);
    r.isCompleted = isCompleted(c);
    if (completed) r.completionDate = times.dateOf(completed);
    t.cancelled = isCancelled(c);
    return t;
}

std::string valueText(icalproperty* p) {
    const char* v = icalproperty_get_value_as_string(p);
    return v ? v : "";
}

// A recurring to-do: its completed instances, and the earliest occurrence
// still open (written as an instance, or not written at all).
void collectSeries(icalcomponent* master, const std::string& uid, const std::vector<icalcomponent*>& instances,
                   TimeReader& times, ReadBudget& budget, std::vector<Todo>& out) {
    icalproperty* start = icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY);
    icalproperty* due = icalcomponent_get_first_property(master, ICAL_DUE_PROPERTY);
    icalproperty* base = start ? start : due;
    const icaltimetype baseWall = TimeReader::wallTime(base);
    if (!base || icaltime_is_null_time(baseWall)) {
        out.push_back(todoOf(master, uid, times));
        return;
    }
    const Zone zone = times.zoneOf(base);

    std::map<long long, icalcomponent*> written;
    for (icalcomponent* inst : instances) {
        icalproperty* rid = icalcomponent_get_first_property(inst, ICAL_RECURRENCEID_PROPERTY);
        const auto at = times.dateOf(rid);
        if (!at) continue;
        written[key(*at)] = inst;
        if (isCompleted(inst)) {
            Todo t = todoOf(inst, occurrenceId(uid, valueText(rid)), times);
            if (!t.reminder.title) t.reminder.title = oneLine(icalcomponent_get_summary(master));
            out.push_back(std::move(t));
        }
    }
    std::set<long long> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY))
        if (auto d = times.dateOf(p)) excluded.insert(key(*d));

    icalproperty* rrule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
    const SeriesRule series = seriesRule(icalproperty_get_rrule(rrule), baseWall, zone, times);
    icalrecur_iterator* it = icalrecur_iterator_new(series.rule, baseWall);
    if (!it) return;
    // A rule whose occurrences are all completed or excluded is walked as
    // far as one rule and the read's budget allow; the series is then left
    // out, as the events of an exhausted read are.
    for (int step = 0; step < kMaxStepsPerRule; ++step) {
        if (!budget.takeStep()) break;
        icaltimetype wall = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(wall)) break;
        wall.zone = nullptr;
        const auto at = times.toDate(wall, zone);
        if (!at || !series.admits(*at) || excluded.count(key(*at))) continue;
        if (auto w = written.find(key(*at)); w != written.end()) {
            if (isCompleted(w->second) || isCancelled(w->second)) continue;
            icalproperty* rid = icalcomponent_get_first_property(w->second, ICAL_RECURRENCEID_PROPERTY);
            Todo t = todoOf(w->second, occurrenceId(uid, valueText(rid)), times);
            if (!t.reminder.title) t.reminder.title = oneLine(icalcomponent_get_summary(master));
            out.push_back(std::move(t));
            break;
        }
        // Not written yet: the series' own fields, its due moved with the
        // occurrence; its identifier holds the RECURRENCE-ID it would be
        // written with, in the series' own form.
        Todo t = todoOf(master, occurrenceId(uid, timeValue(wall, zone.kind == Zone::Kind::utc)), times);
        if (base == due) {
            t.reminder.dueDateComponents = dueComponents(wall, zone, times);
        } else if (due) {
            if (t.reminder.dueDateComponents) {
                const icaltimetype dueWall = movedAlong(TimeReader::wallTime(due), baseWall, wall);
                t.reminder.dueDateComponents = dueComponents(dueWall, times.zoneOf(due), times);
            }
        } else if (icalproperty* length = icalcomponent_get_first_property(master, ICAL_DURATION_PROPERTY)) {
            t.reminder.dueDateComponents = dueAfter(wall, zone, icalproperty_get_duration(length), times);
        }
        out.push_back(std::move(t));
        break;
    }
    icalrecur_iterator_free(it);
}

} // namespace

void collectTodos(const CalendarFile& file, ZoneCalendars& zones, ReadBudget& budget, std::vector<Todo>& out) {
    int ordinal = 0;  // counts every to-do of the file, as its place names it
    for (icalcomponent* calendar : file.calendars()) {
        TimeReader times(calendar, zones, budget);
        const auto all = components(calendar, ICAL_VTODO_COMPONENT);
        std::map<std::string, std::vector<icalcomponent*>> instances;
        for (icalcomponent* c : all)
            if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
                if (auto uid = text(icalcomponent_get_uid(c))) instances[*uid].push_back(c);
        for (icalcomponent* c : all) {
            ++ordinal;
            // Instances are read with their series; one without a series is
            // left out, its series' own fields being what the user faces.
            if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) continue;
            const auto uid = text(icalcomponent_get_uid(c));
            const bool recurring = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) != nullptr;
            if (uid && recurring && !isCompleted(c) && !isCancelled(c)) {
                collectSeries(c, *uid, instances[*uid], times, budget, out);
                continue;
            }
            out.push_back(todoOf(c, uid ? *uid : placeId(file.path, ordinal), times));
        }
    }
}

} // namespace plyx::events::detail
