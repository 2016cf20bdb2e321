/*
 * Tests that MediaBridge keeps a now-playing snapshot and an inbox snapshot as JSON records under
 * fixed storage keys, starting each test from fresh storage. Writing nullopt deletes the key
 * instead of storing an empty record. A stored record that is missing a field or is not an object
 * reads back as none, and the bytes stay in storage untouched. Very long play times read back as
 * written, while impossible seconds read back held within range.
 */
#include "shared/stores/MediaBridge.h"

#include "shared/storage/SharedStorage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace plyx {
namespace {

TEST(MediaBridge, NowPlayingRoundTripAndRemoval) {
    test::FreshStorage storage;
    // Fetches the suite again at each check, so every assertion reads the storage as it is at that
    // moment.
    auto suite = [] { return SharedStorage::suite(); };
    EXPECT_FALSE(MediaBridge::nowPlaying());
    MediaBridge::setNowPlaying(std::nullopt); // absent stays absent
    EXPECT_FALSE(suite().contains(StorageKeys::nowPlaying));

    // The fields are title, artist, position 61, duration 245, playing, and the update date; the
    // half second in the date survives into the JSON below.
    const NowPlayingSnapshot track{"Harbour Lights", "The Tides", 61, 245, true, Date{800000000.5}};
    MediaBridge::setNowPlaying(track);
    EXPECT_EQ(MediaBridge::nowPlaying(), track);
    EXPECT_EQ(suite().data(StorageKeys::nowPlaying),
              R"({"title":"Harbour Lights","artist":"The Tides","positionSeconds":61,"durationSeconds":245,)"
              R"("isPlaying":true,"updated":800000000.5})");

    MediaBridge::setNowPlaying(std::nullopt);
    EXPECT_FALSE(MediaBridge::nowPlaying());
    EXPECT_FALSE(suite().contains(StorageKeys::nowPlaying)); // gone, not an empty record

    // A record without "isPlaying" reads as none and stays until the next write.
    const std::string partial = R"({"title":"A","artist":"B","positionSeconds":1,"durationSeconds":2,"updated":3})";
    suite().setData(StorageKeys::nowPlaying, partial);
    EXPECT_FALSE(MediaBridge::nowPlaying());
    EXPECT_EQ(suite().data(StorageKeys::nowPlaying), partial);
}

// Audiobooks run for tens of hours: their time reads back as written. Only
// values no track has are held, so no sum over them overflows.
TEST(MediaBridge, LongTracksReadBackAsWrittenAndDamageIsHeld) {
    test::FreshStorage storage;
    // This is 104461 seconds into a 108000 second book, well past a day, and it still reads back
    // unchanged.
    const NowPlayingSnapshot book{"Chapter 40", "Reader", 29 * 3600 + 61, 30 * 3600, true, Date{800000000}};
    MediaBridge::setNowPlaying(book);
    EXPECT_EQ(MediaBridge::nowPlaying(), book);

    NowPlayingSnapshot damaged = book;
    // The largest int64 and a negative duration are values no track has; they read back as
    // kLongestSeconds and 0.
    damaged.positionSeconds = std::numeric_limits<std::int64_t>::max();
    damaged.durationSeconds = -5;
    MediaBridge::setNowPlaying(damaged);
    const auto read = MediaBridge::nowPlaying();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->positionSeconds, NowPlayingSnapshot::kLongestSeconds);
    EXPECT_EQ(read->durationSeconds, 0);
}

TEST(MediaBridge, InboxRoundTripAndRemoval) {
    test::FreshStorage storage;
    const InboxSnapshot withPreview{3, "Ada: Final review", Date{100}, true, Date{220}};
    const InboxSnapshot notReadable{0, std::nullopt, std::nullopt, false, Date{300}};
    // Each write replaces the last one, so the record checked below is the second snapshot, and
    // its absent preview fields are left out of the JSON.
    for (const auto& inbox : {withPreview, notReadable}) {
        MediaBridge::setInbox(inbox);
        EXPECT_EQ(MediaBridge::inbox(), inbox);
    }
    EXPECT_EQ(SharedStorage::suite().data(StorageKeys::inbox), R"({"unread":0,"connected":false,"updated":300})");
    MediaBridge::setInbox(std::nullopt);
    EXPECT_FALSE(MediaBridge::inbox());
    EXPECT_FALSE(SharedStorage::suite().contains(StorageKeys::inbox));
    // Valid JSON that is an array, not an object, reads as none.
    SharedStorage::suite().setData(StorageKeys::inbox, "[]");
    EXPECT_FALSE(MediaBridge::inbox());
}

} // namespace
} // namespace plyx
