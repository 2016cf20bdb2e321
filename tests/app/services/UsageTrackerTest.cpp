// The usage tracker against a desktop double and a fake clock: what each
// sample credits, what it skips and when it reloads the screen-time widgets.
#include "app/services/UsageTracker.h"

#include "platform/time/Time.h"
#include "shared/identity/AppIdentity.h"
#include "shared/stores/UsageLog.h"
#include "shared/storage/SharedStorage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/SuiteLock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace plyx {
namespace {

class DesktopDouble : public desktop::Desktop {
public:
    std::optional<desktop::FrontmostApplication> front = desktop::FrontmostApplication{"Editor"};
    std::optional<double> idle = 0;
    std::optional<desktop::FrontmostApplication> frontmostApplication() override { return front; }
    std::optional<double> idleSeconds() override { return idle; }
};

class UsageTrackerTest : public ::testing::Test {
protected:
    test::FreshStorage storage;
    // Wednesday 2026-12-09, 15:00 in the test's zone.
    test::FakeClock clock{time::dateFrom(2026, 12, 9, 15, 0, 0, "UTC")};
    DesktopDouble desk;
    std::vector<std::string> reloads;
    UsageTracker tracker{desk, [this](const std::string& k) { reloads.push_back(k); }};

    double today(const std::string& app) {
        const auto log = UsageLog::load();
        const auto day = log.days.find(UsageLog::dayFormat(time::now()));
        if (day == log.days.end()) return 0;
        const auto it = day->second.find(app);
        return it == day->second.end() ? 0 : it->second;
    }
};

const std::vector<std::string> kScreenTime = {"plyx.screentime.total", "plyx.screentime.elapsed",
                                              "plyx.screentime.apps", "plyx.screentime.weekly"};

TEST_F(UsageTrackerTest, StartSamplesAtOnceAndOnlyOnce) {
    tracker.start();
    ASSERT_NE(tracker.timer(), nullptr);
    EXPECT_EQ(tracker.timer()->interval(), 30'000);
    EXPECT_TRUE(tracker.timer()->isActive());
    const QTimer* first = tracker.timer();
    tracker.start();
    EXPECT_EQ(tracker.timer(), first);
    EXPECT_EQ(tracker.findChildren<QTimer*>().size(), 1);
    EXPECT_EQ(today("Editor"), 30);  // one sample, not two
    EXPECT_EQ(reloads, kScreenTime);
}

TEST_F(UsageTrackerTest, CreditsTheTimeSinceTheLastSampleCappedAtAMinute) {
    struct Step {
        double after;     // seconds since the previous sample
        double credited;  // what the editor gains
    };
    const Step steps[] = {{0, 30}, {45, 45}, {600, 60}, {0.5, 0.5}, {-120, 0}};
    double expected = 0;
    for (const auto& s : steps) {
        clock.advance(s.after);
        tracker.sample();
        expected += s.credited;
        EXPECT_DOUBLE_EQ(today("Editor"), expected) << "after " << s.after;
    }
}

// A skipped sample books its span to nobody: the next counted sample credits
// only the time since the skipped one, never the whole gap since the last
// counted sample.
TEST_F(UsageTrackerTest, SkippedSamplesBookTheirSpanToNobody) {
    using desktop::FrontmostApplication;
    const FrontmostApplication editor{"Editor"};
    const FrontmostApplication host{"PlyxWidgets", AppIdentity::kHostWindowClass};
    struct Step {
        double after;                               // seconds since the previous sample
        std::optional<double> idle;                 // what the desktop answers
        std::optional<FrontmostApplication> front;  // what is in front
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::map<std::string, double> today;  // the log afterwards
    };
    const Case cases[] = {
        {"nothing in front, then an application",
         {{0, 0, editor}, {10, 0, std::nullopt}, {10, 0, editor}},
         {{"Editor", 40}}},
        {"nothing in front for longer than the cap",
         {{0, 0, editor}, {45, 0, std::nullopt}, {45, 0, editor}},
         {{"Editor", 75}}},
        {"away, then back",
         {{0, 0, editor}, {30, 180, editor}, {20, 2, editor}},
         {{"Editor", 50}}},
        {"a desktop that cannot tell the idle time",
         {{0, 0, editor}, {10, std::nullopt, editor}, {10, 0, editor}},
         {{"Editor", 40}}},
        {"a nameless application after nothing",
         {{0, 0, editor}, {10, 0, std::nullopt}, {10, 0, FrontmostApplication{}}},
         {{"Editor", 30}, {"Unknown", 10}}},
        // The widget's window is not an application: nothing before it to
        // keep the time, so the first counted sample credits from the host's.
        {"the host first",
         {{0, 0, host}, {10, 0, editor}},
         {{"Editor", 10}}},
        // The windows were closed before the click: the application that was
        // in front earlier does not get the time on the widget.
        {"the host after every window closed",
         {{0, 0, editor}, {10, 0, std::nullopt}, {10, 0, host}, {10, 0, editor}},
         {{"Editor", 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FreshStorage fresh;
        UsageTracker t{desk, [](const std::string&) {}};
        for (const auto& s : c.steps) {
            clock.advance(s.after);
            desk.idle = s.idle;
            desk.front = s.front;
            t.sample();
        }
        const auto log = UsageLog::load();
        const auto day = log.days.find(UsageLog::dayFormat(time::now()));
        ASSERT_NE(day, log.days.end());
        EXPECT_EQ(day->second, c.today);
    }
}

TEST_F(UsageTrackerTest, TwoApplicationsOnOneDayAndSixteenDaysPrunedToFifteen) {
    tracker.sample();
    desk.front = desktop::FrontmostApplication{"Terminal"};
    clock.advance(30);
    tracker.sample();
    const auto day = UsageLog::load().days.at(UsageLog::dayFormat(time::now()));
    EXPECT_EQ(day, (std::map<std::string, double>{{"Editor", 30}, {"Terminal", 30}}));

    for (int d = 1; d <= 15; ++d) {
        clock.advance(86400);
        tracker.sample();
    }
    const auto log = UsageLog::load();
    ASSERT_EQ(log.days.size(), 15u);
    EXPECT_EQ(log.days.begin()->first, "2026-12-10");  // the first day is gone
    EXPECT_EQ(log.days.rbegin()->first, "2026-12-24");
}

// A click or drag on a desktop widget activates the host's window: the
// application in front before it keeps the time, and the host never appears.
TEST_F(UsageTrackerTest, TheDesktopHostsWindowsNeverCount) {
    const desktop::FrontmostApplication host{"PlyxWidgets", AppIdentity::kHostWindowClass};
    desk.front = host;
    tracker.sample(); // nothing in front before it: skipped
    desk.front = desktop::FrontmostApplication{"Editor", "editor"};
    clock.advance(30);
    tracker.sample();
    desk.front = host;
    clock.advance(30);
    tracker.sample();
    clock.advance(15);
    tracker.sample();
    EXPECT_EQ(today("Editor"), 75);
    EXPECT_EQ(today("PlyxWidgets"), 0);
}

TEST_F(UsageTrackerTest, ReloadsAtMostEveryFiveMinutes) {
    tracker.sample();
    EXPECT_EQ(reloads.size(), 4u);
    for (int i = 0; i < 10; ++i) {  // 300 s later: not yet more than 300
        clock.advance(30);
        tracker.sample();
    }
    EXPECT_EQ(reloads.size(), 4u);
    clock.advance(30);
    tracker.sample();
    EXPECT_EQ(reloads.size(), 8u);
    // An idle sample reloads nothing.
    desk.idle = 500;
    clock.advance(400);
    tracker.sample();
    EXPECT_EQ(reloads.size(), 8u);
}

// Another program writing the suite past the store's wait: the addition is
// refused, and the tracker keeps the time for its next attempt.
TEST_F(UsageTrackerTest, TimeTheLogRefusedIsAddedWithTheNextSample) {
    tracker.sample(); // 30 s, and the suite made
    {
        test::SuiteLock held(SharedStorage::suite().path(), test::SuiteLock::Hold::writes);
        clock.advance(45);
        tracker.sample();
        desk.front = desktop::FrontmostApplication{"Terminal"};
        clock.advance(10);
        tracker.sample();
    }
    EXPECT_EQ(today("Editor"), 30);
    // Nothing in front: the kept minutes wait, and the gap is nobody's.
    desk.front.reset();
    clock.advance(20);
    tracker.sample();
    EXPECT_EQ(today("Editor"), 30);
    desk.front = desktop::FrontmostApplication{"Terminal"};
    clock.advance(5);
    tracker.sample();
    EXPECT_EQ(today("Editor"), 75);
    EXPECT_EQ(today("Terminal"), 15);
}

} // namespace
} // namespace plyx
