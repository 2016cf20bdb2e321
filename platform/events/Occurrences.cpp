#include "platform/events/Occurrences.h"

#include "platform/events/ICalTime.h"
#include "platform/events/ReadLimits.h"
#include "platform/events/SeriesRule.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace plyx::events::detail {

namespace {

// How far before the window a rule is started when it can be started late,
// so an occurrence that began earlier and still runs is not missed.
constexpr double kJumpMarginSeconds = 2 * 86400.0;

std::optional<std::string> text(const char* s) {
    if (!s || !*s) return std::nullopt;
    return std::string(s);
}

// Event components with the reader of times of the calendar they are in: a file may hold several calendars, each with its own zones.
struct Item {
    icalcomponent* c;
    TimeReader* times;
};
struct FileItems {
    std::vector<std::unique_ptr<TimeReader>> readers;
    std::vector<Item> items;
};

// A component keeps one cursor for all its property (and sub-component)
// walks, and every lookup by kind moves it; lists taken up front are immune.
std::vector<icalproperty*> properties(icalcomponent* c, icalproperty_kind kind) {
    std::vector<icalproperty*> out;
    for (icalproperty* p = icalcomponent_get_first_property(c, kind); p; p = icalcomponent_get_next_property(c, kind))
        out.push_back(p);
    return out;
}

std::optional<std::string> uidOf(icalcomponent* c) { return text(icalcomponent_get_uid(c)); }

FileItems itemsOf(const CalendarFile& file, icalcomponent_kind kind, ZoneCalendars& zones, ReadBudget& budget) {
    FileItems out;
    for (icalcomponent* calendar : file.calendars()) {
        out.readers.push_back(std::make_unique<TimeReader>(calendar, zones, budget));
        for (icalcomponent* c : components(calendar, kind)) out.items.push_back({c, out.readers.back().get()});
    }
    return out;
}

bool isCancelled(icalcomponent* c) { return icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED; }

// A moment reduced to whole seconds, for matching instances to exclusions.
long long key(Date d) { return std::llround(d.unixTime()); }

struct Span {
    icaltimetype wall;  // start as written, zone stripped
    Zone zone;
    Date start;
    double seconds = 0;  // timed events: exact length
    // Timed events given a DURATION: its days count on the calendar at each
    // occurrence, so a one-day event across a clock change still ends at
    // the hour it started.
    std::optional<icaldurationtype> length;
    int days = 0;        // all-day events: length in days
    bool allDay = false;
};

// Start and length of one event component; none without a usable DTSTART.
std::optional<Span> spanOf(icalcomponent* c, TimeReader& times) {
    icalproperty* dtstart = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    if (!dtstart) return std::nullopt;
    Span s;
    s.wall = TimeReader::wallTime(dtstart);
    s.zone = times.zoneOf(dtstart);
    auto start = times.toDate(s.wall, s.zone);
    if (!start) return std::nullopt;
    s.start = *start;
    s.allDay = s.wall.is_date != 0;
    if (icalproperty* dtend = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        const icaltimetype endWall = TimeReader::wallTime(dtend);
        if (s.allDay && endWall.is_date) {
            icaltimetype a = s.wall, b = endWall;
            s.days = static_cast<int>(std::lround((double(icaltime_as_timet(b)) - double(icaltime_as_timet(a))) / 86400.0));
        } else if (auto end = times.toDate(endWall, times.zoneOf(dtend))) {
            s.seconds = *end - s.start;
        }
    } else if (icalproperty* dur = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype length = icalproperty_get_duration(dur);
        if (s.allDay) {
            const Length l = lengthOf(length);
            s.days = l.negative ? 0 : static_cast<int>(l.wholeDays());
        } else if (!length.is_neg) {
            s.length = length;
        }
    } else if (s.allDay) {
        s.days = 1;
    }
    if (s.seconds < 0) s.seconds = 0;
    if (s.days < 0) s.days = 0;
    return s;
}

// The moment `days` days after the wall time `wall` in `zone`, counted on
// the calendar, so a day of a clock change is still one day.
std::optional<Date> afterDays(icaltimetype wall, long long days, const Zone& zone, TimeReader& times) {
    return times.toDate(addedDays(wall, days), zone);
}

// The longest an occurrence can last, in seconds: a length's days count on
// the calendar, each within an hour or two of 86,400 seconds, which the
// jump margin covers.
double longest(const Span& s) {
    if (s.allDay) return s.days * 86400.0;
    if (s.length) return double(lengthOf(*s.length).totalSeconds());
    return s.seconds;
}

// The end of an occurrence that starts at `wall` / `start`.
Date endOf(const Span& s, icaltimetype wall, Date start, TimeReader& times) {
    if (!s.allDay) {
        // From the start's wall time in the series' zone: an added date may
        // be written in another.
        const auto end = s.length ? times.after(times.toWall(start, s.zone), s.zone, *s.length) : std::nullopt;
        return end ? std::max(*end, start) : start + s.seconds;
    }
    return afterDays(wall, s.days, s.zone, times).value_or(start);
}

bool overlaps(Date start, Date end, Date from, Date to) {
    if (start >= to) return false;
    return end > from || (end == start && start >= from);
}

// One occurrence of an event already described (finding a property walks
// every property of the component, and a component may have thousands).
Event occurrence(const Event& described, Date start, Date end) {
    Event e = described;
    e.startDate = start;
    e.endDate = end;
    return e;
}

Event eventOf(icalcomponent* c, Date start, Date end, bool allDay) {
    Event e;
    e.eventIdentifier = uidOf(c);
    e.title = oneLine(icalcomponent_get_summary(c));
    e.location = oneLine(icalcomponent_get_location(c));
    e.isAllDay = allDay;
    e.startDate = start;
    e.endDate = end;
    return e;
}

// The starts a series leaves out: those its instances replace (shared by
// every series of the UID) and its own excluded dates.
struct LeftOut {
    const std::set<long long>& replaced;
    std::set<long long> excluded;
    bool operator()(Date start) const {
        const long long k = key(start);
        return replaced.count(k) || excluded.count(k);
    }
};

// Occurrences of one rule, into `out`, within what the read has left.
void expandRule(const Event& described, icalproperty* rrule, const Span& s, const LeftOut& leftOut, Date from,
                Date to, TimeReader& times, ReadBudget& budget, std::vector<Event>& out) {
    const SeriesRule series = seriesRule(icalproperty_get_rrule(rrule), s.wall, s.zone, times);
    const icalrecurrencetype& rule = series.rule;
    icalrecur_iterator* it = icalrecur_iterator_new(rule, s.wall);
    if (!it) return;
    // An occurrence that starts before `jump` has ended before the window.
    // (Never before DTSTART's own margin: the walk starts there anyway, and
    // a length of ages would otherwise ask for a wall time out of range.)
    const Date jump = std::max(from - longest(s), s.start) - kJumpMarginSeconds;
    icaltimetype jumpWall = times.toWall(jump, s.zone);
    if (s.allDay) {
        jumpWall.is_date = 1;
        jumpWall.hour = jumpWall.minute = jumpWall.second = 0;
    }
    // Rules without a count can start there instead of at DTSTART.
    if (rule.count == 0 && jump > s.start) icalrecur_iterator_set_start(it, jumpWall);
    for (int step = 0; step < kMaxStepsPerRule; ++step) {
        if (!budget.takeStep()) break;
        icaltimetype wall = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(wall)) break;
        wall.zone = nullptr;
        // Steps before the window (a counted rule walks from its start) are
        // passed over without converting them.
        if (icaltime_compare(wall, jumpWall) < 0) continue;
        const auto start = times.toDate(wall, s.zone);
        if (!start) continue;
        if (*start >= to) break;
        if (!series.admits(*start) || leftOut(*start)) continue;
        const Date end = endOf(s, wall, *start, times);
        if (overlaps(*start, end, from, to)) {
            --budget.occurrences;
            out.push_back(occurrence(described, *start, end));
        }
    }
    icalrecur_iterator_free(it);
}

