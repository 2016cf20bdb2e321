/*
 * Checks how EventSync turns iCalendar sources into reminder and calendar snapshots, stores and
 * reloads them, toggles a reminder's completion, requests access, and bounds "today" in zones
 * whose midnight is skipped or repeated. Most tests build a SyncWorld. It gives fresh shared
 * storage, points the configured sources at a fixture or a temporary folder, sets 24-hour times
 * and holds a fake clock that at() moves. readReminders and readCalendar then read at that clock,
 * and the read, store, stored round trip yields what the widgets read. Tests that change the
 * current zone set it back to UTC afterwards.
 */
#include "shared/sync/EventSync.h"

#include "platform/events/EventSources.h"
#include "platform/time/Time.h"
#include "shared/storage/SharedStorage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace plyx;
namespace fs = std::filesystem;

namespace {

// Root of the read-only fixtures, from the PLYX_FIXTURES macro; tests that make toggleReminder
// write copy the fixtures into a TempDir first, so the originals stay as they are.
const fs::path kFixtures = PLYX_FIXTURES;

// A fresh suite with the given sources configured, times in 24-hour form,
// and the clock stopped at `now` until the end of the scope.
struct SyncWorld {
    // Both members are built, in declaration order, before the constructor body runs, so the
    // sources and time format are written into this fresh storage.
    test::FreshStorage storage;
    explicit SyncWorld(std::vector<fs::path> sources) {
        auto suite = SharedStorage::suite();
        events::setConfiguredSources(suite, sources);
        SharedStorage::setInteger(StorageKeys::timeFormat, 24);
    }
    test::FakeClock clock;
    // Year and month are fixed and the day has a default; seconds default to 0, so at(15, 0) is
    // exactly 15:00:00 in the current zone.
    void at(int h, int m, int s = 0, int day = 17) { clock.set(time::dateFrom(2026, 3, day, h, m, s)); }
};

std::string describe(const ReminderItem& r) {
    // Markers follow the id in a fixed order: an open urgent item due at 15:01 reads "soon urgent
    // 15:01", and an open undated item is just its id.
    return r.id + (r.done ? " done" : "") + (r.isUrgent ? " urgent" : "") + (r.time ? " " + *r.time : "");
}

// Keeps item order, so comparisons also check the snapshot's ordering.
std::vector<std::string> describe(const std::vector<ReminderItem>& items) {
    std::vector<std::string> out;
    for (const auto& r : items) out.push_back(describe(r));
    return out;
}

} // namespace

TEST(EventSyncReminders, TodayIsTheLastTwoDoneThenTheOpenOnesByDueDate) {
    SyncWorld s({kFixtures / "tasks"});
    s.at(15, 0);
    const auto snap = EventSync::readReminders();
    // ASSERT ends the test here on failure, because every later line dereferences snap.
    ASSERT_TRUE(snap.has_value());
    // Five done today give the last two; the overdue one and the date-only
    // one (due at the start of today) are urgent; undated comes last, with
    // no time and never urgent; tomorrow's is not listed.
    EXPECT_EQ(describe(snap->items),
              (std::vector<std::string>{"done-4 done", "done-5 done", "overdue urgent 09:00", "dateonly urgent",
                                        "soon urgent 15:01", "soon2 urgent 15:02", "later 20:00", "undated"}));
    // Titles are checked apart from describe, which shows only ids.
    EXPECT_EQ(snap->items.back().title, "Untitled");
    EXPECT_EQ(snap->items[2].title, "Water the monstera");
}

