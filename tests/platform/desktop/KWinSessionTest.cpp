// Screen time in a real KWin Wayland session: kwin_wayland without a screen
// on a socket and the private bus of the test's own, a Wayland window of the
// test's own on it, and the session's desktop as sessionDesktop() picks it.
#include "platform/desktop/Desktop.h"

#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/wayland/KWinCompositor.h"
#include "tests/support/wayland/TestWindow.h"

#include <gtest/gtest.h>

namespace plyx::desktop {
namespace {

TEST(KWinSession, TheIdleTimeComesFromKWinsIdleNotifications) {
    ASSERT_FALSE(test::privateBusAddress().empty());
    test::coreApp();
    test::KWinCompositor kwin;
    ASSERT_TRUE(kwin.ok()) << kwin.problem();
    auto desktop = sessionDesktop();
    // A compositor without a screen has no input: the user goes idle as soon
    // as the shortest timeout has passed, and stays so.
    ASSERT_TRUE(test::spinUntil([&] {
        const auto idle = desktop->idleSeconds();
        return idle && *idle >= 1.0;
    }));
}

TEST(KWinSession, OurScriptInKWinNamesTheApplicationOfAnActivatedWaylandWindow) {
    ASSERT_FALSE(test::privateBusAddress().empty());
    test::coreApp();
    test::FreshStorage storage;
    test::writeFile(storage.dataHome() / "applications" / "org.example.Notes.desktop",
                    "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
    test::KWinCompositor kwin;
    ASSERT_TRUE(kwin.ok()) << kwin.problem();
    auto desktop = sessionDesktop();
    EXPECT_EQ(desktop->frontmostApplication(), std::nullopt); // no window yet

    test::TestWindow window("org.example.Notes");
    ASSERT_TRUE(window.ok());
    std::optional<FrontmostApplication> front;
    EXPECT_TRUE(test::spinUntil([&] {
        window.pump();
        front = desktop->frontmostApplication();
        return front.has_value();
    }));
    ASSERT_TRUE(front) << "window " << (window.ok() ? "shown" : "failed") << "; KWin said:\n" << kwin.log();
    EXPECT_EQ(front->localizedName, "Notes");
    EXPECT_EQ(front->windowClass, "org.example.Notes");
}

} // namespace
} // namespace plyx::desktop
