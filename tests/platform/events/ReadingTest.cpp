// Calendar files as other programs export them, and as a hostile sender
// could write them: everything usable is read, and nothing costs more than
// the read's limits allow.
#include "platform/events/EventStore.h"
#include "platform/events/ReadLimits.h"
#include "platform/events/ZoneCalendars.h"
#include "platform/time/Time.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

using namespace plyx;
using namespace plyx::events;
namespace fs = std::filesystem;

namespace {

const fs::path kExports = fs::path(PLYX_FIXTURES) / "exports";

std::string utc(Date d) { return time::formatPOSIX(d, "yyyy-MM-dd HH:mm", "UTC"); }

// The system zone for as long as it lives.
struct SystemZone {
    explicit SystemZone(const std::string& zone) { time::setCurrentZone(zone); }
    ~SystemZone() { time::setCurrentZone("UTC"); }
};

// "title start to end" per occurrence, times in `zone`, all-day ones marked;
// sorted.
std::vector<std::string> describe(const std::vector<Event>& events, const std::string& zone = "UTC") {
    const auto local = [&](Date t) { return time::formatPOSIX(t, "yyyy-MM-dd HH:mm", zone); };
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(e.title.value_or("?") + " " + local(e.startDate) + " to " + local(e.endDate) +
                      (e.isAllDay ? " all-day" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

// The occurrences of the days [day, day + days) with the system zone set to
// `zone`, described in that zone.
std::vector<std::string> eventsOn(const fs::path& source, int y, int m, int d, const std::string& zone = "UTC",
                                  int days = 1) {
    SystemZone system(zone);
    const Date start = time::dateFrom(y, m, d, 0, 0, 0, zone);
    EventStore store({source});
    const auto events = store.events(start, time::addingDays(start, days, zone));
    EXPECT_TRUE(events.has_value());
    return events ? describe(*events, zone) : std::vector<std::string>{};
}

// One calendar as a calendar program writes it (CRLF lines) around `body`.
std::string calendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

std::string event(const std::string& uid, const std::string& lines) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260301T000000Z\r\nSUMMARY:" + uid + "\r\n" + lines +
           "END:VEVENT\r\n";
}

} // namespace

TEST(CalendarReading, EveryCalendarOfAConcatenatedExportIsRead) {
    const fs::path file = kExports / "two-calendars-read.ics";
    // 09:30 Berlin (winter) is 08:30 UTC; 18:00 in the second calendar's own
    // zone (+05:30) is 12:30 UTC.
    EXPECT_EQ(eventsOn(file, 2026, 3, 17),
              (std::vector<std::string>{"Call with the Pune office 2026-03-17 12:30 to 2026-03-17 14:00",
                                        "Quarterly planning with the product team and the people from sales "
                                        "2026-03-17 08:30 to 2026-03-17 09:00"}));

    EventStore store({file});
    const auto open = store.incompleteReminders(std::nullopt, time::dateFrom(2026, 3, 18));
    ASSERT_TRUE(open.has_value());
    ASSERT_EQ(open->size(), 1u);
    EXPECT_EQ(open->front().calendarItemIdentifier, "second-block-todo");
    ASSERT_TRUE(open->front().dueDateComponents && open->front().dueDateComponents->date);
    EXPECT_EQ(utc(*open->front().dueDateComponents->date), "2026-03-17 11:30");
    const auto item = store.calendarItem("second-block-todo");
    ASSERT_TRUE(item.has_value());
    EXPECT_TRUE(std::holds_alternative<Reminder>(*item));
}

TEST(CalendarReading, AddedPeriodsKeepTheirOwnStartEndAndZone) {
    const fs::path file = kExports / "periods.ics";
    struct Case {
        int day;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // The series' own start, in the file's Windows-named zone.
        {10, {"Workshop 2026-03-10 08:00 to 2026-03-10 09:00"}},
        // A period with an end, in that zone (winter time); one in UTC.
        {17, {"Check-in 2026-03-17 06:00 to 2026-03-17 06:45", "Workshop 2026-03-17 13:00 to 2026-03-17 16:00"}},
        // A UTC period given by its length, running past midnight.
        {19, {"Check-in 2026-03-18 23:00 to 2026-03-19 02:00"}},
        // The second period of the same line is in summer time, two hours long.
        {31, {"Workshop 2026-03-31 12:00 to 2026-03-31 14:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(eventsOn(file, 2026, 3, c.day), c.want);
    }
}

TEST(CalendarReading, LineBreaksInTextsBecomeSpaces) {
    const fs::path file = kExports / "multiline-text.ics";
    EventStore store({file});
    const Date day = time::dateFrom(2026, 3, 17);
    const auto events = store.events(day, time::addingDays(day, 1));
    ASSERT_TRUE(events && events->size() == 1);
    EXPECT_EQ(events->front().title, "Dinner (team)");
    EXPECT_EQ(events->front().location, "Restaurant Tim Raue Rudi-Dutschke-Straße 26, 10969 Berlin Germany");
    // A recurring to-do's current occurrence takes its series' title.
    const auto todos = store.incompleteReminders(std::nullopt, std::nullopt);
    ASSERT_TRUE(todos && todos->size() == 2);
    EXPECT_EQ((*todos)[0].title, "Pack the adapters");
    EXPECT_EQ((*todos)[1].title, "Water the plants");
}

TEST(CalendarReading, OverlongLinesAndZoneNamesAreRefusedNotCostly) {
    test::TempDir dir;
    const auto tzid = [](size_t bytes) {
        std::string s;
        while (s.size() < bytes) s += "Zone/";
        return s;
    };
    struct Case {
        const char* name;
        std::string tzid;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // A zone name far beyond any real one names no zone: the time floats
        // (UTC here).
        {"60 KB zone name", tzid(60 * 1024),
         {"long 2026-03-17 10:00 to 2026-03-17 10:00", "plain 2026-03-17 11:00 to 2026-03-17 11:00"}},
        // A line past the line limit is left out, and the event without a
        // start with it; the rest of the file reads as before.
        {"200 KB start line", tzid(200 * 1024), {"plain 2026-03-17 11:00 to 2026-03-17 11:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "long.ics";
        test::writeFile(file, calendar(event("long", "DTSTART;TZID=" + c.tzid + ":20260317T100000\r\n") +
                                       event("plain", "DTSTART:20260317T110000Z\r\n")));
        EXPECT_EQ(eventsOn(file, 2026, 3, 17), c.want);
    }
}

TEST(CalendarReading, ZoneDefinitionsThatCannotBeUsedLeaveTimesFloating) {
    test::TempDir dir;
    // One observance with the given lines; the event is at 10:00 in the zone.
    const auto zone = [](const std::string& observance) {
        return "BEGIN:VTIMEZONE\r\nTZID:Own zone\r\nBEGIN:STANDARD\r\n" + observance +
               "END:STANDARD\r\nEND:VTIMEZONE\r\n" + event("meeting", "DTSTART;TZID=Own zone:20260317T100000\r\n");
    };
    struct Case {
        const char* name;
        std::string observance;
        const char* want;
    };
    const Case cases[] = {
        {"usable", "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n", "2026-03-17 07:00"},
        {"offsets past a day", "DTSTART:19700101T000000\r\nTZOFFSETFROM:+999999\r\nTZOFFSETTO:-999999\r\n",
         "2026-03-17 10:00"},
        {"no offsets", "DTSTART:19700101T000000\r\n", "2026-03-17 10:00"},
        {"hourly changes",
         "DTSTART:20200101T000000\r\nRRULE:FREQ=HOURLY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n",
         "2026-03-17 10:00"},
        {"secondly changes",
         "DTSTART:20200101T000000\r\nRRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n",
         "2026-03-17 10:00"},
        {"a yearly rule firing every hour",
         "DTSTART:20200101T000000\r\nRRULE:FREQ=YEARLY;BYHOUR=0,1,2,3,4,5,6,7,8,9,10,11\r\n"
         "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n",
         "2026-03-17 10:00"},
        // Daily changes since 1601 would be over a hundred thousand to expand.
        {"daily changes for centuries",
         "DTSTART:16010101T000000\r\nRRULE:FREQ=DAILY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n",
         "2026-03-17 10:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "zone.ics";
        test::writeFile(file, calendar(zone(c.observance)));
        EXPECT_EQ(eventsOn(file, 2026, 3, 17),
                  std::vector<std::string>{std::string("meeting ") + c.want + " to " + c.want});
    }
}

TEST(CalendarReading, ExpansionStopsAtTheReadsTotal) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string body;
    };
    // 200 events that each recur every second of the day, and one event
    // with 100,000 added dates, one a second from midnight on.
    std::string secondly;
    for (int i = 0; i < 200; ++i)
        secondly += event("s" + std::to_string(i), "DTSTART:20260317T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=100000000\r\n");
    std::string rdates = "DTSTART:20260317T000000Z\r\n";
    const Date midnight = time::dateFrom(2026, 3, 17);
    for (int i = 1; i <= 100000; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "RDATE:202603%02dT%02d%02d%02dZ\r\n", 17 + i / 86400, i / 3600 % 24,
                      i / 60 % 60, i % 60);
        rdates += line;
    }
    const Case cases[] = {{"secondly rules", secondly}, {"added dates", event("r", rdates)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "many.ics";
        test::writeFile(file, calendar(c.body));
        EventStore store({file});
        const auto events = store.events(midnight, time::addingDays(midnight, 1));
        ASSERT_TRUE(events.has_value());
        EXPECT_LE(long(events->size()), detail::kMaxOccurrencesPerRead);
        EXPECT_GE(long(events->size()), detail::kMaxOccurrencesPerRead / 2);
        // What is given is right: each a distinct second of the day, per event.
        std::set<std::pair<std::string, double>> seen;
        for (const auto& e : *events) {
            EXPECT_GE(e.startDate, midnight);
            EXPECT_EQ(e.startDate.unixTime(), std::floor(e.startDate.unixTime()));
            EXPECT_TRUE(seen.insert({*e.eventIdentifier, e.startDate.unixTime()}).second);
        }
    }
}

TEST(CalendarReading, AFileChangedSinceTheLastReadIsReadAgain) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "personal";
    const auto one = [](const std::string& title, const std::string& at) {
        return calendar(event(title, "DTSTART:20260317T" + at + "00Z\r\n"));
    };
    test::writeFile(folder / "a.ics", one("Alpha", "0900"));
    test::writeFile(folder / "b.ics", one("Bravo", "1000"));
    test::writeFile(folder / "c.ics", one("Gamma", "1100"));
    EXPECT_EQ(eventsOn(dir.path(), 2026, 3, 17),
              (std::vector<std::string>{"Alpha 2026-03-17 09:00 to 2026-03-17 09:00",
                                        "Bravo 2026-03-17 10:00 to 2026-03-17 10:00",
                                        "Gamma 2026-03-17 11:00 to 2026-03-17 11:00"}));

    // Rewritten in place with the same size and its old modification time
    // put back (as copying tools that keep times do), one removed, one added.
    struct stat before {};
    ASSERT_EQ(::stat((folder / "a.ics").c_str(), &before), 0);
    test::writeFile(folder / "a.ics", one("Delta", "0930"));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "a.ics").c_str(), times, 0), 0);
    fs::remove(folder / "b.ics");
    test::writeFile(folder / "d.ics", one("Omega", "1200"));
    EXPECT_EQ(eventsOn(dir.path(), 2026, 3, 17),
              (std::vector<std::string>{"Delta 2026-03-17 09:30 to 2026-03-17 09:30",
                                        "Gamma 2026-03-17 11:00 to 2026-03-17 11:00",
                                        "Omega 2026-03-17 12:00 to 2026-03-17 12:00"}));
}

TEST(CalendarReading, AnInstanceWhoseSeriesIsNotInTheFileIsAnEventOfItsOwn) {
    const fs::path file = kExports / "moved-series.ics";
    // A series changed from the 17th on, written without the series: its
    // own start, then its periods (the clocks go forward on the 29th); the
    // period of the 14th is moved to the 15th by an instance of its own,
    // written before it. The next stands alone with a rule and an excluded
    // date; the last is one occurrence sent alone, at the very start it
    // replaces.
    EXPECT_EQ(eventsOn(file, 2026, 3, 16, "UTC", 31),
              (std::vector<std::string>{"Choir rehearsal (Wednesday) 2026-04-15 17:30 to 2026-04-15 19:30",
                                        "Choir rehearsal 2026-03-17 18:30 to 2026-03-17 20:30",
                                        "Choir rehearsal 2026-03-24 18:30 to 2026-03-24 20:30",
                                        "Choir rehearsal 2026-03-31 17:30 to 2026-03-31 19:30",
                                        "Choir rehearsal 2026-04-07 17:30 to 2026-04-07 19:30",
                                        "Dentist 2026-03-20 07:30 to 2026-03-20 08:00",
                                        "Reading circle 2026-03-18 18:00 to 2026-03-18 19:00",
                                        "Reading circle 2026-03-25 18:00 to 2026-03-25 19:00",
                                        "Reading circle 2026-04-08 18:00 to 2026-04-08 19:00"}));

    // Looked up by its identifier, it is found as the event it stands for.
    const auto item = EventStore({file}).calendarItem("reading-circle");
    ASSERT_TRUE(item && std::holds_alternative<Event>(*item));
    EXPECT_EQ(utc(std::get<Event>(*item).startDate), "2026-03-18 18:00");
}

// offset-zones.ics on 2026-03-17, in UTC.
const std::vector<std::string> kOffsetZonesInUtc = {
    "Call with Fiji 2026-03-17 09:00 to 2026-03-17 10:00",
    "Dentist in Bogota 2026-03-17 23:00 to 2026-03-17 23:30",
    "Dinner in Noumea 2026-03-17 09:00 to 2026-03-17 10:00",
    "Haircut in Paris 2026-03-17 09:00 to 2026-03-17 10:00",
    "Late call with Sydney 2026-03-17 12:00 to 2026-03-17 12:30",
    "Night train check-in 2026-03-17 22:30 to 2026-03-17 22:45",
    "Review with Pune 2026-03-17 16:30 to 2026-03-17 17:30",
};

TEST(CalendarReading, ZoneNamesAreTheZonesTheyNameOrTheFilesOwn) {
    struct Case {
        const char* file;
        std::string zone;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // Windows names, quoted or not: 09:00 Chicago (summer time already)
        // and 11:00 Berlin (still winter time).
        {"windows-zones.ics", "UTC",
         {"Budget review 2026-03-17 10:00 to 2026-03-17 11:00", "Supplier call 2026-03-17 14:00 to 2026-03-17 15:00"}},
        {"windows-zones.ics", "America/New_York",
         {"Budget review 2026-03-17 06:00 to 2026-03-17 07:00", "Supplier call 2026-03-17 10:00 to 2026-03-17 11:00"}},
        // A zone name written with a leading slash: 20:00 in Stockholm.
        {"slash-zone.ics", "UTC", {"Dinner in Stockholm 2026-03-17 19:00 to 2026-03-17 20:30"}},
        {"slash-zone.ics", "America/New_York", {"Dinner in Stockholm 2026-03-17 15:00 to 2026-03-17 16:30"}},
        // Zones named by their offset from UTC, as booking services write
        // them, each defined in the file: "UTC+11" is eleven hours east, as
        // its definition says (read as a TZ rule it would be west). "GMT+11"
        // is ICU's zone of that offset, Europe/Paris the system's, and
        // "UTC+12", which the file leaves undefined, a Windows name.
        {"offset-zones.ics", "UTC", kOffsetZonesInUtc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.zone);
        EXPECT_EQ(eventsOn(kExports / c.file, 2026, 3, 17, c.zone), c.want);
    }
}

// The same file where TZ gives the process a rule of the same text as a
// calendar's zone: the rule is the process's zone (eleven hours west), the
// calendar's zone is still the file's own (east). A child process, since
// TZ is read once.
TEST(CalendarReading, ACalendarsZoneIsNotTheRuleTzGivesTheSameText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("TZ", "UTC+11", 1);
            time::setCurrentZone("");
            const Date day = time::dateFrom(2026, 3, 17, 0, 0, 0, "UTC");
            const bool west = time::currentZone() == "UTC+11" && time::secondsFromGMT(day) == -11 * 3600;
            const auto events = EventStore({kExports / "offset-zones.ics"}).events(day, day + 86400.0);
            std::exit(west && events && describe(*events) == kOffsetZonesInUtc ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CalendarReading, APeriodOfDatesIsAllDay) {
    test::TempDir dir;
    const fs::path file = dir.path() / "days.ics";
    // A timed series with added periods of whole days: one with an end, one
    // given by its length across the night the clocks go forward, and a
    // timed one beside them.
    test::writeFile(file, calendar(event("Trade fair", "DTSTART:20260310T080000Z\r\nDTEND:20260310T160000Z\r\n"
                                                      "RDATE;VALUE=PERIOD:20260317/20260319\r\n"
                                                      "RDATE;VALUE=PERIOD:20260328/P2D\r\n"
                                                      "RDATE;VALUE=PERIOD:20260320T080000Z/PT8H\r\n")));
    EXPECT_EQ(eventsOn(file, 2026, 3, 16, "Europe/Berlin", 16),
              (std::vector<std::string>{"Trade fair 2026-03-17 00:00 to 2026-03-19 00:00 all-day",
                                        "Trade fair 2026-03-20 09:00 to 2026-03-20 17:00",
                                        "Trade fair 2026-03-28 00:00 to 2026-03-30 00:00 all-day"}));
}

TEST(CalendarReading, TimesAtTheClockChangesReadAlikeWhereverTheirZoneIsDefined) {
    test::TempDir dir;
    // Each city's rules as calendar programs write them into a file, under a
    // name the system does not know, so only the file's definition gives it.
    struct City {
        std::string zone;
        std::string ownName;
        std::string ownRules;
        std::vector<std::pair<std::string, std::string>> events;  // start and end lines, wall time
        std::vector<std::string> want;                            // in UTC
    };
    const City cities[] = {
        {"America/New_York", "Eastern (own rules)",
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:20070311T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
         "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:20071104T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n",
         {{"20260308T023000", "20260308T040000"}, {"20261101T013000", "20261101T020000"}},
         // 02:30 is skipped and reads as 03:30 EDT, so half an hour to 04:00;
         // 01:30 comes twice and is the first, EDT: 90 minutes to 02:00 EST.
         {"e0 2026-03-08 07:30 to 2026-03-08 08:00", "e1 2026-11-01 05:30 to 2026-11-01 07:00"}},
        {"Europe/Berlin", "Central European (own rules)",
         "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19810329T020000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
         "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19961027T030000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n",
         {{"20260329T023000", "20260329T040000"}, {"20261025T023000", "20261025T030000"}},
         {"e0 2026-03-29 01:30 to 2026-03-29 02:00", "e1 2026-10-25 00:30 to 2026-10-25 02:00"}},
    };
    enum class Where { systemZone, ownDefinition, floatingInSystemZone };
    for (const auto& city : cities) {
        for (const Where where : {Where::systemZone, Where::ownDefinition, Where::floatingInSystemZone}) {
            SCOPED_TRACE(city.zone + " " + std::to_string(int(where)));
            const std::string param = where == Where::systemZone      ? ";TZID=" + city.zone
                                      : where == Where::ownDefinition ? ";TZID=" + city.ownName
                                                                      : "";
            std::string body = "BEGIN:VTIMEZONE\r\nTZID:" + city.ownName + "\r\n" + city.ownRules + "END:VTIMEZONE\r\n";
            for (size_t i = 0; i < city.events.size(); ++i)
                body += event("e" + std::to_string(i), "DTSTART" + param + ":" + city.events[i].first + "\r\nDTEND" +
                                                           param + ":" + city.events[i].second + "\r\n");
            const fs::path file = dir.path() / "changes.ics";
            test::writeFile(file, calendar(body));
            SystemZone system(where == Where::floatingInSystemZone ? city.zone : "UTC");
            EventStore store({file});
            const auto events = store.events(time::dateFrom(2026, 1, 1), time::dateFrom(2027, 1, 1));
            ASSERT_TRUE(events.has_value());
            EXPECT_EQ(describe(*events), city.want);
        }
    }
}

// An event given by its start and a length: days count on the calendar (a
// day across a clock change ends at the hour it began, 23 or 25 hours
// later), hours are exact, and each occurrence of a series counts for itself.
TEST(CalendarReading, AnEventsLengthCountsItsDaysOnTheCalendar) {
    test::TempDir dir;
    const fs::path file = dir.path() / "lengths.ics";
    test::writeFile(file, calendar(event("one-day", "DTSTART;TZID=America/New_York:20260307T120000\r\nDURATION:P1D\r\n") +
                                   event("hours", "DTSTART;TZID=America/New_York:20260307T120000\r\nDURATION:PT24H\r\n") +
                                   event("day-and-hour", "DTSTART;TZID=America/New_York:20261031T120000\r\nDURATION:P1DT1H\r\n") +
                                   event("weekly", "DTSTART;TZID=America/New_York:20261024T120000\r\nDURATION:P1D\r\n"
                                                   "RRULE:FREQ=WEEKLY;COUNT=2\r\n")));
    EventStore store({file});
    const auto events = store.events(time::dateFrom(2026, 1, 1), time::dateFrom(2027, 1, 1));
    ASSERT_TRUE(events.has_value());
    EXPECT_EQ(describe(*events, "America/New_York"),
              (std::vector<std::string>{
                  "day-and-hour 2026-10-31 12:00 to 2026-11-01 13:00",
                  "hours 2026-03-07 12:00 to 2026-03-08 13:00",
                  "one-day 2026-03-07 12:00 to 2026-03-08 12:00",
                  "weekly 2026-10-24 12:00 to 2026-10-25 12:00",
                  "weekly 2026-10-31 12:00 to 2026-11-01 12:00",
              }));
}

TEST(CalendarReading, AToDoGivenByItsStartAndLengthIsDueAtTheirSum) {
    test::TempDir dir;
    const fs::path file = dir.path() / "tasks.ics";
    const auto todo = [](const std::string& uid, const std::string& lines) {
        return "BEGIN:VTODO\r\nUID:" + uid + "\r\nDTSTAMP:20260301T000000Z\r\nSUMMARY:" + uid + "\r\n" + lines +
               "END:VTODO\r\n";
    };
    test::writeFile(
        file,
        calendar(
            // A day is a calendar day across the night the clocks go forward;
            // 24 hours are exact and end an hour later on the clock.
            todo("one-day", "DTSTART;TZID=America/New_York:20260307T120000\r\nDURATION:P1D\r\n") +
            todo("24-hours", "DTSTART;TZID=America/New_York:20260307T120000\r\nDURATION:PT24H\r\n") +
            todo("weeks-and-minutes", "DTSTART:20260301T090000Z\r\nDURATION:P2WT90M\r\n") +
            todo("from-a-day", "DTSTART;VALUE=DATE:20260317\r\nDURATION:P2D\r\n") +
            // Its due wins over the length.
            todo("due-given", "DTSTART:20260301T090000Z\r\nDURATION:PT1H\r\nDUE:20260302T090000Z\r\n") +
            // A weekly series: its first occurrence completed by an instance
            // of its own; the next open one is due an hour after its start.
            todo("weekly", "DTSTART:20260301T090000Z\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\n") +
            todo("weekly", "RECURRENCE-ID:20260301T090000Z\r\nDTSTART:20260301T090000Z\r\nDURATION:PT1H\r\n"
                           "STATUS:COMPLETED\r\nCOMPLETED:20260301T093000Z\r\n")));
    const auto due = [](const Reminder& r) {
        if (!r.dueDateComponents) return r.calendarItemIdentifier + " undated";
        const auto& c = *r.dueDateComponents;
        char wall[32];
        std::snprintf(wall, sizeof wall, "%04d-%02d-%02d", c.year, c.month, c.day);
        std::string out = r.calendarItemIdentifier + " " + wall;
        if (c.hour) {
            std::snprintf(wall, sizeof wall, " %02d:%02d", *c.hour, c.minute.value_or(-1));
            out += wall;
        }
        return out + " at " + (c.date ? utc(*c.date) : "none");
    };
    EventStore store({file});
    const auto open = store.incompleteReminders(std::nullopt, std::nullopt);
    ASSERT_TRUE(open.has_value());
    std::vector<std::string> got;
    for (const auto& r : *open) got.push_back(due(r));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "one-day 2026-03-08 12:00 at 2026-03-08 16:00",
                       "24-hours 2026-03-08 13:00 at 2026-03-08 17:00",
                       "weeks-and-minutes 2026-03-15 10:30 at 2026-03-15 10:30",
                       "from-a-day 2026-03-19 at 2026-03-19 00:00",
                       "due-given 2026-03-02 09:00 at 2026-03-02 09:00",
                       "weekly;RECURRENCE-ID=20260308T090000Z 2026-03-08 10:00 at 2026-03-08 10:00",
                   }));
    const auto done = store.completedReminders(time::dateFrom(2026, 3, 1), time::dateFrom(2026, 3, 2));
    ASSERT_TRUE(done && done->size() == 1);
    EXPECT_EQ(due(done->front()), "weekly;RECURRENCE-ID=20260301T090000Z 2026-03-01 10:00 at 2026-03-01 10:00");
}