TEST(EventSyncReminders, TheNextOneIsTheFirstDueStrictlyLaterWithWholeMinutesOfAtLeastOne) {
    SyncWorld s({kFixtures / "tasks"});
    struct Case {
        int h, m, sec;
        std::optional<std::string> next;
        std::optional<std::int64_t> minutes;
    };
    // Minutes are whole minutes rounded down but never below one: 150 s gives 2, 90 s gives 1, and
    // 10 s gives 1 rather than 0. soon is due 90 s after 15:00:00 and soon2 is due 60 s after
    // that.
    const Case cases[] = {
        {15, 0, 0, "soon", 1},      // 90 s
        {14, 59, 0, "soon", 2},     // 150 s
        {15, 1, 30, "soon2", 1},    // due exactly now is not ahead; 60 s
        {15, 2, 20, "soon2", 1},    // 10 s still counts as a minute
        {19, 0, 0, "later", 60},
        {20, 0, 1, std::nullopt, std::nullopt},  // only overdue and undated left
    };
    for (const auto& c : cases) {
        // All cases share one world and clock, so the trace names the time that failed.
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.sec));
        s.at(c.h, c.m, c.sec);
        const auto snap = EventSync::readReminders();
        ASSERT_TRUE(snap.has_value());
        // Comparing optional ids lets a missing nextUp match the cases that expect none.
        EXPECT_EQ(snap->nextUp ? std::optional(snap->nextUp->id) : std::nullopt, c.next);
        EXPECT_EQ(snap->minutesToNext, c.minutes);
        if (snap->nextUp) {
            // A done item is never the one chosen as next.
            EXPECT_FALSE(snap->nextUp->done);
        }
    }
}