// The window widened by two days each way, as wall-clock times: no zone is
// that far from UTC, so an event written wholly outside it is outside the
// window wherever it is.
struct WallWindow {
    icaltimetype early, late;
};

WallWindow wallWindow(Date from, Date to) {
    auto wall = [](Date d) {
        icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(std::floor(d.unixTime())), 0, nullptr);
        t.zone = nullptr;
        return t;
    };
    return {wall(from - 2 * 86400.0), wall(to + 2 * 86400.0)};
}

// Whether a single (not recurring) event is written wholly outside the
// window; most of a calendar is, and converting its times is most of a read.
bool plainlyOutside(icalcomponent* c, const WallWindow& window) {
    icalproperty* dtstart = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    if (!dtstart) return false;
    const icaltimetype start = TimeReader::wallTime(dtstart);
    if (icaltime_is_null_time(start)) return false;
    if (icaltime_compare(start, window.late) > 0) return true;
    icaltimetype end = start;
    if (icalproperty* dtend = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        end = TimeReader::wallTime(dtend);
        if (icaltime_is_null_time(end)) return false;
    } else if (icalproperty* dur = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
        // Its days, and its seconds as days begun: the window's two days
        // each way absorb what a clock change adds or takes.
        const Length l = lengthOf(icalproperty_get_duration(dur));
        if (!l.negative) end = addedDays(start, l.wholeDays() + (l.seconds % 86400 ? 1 : 0));
    } else if (start.is_date) {
        icaltime_adjust(&end, 1, 0, 0, 0);
    }
    return icaltime_compare(end, window.early) < 0;
}