// A weekly event lasting days is on every day it covers, whether its end is
// written or its length: a read of a later day still finds the occurrence
// that began days before.
TEST(CalendarReading, AWeeklyEventOfSomeDaysIsOnEveryDayItCovers) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string end;   // the line that ends each occurrence
        int lastDay;       // the last day of March the second occurrence covers
        const char* want;  // that occurrence, which alone covers the 10th to the last day
    };
    const Case cases[] = {
        {"five days, by end", "DTEND;TZID=Europe/Berlin:20260307T090000", 14, "2026-03-09 09:00 to 2026-03-14 09:00"},
        {"five days", "DURATION:P5D", 14, "2026-03-09 09:00 to 2026-03-14 09:00"},
        {"120 hours", "DURATION:PT120H", 14, "2026-03-09 09:00 to 2026-03-14 09:00"},
        {"a week, by end", "DTEND;TZID=Europe/Berlin:20260309T090000", 15, "2026-03-09 09:00 to 2026-03-16 09:00"},
        {"a week", "DURATION:P7D", 15, "2026-03-09 09:00 to 2026-03-16 09:00"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir.path() / "weekly.ics";
        test::writeFile(file, calendar(event("block", "DTSTART;TZID=Europe/Berlin:20260302T090000\r\n" + c.end +
                                                          "\r\nRRULE:FREQ=WEEKLY\r\n")));
        for (int day = 10; day <= c.lastDay; ++day) {
            SCOPED_TRACE(std::string(c.name) + ", March " + std::to_string(day));
            EXPECT_EQ(eventsOn(file, 2026, 3, day, "Europe/Berlin"), std::vector<std::string>{std::string("block ") + c.want});
        }
    }
}