TEST(EventSyncReminders, AToDoDueByItsLengthShowsItsTimeAndUrgencyAndOnlyOnItsDay) {
    test::TempDir dir;
    // Writes a calendar holding one to-do, named after the uid, with the uid also as its summary;
    // each extra line must end in CRLF because it is spliced in before STATUS.
    const auto todo = [&](const std::string& uid, const std::string& lines) {
        test::writeFile(dir.path() / (uid + ".ics"),
                        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VTODO\r\nUID:" + uid +
                            "\r\nDTSTAMP:20260310T090000Z\r\nSUMMARY:" + uid + "\r\n" + lines +
                            "STATUS:NEEDS-ACTION\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    };
    // Due is start plus length: 14:00 + 2 h = 16:00 UTC, one hour after now, so it shows 16:00 and
    // is urgent.
    todo("within-two-hours", "DTSTART:20260317T140000Z\r\nDURATION:PT2H\r\n");
    // 08:00 + 10 h 30 min = 18:30, later today, so it is listed with its time but not urgent.
    todo("tonight", "DTSTART:20260317T080000Z\r\nDURATION:PT10H30M\r\n");
    // A date-only start the day before, plus one day, lands on the start of today, so it is listed
    // with no time, as urgent, and first.
    todo("from-yesterday", "DTSTART;VALUE=DATE:20260316\r\nDURATION:P1D\r\n");
    // 365 days past today's 09:00 falls on another day, so it is left out.
    todo("next-year", "DTSTART:20260317T090000Z\r\nDURATION:P365D\r\n");
    SyncWorld s({dir.path()});
    s.at(15, 0);
    const auto snap = EventSync::readReminders();
    ASSERT_TRUE(snap.has_value());
    EXPECT_EQ(describe(snap->items),
              (std::vector<std::string>{"from-yesterday urgent", "within-two-hours urgent 16:00", "tonight 18:30"}));
    ASSERT_TRUE(snap->nextUp.has_value());
    EXPECT_EQ(snap->nextUp->id, "within-two-hours");
    // 16:00 due minus 15:00 now gives 60 whole minutes.
    EXPECT_EQ(snap->minutesToNext, 60);
}

TEST(EventSyncCalendar, SixTimedEventsWithTheirFlagsAndDetails) {
    SyncWorld s({kFixtures / "calendar.ics"});
    // At 11:00 Standup is past, the 10:30 to 11:30 Workshop is in progress, and Design review is
    // next.
    s.at(11, 0);
    const auto snap = EventSync::readCalendar();
    ASSERT_TRUE(snap.has_value());
    // Eight timed events give the first six; the all-day one never shows.
    // The weekly planning's instance today was moved to 14:00.
    struct Want {
        const char *start, *end, *title, *detail;
        bool past, next;
    };
    const Want want[] = {
        {"09:00", "10:00", "Standup", "Done", true, false},
        {"10:30", "11:30", "Workshop", "60 min", false, false},  // in progress: neither
        {"12:00", "13:30", "Design review", "Conference Room Aurora N \u00B7 90 min", false, true},
        {"14:00", "14:30", "Weekly planning (moved)", "30 min", false, false},
        {"16:00", "16:45", "Coffee", "45 min", false, false},
        {"17:00", "18:00", "Gym", "60 min", false, false},
    };
    // The size is asserted first, so the loop never indexes past the events read.
    ASSERT_EQ(snap->events.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(want[i].title);
        const auto& e = snap->events[i];
        EXPECT_EQ(e.start, want[i].start);
        EXPECT_EQ(e.end, want[i].end);
        EXPECT_EQ(e.title, want[i].title);
        EXPECT_EQ(e.detail, want[i].detail);
        EXPECT_EQ(e.isPast, want[i].past);
        EXPECT_EQ(e.isNext, want[i].next);
    }
    // An event with a UID keeps it as its id.
    EXPECT_EQ(snap->events[0].id, "standup");
    // An event without a UID gets a fresh identifier on every reading.
    EXPECT_TRUE(Uuid::parse(snap->events[4].id).has_value());
    EXPECT_NE(EventSync::readCalendar()->events[4].id, snap->events[4].id);
}

TEST(EventSyncCalendar, DayProgressRunsFromSevenToElevenInPlainSeconds) {
    struct Case {
        const char* zone;
        int day, h, m;
        double want;
    };
    // The window runs from 7 h to 23 h after the start of the day, 16 hours, and is clamped at
    // both ends. 15:00 gives (15 − 7) / 16 = 0.5, 06:00 gives 0 and 23:30 gives 1. On the night
    // the clocks went forward, 15:00 is 14 h in, so (14 − 7) / 16.
    const Case cases[] = {
        {"UTC", 17, 6, 0, 0.0},
        {"UTC", 17, 15, 0, 0.5},
        {"UTC", 17, 23, 30, 1.0},
        // The clocks went forward that night: 15:00 local is 14 hours after
        // midnight, so the window (shifted with the change) is 7/16 gone.
        {"Europe/Berlin", 29, 15, 0, 7.0 / 16.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.h));
        // The zone is set before dateFrom, so now and its start of day are both built in that
        // zone.
        time::setCurrentZone(c.zone);
        const Date now = time::dateFrom(2026, 3, c.day, c.h, c.m);
        // calendarSnapshot takes the events, the start of the day and now directly, so no sources
        // or fake clock are involved.
        const auto snap = EventSync::calendarSnapshot({}, time::startOfDay(now), now);
        // UTC is restored as soon as the snapshot is taken, so the next case and later tests start
        // in UTC.
        time::setCurrentZone("UTC");
        EXPECT_DOUBLE_EQ(snap.dayProgress, c.want);
        EXPECT_TRUE(snap.events.empty());
    }
}

TEST(EventSyncStorage, SnapshotsRoundTripAndUnreadableValuesReadAsNone) {
    test::FreshStorage storage;
    EXPECT_FALSE(EventSync::storedReminders().has_value());
    EXPECT_FALSE(EventSync::storedCalendar().has_value());

    RemindersSnapshot r{{{"a", "A", "9:00", false, true}, {"b", "B", std::nullopt, true, false}}, std::nullopt,
                        std::nullopt};
    EventSync::storeReminders(r);
    EXPECT_EQ(EventSync::storedReminders(), r);
    // Absent optionals are left out of the stored form.
    const auto text = SharedStorage::suite().data(StorageKeys::remindersSnapshot);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->find("nextUp"), std::string::npos);
    EXPECT_EQ(text->find("minutesToNext"), std::string::npos);

    EventSync::storeCalendar(CalendarSnapshot::sample());
    EXPECT_EQ(EventSync::storedCalendar(), CalendarSnapshot::sample());

    // A progress that cannot be encoded leaves the stored one.
    EventSync::storeCalendar(CalendarSnapshot{{}, std::nan("")});
    EXPECT_EQ(EventSync::storedCalendar(), CalendarSnapshot::sample());

    // An id given as a number instead of text makes the whole snapshot unreadable, not just that
    // item.
    SharedStorage::suite().setData(StorageKeys::remindersSnapshot, "{\"items\":[{\"id\":1}]}");
    EXPECT_FALSE(EventSync::storedReminders().has_value());
}

