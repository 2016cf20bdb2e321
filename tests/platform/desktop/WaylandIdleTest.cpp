// Idle time through the compositor's idle notifications, against a small
// compositor of the test's own that speaks the protocol. The client's clock is
// the test's, so the idle time it reports can be checked to the second.
#include "platform/desktop/WaylandIdle.h"

#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/wayland/IdleCompositor.h"

#include <gtest/gtest.h>

namespace plyx::desktop {
namespace {

TEST(WaylandIdle, CountsFromTheTimeoutTheCompositorReportsUntilInputResumes) {
    test::coreApp();
    test::IdleCompositor compositor;
    ASSERT_TRUE(compositor.ok());
    double now = 5000;
    auto idle = WaylandIdle::connect([&now] { return now; });
    ASSERT_TRUE(idle);
    // The request is sent, not waited on: the compositor reads it in its time.
    ASSERT_TRUE(test::spinUntil([&] { return compositor.requestedTimeoutMs().has_value(); }));
    EXPECT_EQ(compositor.requestedTimeoutMs(), WaylandIdle::kTimeoutMs);

    // Input is recent until the compositor says the timeout passed.
    EXPECT_EQ(idle->idleSeconds(), 0.0);

    // "idled" arrives at 5000 s: the last input was one timeout before it.
    ASSERT_TRUE(compositor.sendIdled());
    ASSERT_TRUE(test::spinUntil([&] { return idle->idleSeconds() != 0.0; }));
    EXPECT_EQ(idle->idleSeconds(), 1.0);
    now += 240;
    EXPECT_EQ(idle->idleSeconds(), 241.0);

    ASSERT_TRUE(compositor.sendResumed());
    ASSERT_TRUE(test::spinUntil([&] { return idle->idleSeconds() == 0.0; }));

    // A compositor that went away tells nothing any more, rather than a
    // last state that would count the user as present for ever.
    compositor.stop();
    EXPECT_TRUE(test::spinUntil([&] { return !idle->idleSeconds(); }));
}

TEST(WaylandIdle, NoneWithoutACompositorOrWithoutIdleNotifications) {
    test::coreApp();
    {
        test::ScopedEnv nowhere("WAYLAND_DISPLAY", "plyx-no-such-compositor");
        EXPECT_EQ(WaylandIdle::connect(), nullptr);
    }
    test::IdleCompositor withoutNotifier(false);
    ASSERT_TRUE(withoutNotifier.ok());
    EXPECT_EQ(WaylandIdle::connect(), nullptr);
}

} // namespace
} // namespace plyx::desktop
