// Objects keep their members in the order they came, whether searched in
// order (a few members) or through their index (many): every change is
// checked against a plain model of the same members.
#include "platform/coding/Coding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plyx {
namespace {

using coding::Json;
using Model = std::vector<std::pair<std::string, int>>;

// The object holds exactly the model's members, in its order, each found by key.
void expectHolds(const Json& j, const Model& model) {
    ASSERT_EQ(j.size(), model.size());
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), model[i].first);
        EXPECT_EQ(*it, model[i].second);
    }
    for (const auto& [key, value] : model) {
        ASSERT_TRUE(j.contains(key)) << key;
        EXPECT_EQ(j.at(key), value) << key;
    }
    EXPECT_FALSE(j.contains("absent"));
}

TEST(OrderedObjects, MembersKeepTheirOrderThroughEveryChangeFewOrMany) {
    for (const int n : {3, 13, 40, 1000}) {
        SCOPED_TRACE(n);
        // Keys in an order no sort gives back.
        Model model;
        for (int i = 0; i < n; ++i) model.emplace_back("k" + std::to_string((i * 7919) % n), i);
        Json j = Json::object();
        for (const auto& [key, value] : model) j[key] = value;
        expectHolds(j, model);

        // Read back from text, and a key given twice keeps its first place
        // with the last value, as text read one member at a time would.
        std::string text = coding::write(j);
        text.insert(text.size() - 1, ",\"" + model.front().first + "\":-1");
        auto parsed = coding::parse(text);
        ASSERT_TRUE(parsed);
        Model twice = model;
        twice.front().second = -1;
        expectHolds(*parsed, twice);

        // Removing members from the front, the middle and the end.
        for (const std::size_t at : {std::size_t(0), model.size() / 2, model.size() - 1}) {
            if (at >= model.size()) continue;
            EXPECT_EQ(j.erase(model[at].first), 1u);
            model.erase(model.begin() + std::ptrdiff_t(at));
        }
        EXPECT_EQ(j.erase("absent"), 0u);
        expectHolds(j, model);

        // A copy is equal and independent; adding after removals appends.
        Json copy = j;
        EXPECT_EQ(copy, j);
        copy["added"] = 7;
        j.emplace("added", 8);
        j.emplace("added", 9); // already there: kept as it was
        model.emplace_back("added", 8);
        expectHolds(j, model);
        EXPECT_EQ(copy["added"], 7);
        EXPECT_NE(copy, j);
    }
}

} // namespace
} // namespace plyx