TEST(EventSyncToggle, ATickCompletesAndASecondReopensAndTheSnapshotFollows) {
    test::TempDir dir;
    // Copied into a TempDir because toggling writes the completion back into the source files.
    fs::copy(kFixtures / "tasks", dir.path() / "tasks", fs::copy_options::recursive);
    SyncWorld s({dir.path() / "tasks"});
    s.at(15, 0);

    // Completing "later" makes it the newest done to-do, so the last two done become done-5 and
    // later, and the open list loses one: 2 done plus 5 open gives 7.
    EventSync::toggleReminder("later");
    // There is no storeReminders call: toggleReminder stores the new snapshot itself.
    auto stored = EventSync::storedReminders();
    ASSERT_TRUE(stored.has_value());
    // Completed now, it is the latest done one and no longer open.
    EXPECT_EQ(describe(stored->items[1]), "later done 20:00");
    EXPECT_EQ(stored->items.size(), 7u);

    // The second toggle reopens it: later goes back to index 6 among the open items, and done-5 is
    // again the newest done.
    EventSync::toggleReminder("later");
    stored = EventSync::storedReminders();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(describe(stored->items[6]), "later 20:00");
    EXPECT_EQ(describe(stored->items[1]), "done-5 done");
}

TEST(EventSyncToggle, EventsUnknownIdentifiersAndUnreadableSourcesStoreNothing) {
    test::TempDir dir;
    fs::copy(kFixtures / "calendar.ics", dir.path() / "calendar.ics");
    // The file's bytes are kept, to confirm after the toggles that nothing was written to the
    // source.
    const std::string before = test::readFile(dir.path() / "calendar.ics");
    SyncWorld s({dir.path() / "calendar.ics"});
    s.at(11, 0);
    // An event's id, an id that no source has, and an empty id: none of them leads to a stored
    // snapshot.
    for (const char* id : {"review", "nobody", ""}) EventSync::toggleReminder(id);
    EXPECT_FALSE(EventSync::storedReminders().has_value());
    EXPECT_EQ(test::readFile(dir.path() / "calendar.ics"), before);
}

TEST(EventSyncReading, AFailedReadGivesNoSnapshotWhileAnEmptyOneGivesAnEmptySnapshot) {
    {
        SyncWorld s({kFixtures / "vanished"});
        s.at(12, 0);
        // An unreadable source gives none rather than an empty snapshot, so callers can tell a
        // failure from nothing due.
        EXPECT_FALSE(EventSync::readReminders().has_value());
        EXPECT_FALSE(EventSync::readCalendar().has_value());
        // The same unreadable source reports reminder access as denied.
        EXPECT_EQ(EventSync::authorizationStatus(events::EntityType::reminder), events::AuthorizationStatus::denied);
    }
    {
        test::TempDir empty;
        SyncWorld s({empty.path()});
        s.at(15, 0);
        const auto r = EventSync::readReminders();
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->items.empty());
        EXPECT_FALSE(r->nextUp.has_value());
        EXPECT_FALSE(r->minutesToNext.has_value());
        const auto c = EventSync::readCalendar();
        ASSERT_TRUE(c.has_value());
        EXPECT_TRUE(c->events.empty());
        // With no events the progress still follows the clock: 15:00 is (15 − 7) / 16 = 0.5 of the
        // window.
        EXPECT_DOUBLE_EQ(c->dayProgress, 0.5);
    }
}

TEST(EventSyncAccess, RequestsStoreTheSourcesBothProgramsRead) {
    test::FreshStorage storage;
    test::TempDir home;
    // HOME points at an empty temporary folder for the length of the test.
    test::ScopedEnv env("HOME", home.path().string());
    EXPECT_EQ(EventSync::authorizationStatus(events::EntityType::event), events::AuthorizationStatus::notDetermined);
    // With no source asker set, the request fails.
    EXPECT_FALSE(EventSync::requestCalendarAccess());
    // The asker answers every entity type with the calendar fixture.
    events::setSourceAsker([](events::EntityType) { return std::optional<fs::path>(kFixtures / "calendar.ics"); });
    EXPECT_TRUE(EventSync::requestRemindersAccess());
    events::setSourceAsker({});
    // With the asker cleared, the calendar request still succeeds from the source that the
    // reminders request stored, so both kinds share one source list.
    EXPECT_TRUE(EventSync::requestCalendarAccess());
    EXPECT_EQ(EventSync::sources(), std::vector<fs::path>{kFixtures / "calendar.ics"});
    // Once a source is stored, event access reads as full.
    EXPECT_EQ(EventSync::authorizationStatus(events::EntityType::event), events::AuthorizationStatus::fullAccess);
}