// An hourly series ended by an UNTIL in UTC, next to each clock change: it
// holds the occurrences whose moments are at or before UNTIL, however their
// wall times compare with UNTIL's (a wall time its clocks pass twice is the
// first pass, one they skip keeps the offset from before).
TEST(CalendarReading, AUtcUntilEndsASeriesAtThatMomentNextToClockChanges) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string start;              // DTSTART with its zone
        const char* until;              // UTC
        std::vector<std::string> want;  // starts in UTC, from the day before UNTIL's for two days
    };
    const Case cases[] = {
        // 01:30 EDT is 05:30 UTC, before UNTIL (01:15 EST, a wall time before it).
        {"New York, autumn", "TZID=America/New_York:20261031T233000", "20261101T061500Z",
         {"2026-11-01 03:30", "2026-11-01 04:30", "2026-11-01 05:30"}},
        {"New York, autumn, UNTIL on an occurrence", "TZID=America/New_York:20261031T233000", "20261101T053000Z",
         {"2026-11-01 03:30", "2026-11-01 04:30", "2026-11-01 05:30"}},
        // 02:30 is skipped and reads as 07:30 UTC, after UNTIL (03:15 EDT, a
        // wall time after it).
        {"New York, spring", "TZID=America/New_York:20260308T003000", "20260308T071500Z",
         {"2026-03-08 05:30", "2026-03-08 06:30"}},
        {"Berlin, autumn", "TZID=Europe/Berlin:20261025T003000", "20261025T011500Z",
         {"2026-10-24 22:30", "2026-10-24 23:30", "2026-10-25 00:30"}},
        {"Berlin, spring", "TZID=Europe/Berlin:20260329T003000", "20260329T011500Z",
         {"2026-03-28 23:30", "2026-03-29 00:30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "hourly.ics";
        test::writeFile(file, calendar(event("h", "DTSTART;" + c.start + "\r\nRRULE:FREQ=HOURLY;UNTIL=" + c.until + "\r\n")));
        const auto until = time::components(time::dateFrom(std::stoi(std::string(c.until, 4)),
                                                           std::stoi(std::string(c.until + 4, 2)),
                                                           std::stoi(std::string(c.until + 6, 2)) - 1),
                                            "UTC");
        std::vector<std::string> want;
        for (const auto& at : c.want) want.push_back("h " + at + " to " + at);
        EXPECT_EQ(eventsOn(file, until.year, until.month, until.day, "UTC", 2), want);
    }
}

TEST(CalendarReading, AUtcUntilEndsAToDoSeriesAtThatMomentNextToClockChanges) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string zone;
        const char* start;  // DTSTART, wall time in the zone; its occurrence is completed
        const char* until;
        std::vector<std::string> open;  // the open occurrence and its due in UTC, if the series has one
    };
    const Case cases[] = {
        // The next, 01:30 EDT (05:30 UTC), is before UNTIL though its wall time is not.
        {"New York, autumn", "America/New_York", "20261101T003000", "20261101T061500Z",
         {"t;RECURRENCE-ID=20261101T013000 due 2026-11-01 05:45"}},
        {"Berlin, autumn", "Europe/Berlin", "20261025T013000", "20261025T011500Z",
         {"t;RECURRENCE-ID=20261025T023000 due 2026-10-25 00:45"}},
        // The next, 02:30, is skipped and reads as after UNTIL: none is left.
        {"New York, spring", "America/New_York", "20260308T013000", "20260308T071500Z", {}},
        {"Berlin, spring", "Europe/Berlin", "20260329T013000", "20260329T011500Z", {}},
    };
    const auto todo = [](const std::string& lines) {
        return "BEGIN:VTODO\r\nUID:t\r\nDTSTAMP:20260301T000000Z\r\nSUMMARY:t\r\n" + lines + "END:VTODO\r\n";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string start = "DTSTART;TZID=" + c.zone + ":" + c.start + "\r\n";
        const fs::path file = dir.path() / "hourly.ics";
        test::writeFile(file, calendar(todo(start + "DURATION:PT15M\r\nRRULE:FREQ=HOURLY;UNTIL=" + c.until + "\r\n") +
                                       todo("RECURRENCE-ID;TZID=" + c.zone + ":" + c.start + "\r\n" + start +
                                            "STATUS:COMPLETED\r\nCOMPLETED:20260101T000000Z\r\n")));
        const auto open = EventStore({file}).incompleteReminders(std::nullopt, std::nullopt);
        ASSERT_TRUE(open.has_value());
        std::vector<std::string> got;
        for (const auto& r : *open)
            got.push_back(r.calendarItemIdentifier + " due " +
                          (r.dueDateComponents && r.dueDateComponents->date ? utc(*r.dueDateComponents->date) : "none"));
        EXPECT_EQ(got, c.open);
    }
}

