// The music player over MPRIS, against fake players on the test's private
// session bus: which player is followed, what is read of it, the commands,
// the change events, and the two forms the listener reads.
#include "platform/media/MprisPlayer.h"
#include "platform/media/PlayerForms.h"

#include "tests/support/bus/PrivateBus.h"
#include "tests/support/media/FakeMprisPlayer.h"

#include <gtest/gtest.h>

namespace plyx {
namespace {

using media::PlaybackState;
using Track = test::FakeMprisPlayer::Track;

// Every test is skipped when the private bus has no address, meaning dbus-daemon could not be
// started.
class Mpris : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::privateBusAddress().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
        test::coreApp();
    }
    // The fake registers on the private bus under the given id. The caller owns it through the
    // returned pointer, so it stays on the bus for as long as the test holds it.
    std::unique_ptr<test::FakeMprisPlayer> player(const QString& id, Track t) {
        auto p = std::make_unique<test::FakeMprisPlayer>(QString::fromStdString(test::privateBusAddress()), id, t);
        EXPECT_TRUE(p->isOnBus());
        return p;
    }
};

// With no fake on the bus, every read is empty, the command reports failure and no player name is
// followed.
TEST_F(Mpris, NoPlayerRunsNothingIsReadAndCommandsFail) {
    media::MprisPlayer mpris;
    EXPECT_FALSE(mpris.isRunning());
    EXPECT_EQ(mpris.status(), std::nullopt);
    EXPECT_EQ(mpris.position(), std::nullopt);
    EXPECT_FALSE(mpris.playPause());
    EXPECT_EQ(mpris.followedPlayer(), "");
}

TEST_F(Mpris, ReadsStatePositionLengthTitleAndArtists) {
    // Times are given in microseconds: 83'500'000 becomes 83.5 seconds and 245'900'000 becomes
    // 245.9 seconds. The artist list {"A", "B"} is read as "A, B".
    auto fake = player("reader", {"Paused", 83'500'000, 245'900'000, "Song", QStringList{"A", "B"}});
    media::MprisPlayer mpris;
    EXPECT_TRUE(mpris.isRunning());
    const auto s = mpris.status();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->state, PlaybackState::Paused);
    EXPECT_DOUBLE_EQ(s->positionSeconds, 83.5);
    EXPECT_DOUBLE_EQ(s->durationSeconds, 245.9);
    EXPECT_EQ(s->title, "Song");
    EXPECT_EQ(s->artist, "A, B");
    EXPECT_DOUBLE_EQ(mpris.position().value_or(-1), 83.5);

    // A stream without a length and a track without an artist.
    fake->setTrack({"Playing", 5'000'000, std::nullopt, "Radio", std::nullopt});
    // A missing length reads as 0 seconds and missing artists read as an empty string.
    const auto stream = mpris.status();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->state, PlaybackState::Playing);
    EXPECT_EQ(stream->durationSeconds, 0);
    EXPECT_EQ(stream->artist, "");
}

TEST_F(Mpris, FollowsThePlayingPlayerThenTheOneThatPlayedLastElseTheFirst) {
    auto a = player("aaa", {"Paused", 0, 1, "A", {}});
    auto b = player("bbb", {"Stopped", 0, 1, "B", {}});
    media::MprisPlayer mpris;
    // The followed name is the MPRIS bus prefix followed by the fake's id.
    EXPECT_EQ(mpris.followedPlayer(), "org.mpris.MediaPlayer2.aaa");  // none ever played: the first

    b->setTrack({"Playing", 0, 1, "B", {}});
    EXPECT_EQ(mpris.followedPlayer(), "org.mpris.MediaPlayer2.bbb");  // the one playing

    b->setTrack({"Paused", 0, 1, "B", {}});
    // Once paused, bbb stays followed because it played most recently, even though aaa came first.
    EXPECT_EQ(mpris.followedPlayer(), "org.mpris.MediaPlayer2.bbb");  // played last, though not first
    EXPECT_EQ(mpris.status()->title, "B");

    b->quit();
    // The quit reaches MprisPlayer only through the bus, so the test spins until the followed
    // player falls back to aaa.
    ASSERT_TRUE(test::spinUntil([&] { return mpris.followedPlayer() == "org.mpris.MediaPlayer2.aaa"; }));
}