namespace {

// A calendar folder of single events and to-dos given in UTC, read in a zone
// whose clocks change at midnight.
struct MidnightWorld {
    // dir is declared before world, so world and its storage are torn down before the folder.
    test::TempDir dir;
    // Made on the first storedAt call, after the test has added its files, and kept so later calls
    // reuse the same storage and clock.
    std::unique_ptr<SyncWorld> world;
    explicit MidnightWorld(const std::string& zone) { time::setCurrentZone(zone); }
    // Restores UTC for the tests that follow.
    ~MidnightWorld() { time::setCurrentZone("UTC"); }
    // Each file holds one component of the given kind; every line passed in lines must end in
    // CRLF.
    void add(const std::string& uid, const std::string& kind, const std::string& lines) {
        test::writeFile(dir.path() / (uid + ".ics"),
                        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:" + kind + "\r\nUID:" + uid +
                            "\r\nDTSTAMP:20260801T000000Z\r\nSUMMARY:" + uid + "\r\n" + lines + "END:" + kind +
                            "\r\nEND:VCALENDAR\r\n");
    }
    void event(const std::string& uid, const std::string& start, const std::string& end) {
        add(uid, "VEVENT", "DTSTART:" + start + "\r\nDTEND:" + end + "\r\n");
    }
    // Reads both snapshots at `now` and hands back what the widgets read.
    std::pair<std::vector<std::string>, std::vector<std::string>> storedAt(Date now) {
        if (!world) world = std::make_unique<SyncWorld>(std::vector<fs::path>{dir.path()});
        // Each call moves the shared clock to now before both reads.
        world->clock.set(now);
        const auto calendar = EventSync::readCalendar();
        const auto reminders = EventSync::readReminders();
        EXPECT_TRUE(calendar && reminders);
        // An empty pair keeps the caller's structured binding working after a failed read, which
        // the EXPECT has already recorded.
        if (!calendar || !reminders) return {};
        // Storing and reading back makes the result exactly what the widgets see, after encoding.
        EventSync::storeCalendar(*calendar);
        EventSync::storeReminders(*reminders);
        const auto storedCalendar = EventSync::storedCalendar();
        const auto storedReminders = EventSync::storedReminders();
        EXPECT_TRUE(storedCalendar && storedReminders);
        if (!storedCalendar || !storedReminders) return {};
        std::vector<std::string> events;
        // Each event is given as its id and its displayed start time.
        for (const auto& e : storedCalendar->events) events.push_back(e.id + " " + e.start);
        return {events, describe(storedReminders->items)};
    }
};

} // namespace

TEST(EventSyncDay, ADayWhoseMidnightIsSkippedEndsWhereTheNextBegins) {
    // Santiago, 6 September 2026: the day starts at 01:00 (04:00 UTC) and
    // ends at midnight of the 7th (03:00 UTC).
    MidnightWorld w("America/Santiago");
    w.event("fifth-late", "20260906T033000Z", "20260906T035000Z");   // 23:30 on the 5th
    w.event("sixth", "20260906T130000Z", "20260906T140000Z");        // 10:00
    w.event("seventh-early", "20260907T033000Z", "20260907T040000Z"); // 00:30 on the 7th
    w.add("allday-seventh", "VEVENT", "DTSTART;VALUE=DATE:20260907\r\nDTEND;VALUE=DATE:20260908\r\n");
    w.add("due-sixth", "VTODO", "DUE:20260906T200000Z\r\nSTATUS:NEEDS-ACTION\r\n");
    w.add("due-seventh-early", "VTODO", "DUE:20260907T033000Z\r\nSTATUS:NEEDS-ACTION\r\n");
    w.add("due-seventh", "VTODO", "DUE;VALUE=DATE:20260907\r\nSTATUS:NEEDS-ACTION\r\n");
    w.add("done-sixth", "VTODO", "COMPLETED:20260906T120000Z\r\nSTATUS:COMPLETED\r\n");
    w.add("done-seventh", "VTODO", "COMPLETED:20260907T033000Z\r\nSTATUS:COMPLETED\r\n");
    const auto [events, reminders] = w.storedAt(time::dateFrom(2026, 9, 7, 1, 0, 0, "UTC")); // 22:00
    // Only sixth falls in the day: fifth-late ends before it begins, seventh-early starts at 03:30
    // UTC after the day's 03:00 UTC end, and the all-day event belongs to the next day.
    EXPECT_EQ(events, (std::vector<std::string>{"sixth 10:00"}));
    // due-sixth at 20:00 UTC shows as 17:00 local; due-seventh-early and the date-only due-seventh
    // fall on the next day, and done-seventh was completed after the day's end.
    EXPECT_EQ(reminders, (std::vector<std::string>{"done-sixth done", "due-sixth urgent 17:00"}));
}