// A length of ages is read at once: one past the calendar's years (to 3000)
// ends at their last moment, one within them exactly where it says, however
// many digits it is written with, and it never wraps round.
TEST(CalendarReading, LengthsOfAgesAreReadAtOnceAndHeldToTheCalendar) {
    test::TempDir dir;
    const fs::path file = dir.path() / "ages.ics";
    struct Case {
        std::string length;  // the DURATION value, folded as written
        const char* due;     // from 2026-03-01 09:00 UTC, in UTC
    };
    const Case cases[] = {
        {"PT9999999999S", "2343-01-20 02:46"},
        {"PT99999\r\n 99999S", "2343-01-20 02:46"},
        {"PT0000000000000000001H", "2026-03-01 10:00"},
        {"P99999999W", "3000-12-31 23:59"},
        {"P999999999W", "3000-12-31 23:59"},
        {"P1DT99999999999999999999H", "3000-12-31 23:59"},
    };
    std::string body;
    for (size_t i = 0; i < std::size(cases); ++i)
        body += "BEGIN:VTODO\r\nUID:t" + std::to_string(i) +
                "\r\nDTSTAMP:20260301T000000Z\r\nDTSTART:20260301T090000Z\r\nDURATION:" + cases[i].length +
                "\r\nEND:VTODO\r\n";
    test::writeFile(file, calendar(body));
    const auto open = EventStore({file}).incompleteReminders(std::nullopt, std::nullopt);
    ASSERT_TRUE(open && open->size() == std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].length);
        const auto& due = (*open)[i].dueDateComponents;
        ASSERT_TRUE(due && due->date);
        EXPECT_EQ(utc(*due->date), cases[i].due);
    }

    // An event as long is on its own day and on any later one, to the end.
    test::writeFile(file, calendar(event("ages", "DTSTART;TZID=Europe/Berlin:20260317T090000\r\nDURATION:P999999999W\r\n") +
                                   event("all-day ages", "DTSTART;VALUE=DATE:20260317\r\nDURATION:P999999999W\r\n")));
    for (const int year : {2026, 2999}) {
        SCOPED_TRACE(year);
        EXPECT_EQ(eventsOn(file, year, 3, 17, "Europe/Berlin"),
                  (std::vector<std::string>{"ages 2026-03-17 09:00 to 3000-12-31 23:59",
                                            "all-day ages 2026-03-17 00:00 to 3000-12-31 00:00 all-day"}));
    }
}