void expand(icalcomponent* master, const std::set<long long>& overridden, Date from, Date to,
            const WallWindow& window, TimeReader& times, ReadBudget& budget, std::vector<Event>& out) {
    const bool recurs = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY) ||
                        icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY);
    if (!recurs && plainlyOutside(master, window)) return;
    const auto s = spanOf(master, times);
    if (!s) return;
    const auto rrules = properties(master, ICAL_RRULE_PROPERTY);
    const auto rdates = properties(master, ICAL_RDATE_PROPERTY);
    if (rrules.empty() && rdates.empty()) {
        const Date end = endOf(*s, s->wall, s->start, times);
        if (!overridden.count(key(s->start)) && overlaps(s->start, end, from, to) && !budget.exhausted()) {
            --budget.occurrences;
            out.push_back(eventOf(master, s->start, end, s->allDay));
        }
        return;
    }
    const Event described = eventOf(master, s->start, s->start, s->allDay);
    LeftOut leftOut{overridden, {}};
    for (icalproperty* p : properties(master, ICAL_EXDATE_PROPERTY))
        if (auto d = times.dateOf(p)) leftOut.excluded.insert(key(*d));
    // DTSTART is the first instance whether or not a rule names it.
    std::set<long long> seen;
    auto emit = [&](Date start, Date end, bool allDay) {
        if (leftOut(start) || !seen.insert(key(start)).second) return;
        if (overlaps(start, end, from, to)) {
            --budget.occurrences;
            out.push_back(occurrence(described, start, end));
            out.back().isAllDay = allDay;
        }
    };
    std::vector<Event> ruled;
    for (icalproperty* rrule : rrules) expandRule(described, rrule, *s, leftOut, from, to, times, budget, ruled);
    emit(s->start, endOf(*s, s->wall, s->start, times), s->allDay);
    for (auto& e : ruled)
        if (seen.insert(key(e.startDate)).second) out.push_back(std::move(e));
    for (icalproperty* p : rdates) {
        if (!budget.takeStep()) break;
        const Zone zone = times.zoneOf(p);
        // A period brings its own end (or length), in the property's zone;
        // one bounded by dates is whole days, whatever the series is.
        if (const auto period = TimeReader::wallPeriod(p)) {
            const bool days = period->start.is_date != 0;
            const auto start = times.toDate(period->start, zone);
            if (!start) continue;
            std::optional<Date> end;
            if (!icaltime_is_null_time(period->end)) end = times.toDate(period->end, zone);
            else if (days) end = afterDays(period->start, period->durationSeconds / 86400, zone, times);
            else end = *start + double(period->durationSeconds);
            if (end && *end >= *start) emit(*start, *end, days);
            continue;
        }
        const icaltimetype wall = TimeReader::wallTime(p);
        if (auto d = times.toDate(wall, zone)) emit(*d, endOf(*s, wall, *d, times), s->allDay);
    }
}

} // namespace

std::vector<icalcomponent*> components(icalcomponent* root, icalcomponent_kind kind) {
    std::vector<icalcomponent*> out;
    for (icalcomponent* c = icalcomponent_get_first_component(root, kind); c;
         c = icalcomponent_get_next_component(root, kind))
        out.push_back(c);
    return out;
}

