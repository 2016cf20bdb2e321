// Screen time in Wayland sessions, from the session's own desktop to the
// usage log: the compositor (the test's own, speaking the idle-notification
// protocol) says the user is active, KWin's script or GNOME Shell's extension
// (fakes on the private bus) says which window is in front. In an X11 session
// a real X server says both.
#include "app/services/UsageTracker.h"

#include "platform/time/Time.h"
#include "shared/stores/UsageLog.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/desktop/FakeCompositors.h"
#include "tests/support/wayland/IdleCompositor.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with the names above.
#include "tests/support/desktop/XTermActive.h"

namespace plyx {
namespace {

std::map<std::string, double> today() {
    const auto log = UsageLog::load();
    const auto day = log.days.find(UsageLog::dayFormat(time::now()));
    return day == log.days.end() ? std::map<std::string, double>{} : day->second;
}

class ScreenTimeSessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(test::privateBusAddress().empty());
        test::coreApp();
        ASSERT_TRUE(compositor.ok());
        test::writeFile(storage.dataHome() / "applications" / "org.example.Notes.desktop",
                        "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
    }

    test::FreshStorage storage;
    test::FakeClock clock{time::dateFrom(2026, 12, 9, 15, 0, 0, "UTC")};
    test::IdleCompositor compositor;
};

TEST_F(ScreenTimeSessionsTest, KWinsActivationsCountAsTheirApplicationsMinutes) {
    test::FakeKWin kwin;
    ASSERT_TRUE(kwin.ok());
    auto desktop = desktop::sessionDesktop();
    UsageTracker tracker(*desktop, [](const std::string&) {});
    kwin.activate("org.example.notes", "org.example.Notes");
    ASSERT_TRUE(test::spinUntil([&] { return desktop->frontmostApplication().has_value(); }));
    tracker.sample();
    clock.advance(30);
    tracker.sample();
    EXPECT_EQ(today(), (std::map<std::string, double>{{"Notes", 60}}));
}

TEST_F(ScreenTimeSessionsTest, GnomeShellsFocusedWindowCountsAsItsApplicationsMinutes) {
    test::FakeGnomeShell shell("46.2");
    ASSERT_TRUE(shell.ok());
    shell.extension.focus("org.example.Notes.desktop", "org.example.notes");
    auto desktop = desktop::sessionDesktop();
    UsageTracker tracker(*desktop, [](const std::string&) {});
    tracker.sample();
    clock.advance(30);
    shell.extension.focus("", "weston-terminal");
    tracker.sample();
    EXPECT_EQ(today(), (std::map<std::string, double>{{"Notes", 30}, {"weston-terminal", 30}}));
}

TEST_F(ScreenTimeSessionsTest, AWaylandSessionWithNeitherLogsNothing) {
    // XWayland's active window is an X11 one; the Wayland windows it cannot
    // see would go uncounted, so it is not taken for the whole picture.
    test::XTermActive xwayland;
    ASSERT_TRUE(xwayland.ok());
    auto desktop = desktop::sessionDesktop();
    UsageTracker tracker(*desktop, [](const std::string&) {});
    ASSERT_EQ(desktop->idleSeconds(), 0.0); // the user is active
    tracker.sample();
    clock.advance(30);
    tracker.sample();
    EXPECT_TRUE(today().empty());
}

TEST(ScreenTimeX11Test, ADestroyedActiveWindowBooksNothing) {
    test::coreApp();
    test::FreshStorage storage;
    test::ScopedEnv noEntries("XDG_DATA_DIRS", storage.dataHome().string());
    test::ScopedEnv notWayland("WAYLAND_DISPLAY", std::nullopt);
    test::ScopedEnv notWaylandType("XDG_SESSION_TYPE", "x11");
    test::FakeClock clock{time::dateFrom(2026, 12, 9, 15, 0, 0, "UTC")};
    test::XTermActive x11;
    ASSERT_TRUE(x11.ok());
    auto desktop = desktop::sessionDesktop();
    ASSERT_LT(desktop->idleSeconds().value_or(1e9), UsageTracker::idleThreshold);
    UsageTracker tracker(*desktop, [](const std::string&) {});
    tracker.sample();
    clock.advance(30);
    tracker.sample();
    ASSERT_EQ(today(), (std::map<std::string, double>{{"XTerm", 60}}));

    // The application quits; the window manager still names its window
    // active, as openbox does.
    x11.closeWindow();
    for (int i = 0; i < 2; ++i) {
        clock.advance(30);
        tracker.sample();
    }
    EXPECT_EQ(today(), (std::map<std::string, double>{{"XTerm", 60}}));
}

} // namespace
} // namespace plyx
