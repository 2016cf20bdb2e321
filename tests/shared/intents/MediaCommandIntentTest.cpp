/*
 * Tests MediaCommandIntent in three layers: the pure toggled() step that turns a stored
 * now-playing snapshot and a time into the next snapshot, the descriptor and registry round trip
 * that lets a button carry the intent as text, and perform(), which posts a bus notification per
 * command. The last test runs on a private D-Bus with a fake clock and fresh storage. It checks
 * that perform() writes the store and reloads the now-playing and remote widgets only for
 * play/pause with a stored track, and that both reloads are heard before the media post.
 */
#include "shared/intents/MediaCommandIntent.h"

#include "platform/bus/Bus.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "shared/identity/AppIdentity.h"
#include "shared/stores/MediaBridge.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"

#include <gtest/gtest.h>

#include <limits>

using namespace plyx;

namespace {

// One fixed instant serves as both the clock's time and the base of every snapshot's update stamp,
// so expected positions are exact integers.
constexpr Date kNow{800'000'000};

// The snapshot was last updated `updatedAgo` seconds before kNow; a negative value puts the stamp
// after kNow.
NowPlayingSnapshot track(std::int64_t position, std::int64_t duration, bool playing, double updatedAgo) {
    return NowPlayingSnapshot{"Song", "Artist", position, duration, playing, kNow - updatedAgo};
}

// The elapsed time is added only while playing, and then the position is held to the duration when
// there is one.
TEST(MediaCommandIntent, PlayPauseMovesThePositionOnFlipsAndStampsNow) {
    struct Case {
        const char* name;
        NowPlayingSnapshot before;
        std::int64_t position;
    };
    // Worked case: position 100, playing, updated 30 s ago gives 100 + 30 = 130. Updated 200 s ago
    // gives 300, held to the 240 s duration.
    const Case cases[] = {
        {"playing, 30 s ago", track(100, 240, true, 30), 130},
        {"playing, 200 s ago: held to the end", track(100, 240, true, 200), 240},
        {"paused: kept", track(100, 240, false, 30), 100},
        {"paused past the end: held", track(300, 240, false, 30), 240},
        {"updated ahead of now: nothing added", track(100, 240, true, -50), 100},
        // A stream without a length has no end: the position is not reset to 0.
        {"stream without a length", track(100, 0, true, 30), 130},
        {"an audiobook 29 hours in", track(29 * 3600, 30 * 3600, true, 30), 29 * 3600 + 30},
        // Damaged positions and durations are held to the longest track before the sum.
        {"a position near the integer limit", track(std::numeric_limits<std::int64_t>::max() - 5, 0, true, 30),
         NowPlayingSnapshot::kLongestSeconds + 30},
        {"a negative position", track(std::numeric_limits<std::int64_t>::min(), 240, true, 30), 30},
        {"a duration near the integer limit", track(100, std::numeric_limits<std::int64_t>::max(), true, 30), 130},
    };
    // Whatever the position rule, every case must flip isPlaying, restamp to kNow and carry the
    // title over unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto after = MediaCommandIntent::toggled(c.before, kNow);
        EXPECT_EQ(after.positionSeconds, c.position);
        EXPECT_EQ(after.isPlaying, !c.before.isPlaying);
        EXPECT_EQ(after.updated, kNow);
        EXPECT_EQ(after.title, "Song");
    }
}

TEST(MediaCommandIntent, CarriedByTheButtonAndRebuilt) {
    const auto& d = MediaCommandIntent::descriptor();
    EXPECT_EQ(d.title, "Control Music");
    ASSERT_EQ(d.parameters.size(), 1u);
    EXPECT_EQ(d.parameters[0].title, "Command");
    EXPECT_EQ(MediaCommandIntent().command, "playpause");
    intents::IntentRegistry registry;
    registerMediaCommandIntent(registry);
    // Each command survives serialise, then rebuild through the registry, and comes back as a
    // MediaCommandIntent holding the same command string.
    for (const std::string command : {"previous", "playpause", "next"}) {
        std::string error;
        auto rebuilt = registry.rebuild(intents::serialise(MediaCommandIntent(command)), &error);
        ASSERT_NE(rebuilt, nullptr) << error;
        // dynamic_cast on a reference throws std::bad_cast if the registry rebuilt some other
        // intent type.
        EXPECT_EQ(dynamic_cast<MediaCommandIntent&>(*rebuilt).command, command);
    }
}

// Every command posts its notification; only play/pause with a stored track
// changes the store and reloads the two widgets.
TEST(MediaCommandIntent, PostsEveryCommandAndReloadsOnlyForAStoredPlayPause) {
    if (test::privateBusAddress().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    test::coreApp();
    test::FreshStorage storage;
    // perform() stamps the clock's time, so the final store check can compare against
    // toggled(stored, kNow).
    test::FakeClock clock(kNow);
    AppIdentity::configurePlatform(AppIdentity::Program::extension);
    std::vector<std::string> heard;
    // A reload of every widget arrives with no kind and is recorded as "all".
    widgetkit::WidgetReloadListener reloads(
        [&](const std::optional<std::string>& kind) { heard.push_back("reload " + kind.value_or("all")); });
    std::vector<std::unique_ptr<bus::Observation>> posts;
    // One observation per command; the lambda copies `command` so each records its own name.
    for (const std::string command : {"playpause", "next", "previous"})
        posts.push_back(bus::observe("com.zelvanedesigns.plyx.media." + command,
                                     [&heard, command] { heard.push_back("media " + command); }));
    ASSERT_TRUE(reloads.isListening());

    // Nothing stored: play/pause only posts.
    MediaCommandIntent("playpause").perform();
    // Delivery over the bus is asynchronous, so the loop is spun until the expected number of
    // events has arrived.
    ASSERT_TRUE(test::spinUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"media playpause"}));
    EXPECT_FALSE(MediaBridge::nowPlaying().has_value());

    const auto stored = track(100, 240, true, 30);
    MediaBridge::setNowPlaying(stored);
    heard.clear();
    // With a track stored, a skip command still leaves the store untouched and triggers no reload.
    MediaCommandIntent("next").perform();
    ASSERT_TRUE(test::spinUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"media next"}));
    EXPECT_EQ(MediaBridge::nowPlaying(), stored);

    heard.clear();
    MediaCommandIntent("playpause").perform();
    ASSERT_TRUE(test::spinUntil([&] { return heard.size() == 3; }));
    // Order matters: the two widget reloads must be heard before the play/pause notification.
    EXPECT_EQ(heard, (std::vector<std::string>{"reload plyx.nowplaying", "reload plyx.remote", "media playpause"}));
    EXPECT_EQ(MediaBridge::nowPlaying(), MediaCommandIntent::toggled(stored, kNow));
}

} // namespace