TEST(CalendarZones, WallTimesAndMomentsConvertOnTheProlepticCalendar) {
    using detail::WallClock;
    struct Case {
        WallClock wall;
        const char* zone;
        double unix;
        WallClock back;  // the wall time of that moment
    };
    const Case cases[] = {
        // A leap day before 1970, in the Gregorian reckoning carried back.
        {{1600, 2, 29, 12, 0, 0}, "UTC", -11670955200, {1600, 2, 29, 12, 0, 0}},
        {{1969, 12, 31, 23, 59, 59}, "UTC", -1, {1969, 12, 31, 23, 59, 59}},
        // A day past the month's end runs on into the next month.
        {{2026, 2, 31, 10, 0, 0}, "UTC", 1772532000, {2026, 3, 3, 10, 0, 0}},
        // Half past midnight in Berlin is the evening before in UTC, a leap day.
        {{2024, 3, 1, 0, 30, 0}, "Europe/Berlin", 1709249400, {2024, 3, 1, 0, 30, 0}},
    };
    detail::ZoneCalendars zones;
    const auto text = [](const WallClock& w) {
        char out[40];
        std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", w.year, w.month, w.day, w.hour, w.minute,
                      w.second);
        return std::string(out);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.wall) + " " + c.zone);
        const Date at = zones.date(c.wall, c.zone);
        EXPECT_EQ(at.unixTime(), c.unix);
        EXPECT_EQ(text(zones.wall(at, c.zone)), text(c.back));
    }
}