TEST(EventSyncDay, ADayWhoseMidnightRepeatsStartsAtTheFirst) {
    // Havana, 1 November 2026: 01:00 CDT goes back to 00:00 CST; the day
    // runs from 04:00 UTC to 05:00 UTC on the 2nd.
    MidnightWorld w("America/Havana");
    w.event("thirty-first", "20261101T020000Z", "20261101T030000Z"); // 22:00 on the 31st
    w.event("running", "20261101T033000Z", "20261101T045000Z");      // 23:30 to 00:50, first hour
    w.event("first-hour", "20261101T041000Z", "20261101T042000Z");   // 00:10 CDT
    w.event("second-hour", "20261101T051000Z", "20261101T052000Z");  // 00:10 CST
    w.event("evening", "20261102T010000Z", "20261102T020000Z");      // 20:00
    w.event("second", "20261102T053000Z", "20261102T060000Z");       // 00:30 on the 2nd
    w.add("done-first-hour", "VTODO", "COMPLETED:20261101T042000Z\r\nSTATUS:COMPLETED\r\n");
    w.add("done-thirty-first", "VTODO", "COMPLETED:20261101T033000Z\r\nSTATUS:COMPLETED\r\n");
    // running starts before the first midnight but ends inside the day, so it is listed at its
    // 23:30 start. The two 00:10 events are an hour apart in UTC, one in each pass of the repeated
    // hour. second starts at 05:30 UTC, after the day's 05:00 UTC end.
    const std::vector<std::string> day{"running 23:30", "first-hour 00:10", "second-hour 00:10", "evening 20:00"};
    // From within the first hour, and from the rest of the day.
    for (const Date now : {time::dateFrom(2026, 11, 1, 4, 40, 0, "UTC"), time::dateFrom(2026, 11, 1, 15, 0, 0, "UTC")}) {
        // 04:40 UTC is 00:40 in the first pass of the repeated hour, and 15:00 UTC is later in the
        // day; both must give the same day.
        SCOPED_TRACE(now.unixTime());
        const auto [events, reminders] = w.storedAt(now);
        EXPECT_EQ(events, day);
        // done-first-hour at 04:20 UTC is inside the day; done-thirty-first at 03:30 UTC is before
        // its start.
        EXPECT_EQ(reminders, (std::vector<std::string>{"done-first-hour done"}));
    }
    // The 31st ends at the first midnight: its list holds none of the 1st.
    const auto [events, reminders] = w.storedAt(time::dateFrom(2026, 10, 31, 15, 0, 0, "UTC"));
    // running, from 03:30 to 04:50 UTC, overlaps both days, so it is listed on each.
    EXPECT_EQ(events, (std::vector<std::string>{"thirty-first 22:00", "running 23:30"}));
    EXPECT_EQ(reminders, (std::vector<std::string>{"done-thirty-first done"}));
}

TEST(EventSyncDay, TimesInNamedZonesReadByTheSystemsRules) {
    // No zone description in the files: the system's rules apply, under
    // which Mexico City keeps UTC-6 all year and Ciudad Juarez exists.
    MidnightWorld w("UTC");
    w.add("mexico", "VEVENT",
          "DTSTART;TZID=America/Mexico_City:20260701T100000\r\nDTEND;TZID=America/Mexico_City:20260701T110000\r\n");
    w.add("juarez", "VEVENT",
          "DTSTART;TZID=America/Ciudad_Juarez:20260701T120000\r\nDTEND;TZID=America/Ciudad_Juarez:20260701T130000\r\n");
    const auto [events, reminders] = w.storedAt(time::dateFrom(2026, 7, 1, 8, 0, 0, "UTC"));
    // With no zone description in the files, both 10:00 in Mexico City and 12:00 in Ciudad Juarez
    // are read at UTC−6, giving 16:00 and 18:00 in the UTC world.
    EXPECT_EQ(events, (std::vector<std::string>{"mexico 16:00", "juarez 18:00"}));
    // No to-dos were added, so the reminders list is empty.
    EXPECT_TRUE(reminders.empty());
}