std::optional<std::string> oneLine(const char* s) {
    if (!s || !*s) return std::nullopt;
    std::string out;
    bool broke = false;
    for (const char* p = s; *p; ++p) {
        size_t skip = 0;
        if (*p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') skip = 1;
        else if (p[0] == '\xC2' && p[1] == '\x85') skip = 2;
        else if (p[0] == '\xE2' && p[1] == '\x80' && (p[2] == '\xA8' || p[2] == '\xA9')) skip = 3;
        if (skip) {
            broke = true;
            p += skip - 1;
            continue;
        }
        if (broke && !out.empty() && out.back() != ' ' && *p != ' ') out += ' ';
        broke = false;
        out += *p;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

void collectEvents(const CalendarFile& file, Date from, Date to, ZoneCalendars& zones, ReadBudget& budget,
                   std::vector<Event>& out) {
    const FileItems events = itemsOf(file, ICAL_VEVENT_COMPONENT, zones, budget);
    // Moved or cancelled instances of a recurring event, by UID: the start
    // of the instance they replace.
    std::map<std::string, std::set<long long>> overridden;
    struct Instance {
        Item item;
        std::optional<std::string> uid;
        std::optional<long long> replaces;  // the start of the instance it replaces
    };
    struct Master {
        Item item;
        std::optional<std::string> uid;
    };
    std::vector<Master> masters;
    std::vector<Instance> instances;
    for (const Item& item : events.items) {
        icalproperty* rid = icalcomponent_get_first_property(item.c, ICAL_RECURRENCEID_PROPERTY);
        if (!rid) {
            masters.push_back({item, uidOf(item.c)});
            continue;
        }
        Instance i{item, uidOf(item.c), std::nullopt};
        if (auto d = item.times->dateOf(rid)) i.replaces = key(*d);
        if (i.uid && i.replaces) overridden[*i.uid].insert(*i.replaces);
        instances.push_back(std::move(i));
    }
    // The UIDs of the series in the file, asked only about instances: a file
    // without any pays nothing for them.
    std::set<std::string> seriesUids;
    if (!instances.empty())
        for (const Master& m : masters)
            if (m.uid) seriesUids.insert(*m.uid);
    static const std::set<long long> none;
    const WallWindow window = wallWindow(from, to);
    for (const Master& m : masters) {
        if (budget.exhausted()) {
            budget.noteCut();
            return;
        }
        const auto it = m.uid ? overridden.find(*m.uid) : overridden.end();
        expand(m.item.c, it == overridden.end() ? none : it->second, from, to, window, *m.item.times, budget, out);
    }
    // What an instance leaves out when its UID replaces no start (or it has
    // no UID): nothing, so this stays empty.
    std::set<long long> scratch;
    for (const Instance& i : instances) {
        if (isCancelled(i.item.c)) continue;
        // An instance whose series is not in the file (as some tools write
        // a series changed from one date on) is an event of its own, with
        // its own rules and dates; only the other instances replace any.
        if (!i.uid || !seriesUids.count(*i.uid)) {
            if (budget.exhausted()) {
                budget.noteCut();
                return;
            }
            // Its own start is taken out of its UID's replaced starts while
            // it is expanded, and put back for the UID's other instances.
            const auto it = i.uid ? overridden.find(*i.uid) : overridden.end();
            std::set<long long>& replaced = it == overridden.end() ? scratch : it->second;
            const bool own = i.replaces && replaced.erase(*i.replaces) > 0;
            expand(i.item.c, replaced, from, to, window, *i.item.times, budget, out);
            if (own) replaced.insert(*i.replaces);
            continue;
        }
        const auto s = spanOf(i.item.c, *i.item.times);
        if (!s) continue;
        const Date end = endOf(*s, s->wall, s->start, *i.item.times);
        if (overlaps(s->start, end, from, to) && !budget.exhausted()) {
            --budget.occurrences;
            out.push_back(eventOf(i.item.c, s->start, end, s->allDay));
        }
    }
}

std::optional<Event> eventNamed(const CalendarFile& file, const std::string& uid, ZoneCalendars& zones,
                                ReadBudget& budget) {
    const FileItems events = itemsOf(file, ICAL_VEVENT_COMPONENT, zones, budget);
    // The series first; an instance stands for it when the file has none.
    std::optional<Event> instance;
    for (const auto& [c, reader] : events.items) {
        TimeReader& times = *reader;
        const char* id = icalcomponent_get_uid(c);
        if (!id || uid != id) continue;
        const bool isInstance = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        if (isInstance && (instance || isCancelled(c))) continue;
        const auto s = spanOf(c, times);
        if (!s) continue;
        Event e = eventOf(c, s->start, endOf(*s, s->wall, s->start, times), s->allDay);
        if (!isInstance) return e;
        instance = std::move(e);
    }
    return instance;
}

} // namespace plyx::events::detail
