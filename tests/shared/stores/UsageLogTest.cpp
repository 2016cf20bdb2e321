/*
 * Tests UsageLog, which keeps per-day seconds for each application in one JSON record under the
 * usage key, adds to that record, trims it to fifteen days, and builds a weekly snapshot. The
 * snapshot holds today's total, the leading applications, and seven days with labels, a today flag
 * and a peak. The fixture gives fresh storage and a fake clock fixed at a Wednesday in UTC, and
 * storeDays writes whole logs through UsageLog::save. Further tests cover damaged records kept
 * aside under timestamped keys, writes the store refuses, and day keys taken in the local zone.
 */
#include "shared/stores/UsageLog.h"

#include "platform/time/Time.h"
#include "shared/storage/SharedStorage.h"
#include "tests/support/SuiteLock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace plyx {
namespace {

using Day = UsageSnapshot::Day;
using App = UsageSnapshot::App;

class UsageLogTest : public ::testing::Test {
protected:
    test::FreshStorage storage;
    // Wednesday 2026-12-09, 15:00 UTC.
    Date now = time::dateFrom(2026, 12, 9, 15, 0, 0, "UTC");

    // The fake clock starts at `now`, so the log's idea of today matches the day keys written by
    // storeDays; DaysAreLocal moves both together.
    test::FakeClock clock{now};

    // DaysAreLocal changes the process-wide zone, and this puts it back so later tests see UTC.
    ~UsageLogTest() override { time::setCurrentZone("UTC"); }
    /// Stores the log with `days` given as offsets back from today.
    void storeDays(const std::map<int, std::map<std::string, double>>& days) {
        UsageLog::Store s;
        // An offset of 0 is today and 1 is yesterday. save replaces the whole log, so each call
        // drops the days stored before it.
        for (const auto& [back, apps] : days) s.days[time::dayKey(time::addingDays(now, -back))] = apps;
        UsageLog::save(s);
    }
    // Lists the week's minutes from the oldest day to today.
    static std::vector<std::int64_t> minutes(const UsageSnapshot& s) {
        std::vector<std::int64_t> out;
        for (const auto& d : s.week) out.push_back(d.minutes);
        return out;
    }
    // Returns the index of the first day flagged as peak, or -1 if no day is flagged.
    static int peakIndex(const UsageSnapshot& s) {
        for (std::size_t i = 0; i < s.week.size(); ++i)
            if (s.week[i].isPeak) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(UsageLogTest, NothingToShow) {
    // With no record there is no snapshot. A non-numeric value, 45 seconds alone, or time only
    // outside the seven days also gives none.
    EXPECT_FALSE(UsageLog::snapshot(480));
    SharedStorage::suite().setData(StorageKeys::usage, R"({"days":{"2026-12-09":{"Browser":"long"}}})");
    EXPECT_FALSE(UsageLog::snapshot(480));
    storeDays({{0, {{"Browser", 45}}}});
    EXPECT_FALSE(UsageLog::snapshot(480));
    storeDays({{7, {{"Browser", 6000}}}}); // a week ago is outside the week
    EXPECT_FALSE(UsageLog::snapshot(480));
}

TEST_F(UsageLogTest, TodayAndTheWeek) {
    storeDays({
        {0, {{"Mail", 600}, {"Browser", 3000}, {"Drawing", 4000}, {"Notes", 119}, {"Music", 59}}},
        {1, {{"Browser", 600}}},
        {3, {{"Drawing", 7200}}},
        {5, {{"Drawing", 3600}, {"Mail", 3600}}},
        {6, {{"Browser", 119}}}, // truncated to 1, not rounded to 2
        {7, {{"Browser", 99999}}},
    });
    // The budget is passed through as given, even when it is negative.
    const auto s = UsageLog::snapshot(-5);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->budgetMinutes, -5);
    // 7778 s: the sum is taken before truncating.
    EXPECT_EQ(s->totalMinutes, 129);
    // The minutes are 4000/60=66, 3000/60=50 and 600/60=10; only these three are listed, so Notes
    // (1) and Music (0) are left out.
    EXPECT_EQ(s->apps, (std::vector<App>{{"Drawing", 66, false}, {"Browser", 50, false}, {"Mail", 10, true}}));
    // Oldest first: offset 6 gives 119 s, so 1; offset 5 gives 7200 s, so 120; offset 3 gives 120;
    // offset 1 gives 600 s, so 10; today gives 129; offset 7 is not shown.
    EXPECT_EQ(minutes(*s), (std::vector<std::int64_t>{1, 120, 0, 120, 0, 10, 129}));
    const std::vector<std::string> labels = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    for (std::size_t i = 0; i < s->week.size(); ++i) {
        EXPECT_EQ(s->week[i].label, labels[i]);
        EXPECT_EQ(s->week[i].isToday, i == 6);
    }
    // Today's 129 minutes is the largest, so the last index is the peak.
    EXPECT_EQ(peakIndex(*s), 6);
}

TEST_F(UsageLogTest, EdgeCasesOfTheSnapshot) {
    // Nothing today, ten minutes yesterday: a snapshot with yesterday as the peak.
    storeDays({{1, {{"Browser", 600}}}});
    auto s = UsageLog::snapshot(480);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalMinutes, 0);
    EXPECT_TRUE(s->apps.empty());
    // Yesterday sits at index 5 of the seven days.
    EXPECT_EQ(peakIndex(*s), 5);

