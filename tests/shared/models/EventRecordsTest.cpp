// Reminders and calendar records: stored forms and samples.
#include "shared/models/CalendarSnapshot.h"
#include "shared/models/RemindersSnapshot.h"

#include "shared/storage/SharedStorage.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace plyx {
namespace {

TEST(RemindersSnapshot, StoredFormAndDecodeTable) {
    const ReminderItem noTime{"x-1", "Pay rent", std::nullopt, false, true};
    // With time set to nullopt the key is left out entirely rather than written as null, and the
    // other fields keep the order id, title, done, isUrgent.
    EXPECT_EQ(*coding::encode(noTime), R"({"id":"x-1","title":"Pay rent","done":false,"isUrgent":true})");
    // An empty nextUp and minutesToNext also drop out, so a snapshot with no upcoming item stores
    // only its items array.
    EXPECT_EQ(*coding::encode(RemindersSnapshot{{noTime}, std::nullopt, std::nullopt}),
              R"({"items":[{"id":"x-1","title":"Pay rent","done":false,"isUrgent":true}]})");
    // Decoding the encoded sample must give an equal value, so every field of the sample survives
    // a trip through storage.
    EXPECT_EQ(coding::decode<RemindersSnapshot>(*coding::encode(RemindersSnapshot::sample())), RemindersSnapshot::sample());

    // A complete item with its time present, spliced into the table rows below.
    const std::string item = R"({"id":"1","title":"t","time":"17:00","done":false,"isUrgent":false})";
    // Each row pairs a document with whether it decodes. Explicit nulls and unknown keys such as
    // stale are accepted. A missing done, a numeric id in the second item, a fractional
    // minutesToNext or a missing items array fails the whole snapshot.
    const std::pair<std::string, bool> cases[] = {
        {R"({"items":[)" + item + "]}", true},
        {R"({"items":[],"nextUp":null,"minutesToNext":null,"stale":true})", true},
        {R"({"items":[],"nextUp":)" + item + R"(,"minutesToNext":28})", true},
        {R"({"items":[{"id":"1","title":"t","isUrgent":false}]})", false},  // no "done"
        {R"({"items":[)" + item + R"(,{"id":2,"title":"t","done":false,"isUrgent":false}]})", false},
        {R"({"items":[],"minutesToNext":28.5})", false},
        {R"({"nextUp":)" + item + "}", false},
        {"not json", false},
    };
    // The document is streamed into the failure message so a failing row can be identified.
    for (const auto& [json, ok] : cases) EXPECT_EQ(coding::decode<RemindersSnapshot>(json).has_value(), ok) << json;

    // Order matters.
    auto reversed = RemindersSnapshot::sample();
    // Equality compares items in sequence, so swapping the first two samples gives a different
    // snapshot.
    std::swap(reversed.items[0], reversed.items[1]);
    EXPECT_NE(reversed, RemindersSnapshot::sample());

    // Stored and read back under its key.
    test::FreshStorage storage;
    // FreshStorage gives this test an empty store. Writing under the reminders key and reading
    // back through the generic reader must return the same sample.
    ASSERT_TRUE(SharedStorage::write(StorageKeys::remindersSnapshot, RemindersSnapshot::sample()));
    EXPECT_EQ(SharedStorage::read<RemindersSnapshot>(StorageKeys::remindersSnapshot), RemindersSnapshot::sample());
}

TEST(RemindersSnapshot, Samples) {
    const auto& items = ReminderItem::samples();
    ASSERT_EQ(items.size(), 5u);
    const std::vector<ReminderItem> known{
        {"1", "Morning run 5K", std::nullopt, true, false},
        {"2", "Ship widget beta build", std::nullopt, true, false},
        {"4", "Water the monstera", "18:30", false, true},
        {"5", "Review Flathub copy", "21:00", false, false},
    };
    EXPECT_EQ(items[0], known[0]);
    EXPECT_EQ(items[1], known[1]);
    EXPECT_EQ(items[3], known[2]);
    EXPECT_EQ(items[4], known[3]);
    // The third item is checked piece by piece: its id, a 23-character title, a 17:00 time and
    // both flags false.
    EXPECT_EQ(items[2].id, "3");
    EXPECT_EQ(items[2].title.size(), 23u);
    EXPECT_EQ(items[2].time, "17:00");
    EXPECT_FALSE(items[2].done || items[2].isUrgent);

    // The sample snapshot lists all five items in order and points nextUp at the third, 28 minutes
    // away.
    const auto& s = RemindersSnapshot::sample();
    EXPECT_EQ(s.items, items);
    EXPECT_EQ(s.nextUp, items[2]);
    EXPECT_EQ(s.minutesToNext, 28);
}

TEST(CalendarSnapshot, StoredFormAndSamples) {
    // A dayProgress of 0 or 1 is written as a bare integer with no fractional part and decodes
    // back to an equal snapshot.
    EXPECT_EQ(*coding::encode(CalendarSnapshot{{}, 0}), R"({"events":[],"dayProgress":0})");
    EXPECT_EQ(*coding::encode(CalendarSnapshot{{}, 1}), R"({"events":[],"dayProgress":1})");
    EXPECT_EQ(coding::decode<CalendarSnapshot>(R"({"events":[],"dayProgress":1})"), (CalendarSnapshot{{}, 1}));
    const auto& sample = CalendarSnapshot::sample();
    EXPECT_EQ(coding::decode<CalendarSnapshot>(*coding::encode(sample)), sample);

    // A missing end or detail, explicit nulls and unknown keys such as x all decode. A missing
    // isNext, a numeric end such as 1430, a dayProgress given as a percentage string, or no
    // dayProgress at all fails.
    const std::pair<std::string, bool> cases[] = {
        {R"({"events":[{"id":"1","start":"09:30","title":"t","isPast":true,"isNext":false}],"dayProgress":0.5})", true},
        {R"({"events":[{"id":"1","start":"09:30","end":null,"title":"t","detail":null,"isPast":true,"isNext":false,"x":0}],"dayProgress":0.5})", true},
        {R"({"events":[{"id":"1","start":"09:30","title":"t","isPast":true}],"dayProgress":0.5})", false},
        {R"({"events":[{"id":"1","start":"09:30","end":1430,"title":"t","isPast":true,"isNext":false}],"dayProgress":0.5})", false},
        {R"({"events":[],"dayProgress":"68%"})", false},
        {R"({"events":[]})", false},
    };
    for (const auto& [json, ok] : cases) EXPECT_EQ(coding::decode<CalendarSnapshot>(json).has_value(), ok) << json;

    const auto& e = EventItem::samples();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], (EventItem{"1", "09:30", std::nullopt, "Standup \u00B7 widgets team", "Done", true, false}));
    EXPECT_EQ(e[1], (EventItem{"2", "14:00", "14:45", "Design review \u00B7 Plyx 1.2", "Studio B \u00B7 45 min", false, false}));
    // The third event is compared as a tuple of every field except title, whose length alone, 24,
    // is pinned below.
    EXPECT_EQ((std::tuple{e[2].id, e[2].start, e[2].end, e[2].detail, e[2].isPast, e[2].isNext}),
              (std::tuple{std::string("3"), std::string("17:00"), std::optional<std::string>("17:30"),
                          std::optional<std::string>("Video call \u00B7 30 min"), false, true}));
    EXPECT_EQ(e[2].title.size(), 24u);
    // The sample snapshot carries exactly these three events and a dayProgress of 0.68.
    EXPECT_EQ(sample.events, e);
    EXPECT_EQ(sample.dayProgress, 0.68);
}

} // namespace
} // namespace plyx