TEST_F(Mpris, CommandsReachTheFollowedPlayer) {
    auto fake = player("commands", {"Playing", 0, 1, "T", {}});
    media::MprisPlayer mpris;
    EXPECT_TRUE(mpris.playPause());
    EXPECT_TRUE(mpris.next());
    EXPECT_TRUE(mpris.next());
    EXPECT_TRUE(mpris.previous());
    // The fake counts calls per method name, which shows that each command reached it exactly
    // once.
    EXPECT_EQ(fake->calls("PlayPause"), 1);
    EXPECT_EQ(fake->calls("Next"), 2);
    EXPECT_EQ(fake->calls("Previous"), 1);
}

TEST_F(Mpris, ChangesSeeksStartsAndQuitsAreSignalled) {
    media::MprisPlayer mpris;
    int changes = 0;
    // The connection is made before the fake exists, so the player appearing on the bus is itself
    // counted as a change.
    QObject::connect(&mpris, &media::MusicPlayer::changed, [&] { ++changes; });
    auto fake = player("signals", {"Playing", 0, 1, "T", {}});
    ASSERT_TRUE(test::spinUntil([&] { return changes >= 1; }));  // started

    const int before = changes;
    fake->announce();
    ASSERT_TRUE(test::spinUntil([&] { return changes > before; }));

    const int beforeSeek = changes;
    // 200'000'000 microseconds is a seek to 200 seconds.
    fake->seek(200'000'000);
    ASSERT_TRUE(test::spinUntil([&] { return changes > beforeSeek; }));

    const int beforeQuit = changes;
    fake->quit();
    ASSERT_TRUE(test::spinUntil([&] { return changes > beforeQuit; }));
    // After the only player quits, nothing is left running.
    EXPECT_FALSE(mpris.isRunning());
}

TEST(PlayerForms, ReplyAndPlayerInfoCarryTheReading) {
    const media::PlayerStatus playing{PlaybackState::Playing, 83.5, 245, "T", ""};
    // The reply joins state, position, length, title and artist with the 0x1f unit separator,
    // printing 245 with no fraction. An empty artist leaves a trailing separator. A stopped player
    // sends its state alone.
    EXPECT_EQ(media::scriptReply(playing), std::string("playing\x1f" "83.5\x1f" "245\x1fT\x1f"));
    EXPECT_EQ(media::scriptReply({PlaybackState::Stopped, 1, 2, "T", "A"}), "stopped");
    EXPECT_EQ(media::scriptReply({PlaybackState::Paused, 0, 0, "T", "A"}), std::string("paused\x1f" "0\x1f" "0\x1fT\x1f" "A"));

    const QVariantMap info = media::playerInfo(media::PlayerStatus{PlaybackState::Paused, 1, 245.9, "T", "A"});
    EXPECT_EQ(info.value("Player State").toString(), "Paused");
    // Total Time is in milliseconds: 245.9 seconds becomes 245900.
    EXPECT_EQ(info.value("Total Time").toLongLong(), 245900);
    EXPECT_EQ(info.value("Name").toString(), "T");
    EXPECT_EQ(info.value("Artist").toString(), "A");
    // A stream has no total time; no player gives no state at all.
    EXPECT_FALSE(media::playerInfo(media::PlayerStatus{PlaybackState::Playing, 1, 0, "R", ""}).contains("Total Time"));
    EXPECT_TRUE(media::playerInfo(std::nullopt).isEmpty());
}

} // namespace
} // namespace plyx