    // One application, under a minute: listed, not flagged.
    storeDays({{0, {{"Browser", 59}}}, {2, {{"Mail", 120}}}});
    s = UsageLog::snapshot(480);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->apps, (std::vector<App>{{"Browser", 0, false}}));

    // A tie: the older day is the peak.
    storeDays({{4, {{"Browser", 300}}}, {2, {{"Mail", 300}}}, {0, {{"Mail", 200}}}});
    s = UsageLog::snapshot(480);
    ASSERT_TRUE(s);
    // Offsets 4 and 2 both hold 300 s, which is 5 minutes. The older one, at index 6-4=2, wins
    // over index 4.
    EXPECT_EQ(peakIndex(*s), 2);

    // A stored count past the integer range is held, not overflowed.
    storeDays({{0, {{"Clock", 1e300}}}});
    s = UsageLog::snapshot(480);
    ASSERT_TRUE(s);
    // 1e300 seconds is beyond the int64 range, so the total is held at its maximum.
    EXPECT_EQ(s->totalMinutes, std::numeric_limits<std::int64_t>::max());
}

TEST_F(UsageLogTest, AddingKeepsFifteenDays) {
    // Additions to the same day and application add up, and the fraction is kept (30+12.5=42.5);
    // now-86400 lands on the 8th.
    UsageLog::add(30, "Browser", now);
    UsageLog::add(12.5, "Browser", now);
    UsageLog::add(60, "Mail", now - 86400);
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::usage),
              R"({"days":{"2026-12-08":{"Mail":60},"2026-12-09":{"Browser":42.5}}})");

    // Offsets 2 to 15, plus today and yesterday, make 16 days. Only 15 are kept, so the oldest
    // left is the 25th, fourteen days before the 9th.
    for (int back = 2; back < 16; ++back) UsageLog::add(1, "Notes", time::addingDays(now, -back));
    auto log = UsageLog::load();
    ASSERT_EQ(log.days.size(), 15u);
    EXPECT_EQ(log.days.begin()->first, "2026-11-25");
    EXPECT_TRUE(log.days.count("2026-12-09"));

    // A sum that cannot be stored changes nothing.
    const auto before = SharedStorage::suite().data(StorageKeys::usage);
    // Infinity cannot be encoded, so the stored record stays byte for byte the same.
    UsageLog::add(std::numeric_limits<double>::infinity(), "Browser", now);
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::usage), before);
}

TEST_F(UsageLogTest, AnUnreadableLogIsKeptAsideBeforeTheFirstAddition) {
    const std::string broken = R"({"days":{"2026-12-08":{"Mail":"sixty"}}})";
    // The kept copy's key is kUnreadableUsageKey followed by the clock's time as a compact UTC
    // stamp.
    const std::string aside = std::string(UsageLog::kUnreadableUsageKey) + "-20261209T150000Z";
    SharedStorage::suite().setData(StorageKeys::usage, broken);
    // The damaged record is copied aside first, and the addition then starts from an empty log.
    UsageLog::add(30, "Browser", now);
    EXPECT_EQ(SharedStorage::suite().data(aside), broken);
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::usage), R"({"days":{"2026-12-09":{"Browser":30}}})");

    // Once the log reads again, later additions leave the kept copy alone.
    UsageLog::add(30, "Browser", now);
    EXPECT_EQ(SharedStorage::suite().data(aside), broken);
    EXPECT_EQ(UsageLog::load().days.at("2026-12-09").at("Browser"), 60);

    // A second damaged log is kept beside the first, not over it.
    SharedStorage::suite().setData(StorageKeys::usage, "[]");
    UsageLog::add(30, "Mail", now);
    EXPECT_EQ(SharedStorage::suite().data(aside), broken);
    // The clock has not moved, so the same stamped key is taken, and the second copy gets "-2".
    EXPECT_EQ(SharedStorage::suite().data(aside + "-2"), "[]");
    EXPECT_EQ(UsageLog::load().days.at("2026-12-09").at("Mail"), 30);
}

TEST_F(UsageLogTest, AnAdditionTheStoreRefusesIsReportedAndChangesNothing) {
    ASSERT_TRUE(UsageLog::add(30, "Browser", now));
    const auto before = SharedStorage::suite().data(StorageKeys::usage);
    {
        // While the suite's writes are held, the save fails: add returns false and the record is
        // unchanged. Once the hold is released, the next add lands, giving a total of 60.
        test::SuiteLock held(SharedStorage::suite().path(), test::SuiteLock::Hold::writes);
        EXPECT_FALSE(UsageLog::add(30, "Browser", now));
    }
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::usage), before);
    EXPECT_TRUE(UsageLog::add(30, "Browser", now));
    EXPECT_EQ(UsageLog::load().days.at("2026-12-09").at("Browser"), 60);
}

TEST_F(UsageLogTest, DaysAreLocal) {
    // 23:30 in Los Angeles on the 8th is the 9th in UTC.
    time::setCurrentZone("America/Los_Angeles");
    // The clock must follow, or the snapshot's today would still be the fixture's Wednesday; the
    // 8th is a Tuesday, hence the last label.
    now = time::dateFrom(2026, 12, 8, 23, 30, 0, "America/Los_Angeles");
    clock.set(now);
    UsageLog::add(600, "Browser", now);
    EXPECT_TRUE(UsageLog::load().days.count("2026-12-08"));
    const auto s = UsageLog::snapshot(480);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalMinutes, 10);
    EXPECT_EQ(s->week.back().label, "Tue");
}

} // namespace
} // namespace plyx
