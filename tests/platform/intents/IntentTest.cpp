/*
 * Tests how Configuration reads an intent's stored JSON against an IntentDescriptor. Empty text,
 * whitespace or an empty object all leave every parameter at its default. Configured values
 * replace those defaults. Each kind of bad input is refused with a one-line message naming the
 * problem. Configuration::edited checks only the values an edit changes, while
 * Configuration::checked holds every value it is given to all its rules.
 */
#include "platform/intents/Intent.h"

#include <gtest/gtest.h>

using namespace plyx::intents;

namespace {

// Built once as a function-local static and shared by every test here. Its four parameters cover
// an enumeration with two choices, an integer, a date and a string. The date, target, is the one
// whose last field is true, and it is the only one these tests let take null.
const IntentDescriptor& sampleIntent() {
    static const IntentDescriptor d{
        "SampleIntent",
        "Sample",
        {
            {"surface", "Background", ParameterKind::enumeration, "followApp",
             {{"followApp", "Follow app setting"}, {"solid", "Solid"}}, "Background", false},
            {"steps", "Steps", ParameterKind::integer, 1000, {}, "", false},
            {"target", "Target", ParameterKind::date, nullptr, {}, "", true},
            {"name", "Name", ParameterKind::string, "", {}, "", false},
        }};
    return d;
}

} // namespace

TEST(Configuration, UnconfiguredReadsEveryDefault) {
    // SCOPED_TRACE labels any failure with the input, so a failure shows which of the three
    // unconfigured forms caused it.
    for (const char* text : {"", "  \n", "{}"}) {
        SCOPED_TRACE(text);
        std::string error;
        auto c = Configuration::parse(sampleIntent(), text, &error);
        ASSERT_TRUE(c) << error;
        EXPECT_EQ(c->value("surface"), "followApp");
        EXPECT_EQ(c->value("steps"), 1000);
        EXPECT_TRUE(c->value("target").is_null());
        // values() holds only what the text set, so defaults read through value() never show up in
        // it.
        EXPECT_TRUE(c->values().empty());
    }
}

TEST(Configuration, ConfiguredValuesWinOverDefaults) {
    auto c = Configuration::parse(sampleIntent(), R"({"surface":"solid","steps":250.0,"target":null})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->value("surface"), "solid");
    // 250.0 is accepted for the integer parameter because it is whole, unlike 12.5 below, and it
    // is read back as a double.
    EXPECT_EQ(c->value("steps").get<double>(), 250.0);
    EXPECT_TRUE(c->value("target").is_null());
    // Reading a key the descriptor does not know yields null rather than failing.
    EXPECT_TRUE(c->value("no such key").is_null());
}

TEST(Configuration, RejectsWhatTheIntentCannotHoldWithAMessageNamingIt) {
    struct Case {
        std::string text;
        const char* messagePart;
    };
    // Each case pairs a refused input with a fragment its error message must contain.
    const Case cases[] = {
        {"{", "not valid JSON"},
        // Refused before parsing: values this deep are copied by recursion.
        {R"({"name":)" + std::string(30000, '[') + std::string(30000, ']') + "}", "nested deeper than 48 levels"},
        {R"({"name":")" + std::string(70000, 'x') + R"("})", "longer than 65536 bytes"},
        {"[1]", "must be a JSON object"},
        {R"({"colour":"red"})", "unknown parameter \"colour\""},
        {R"({"surface":"Solid"})", "one of followApp, solid"},
        {R"({"surface":3})", "one of followApp, solid"},
        {R"({"steps":12.5})", "\"steps\" of SampleIntent needs an integer"},
        {R"({"steps":"12"})", "needs an integer"},
        // Whole numbers past the signed 64-bit range would wrap when read.
        {R"({"steps":9223372036854775808})", "needs an integer"},
        {R"({"steps":1e19})", "needs an integer"},
        {R"({"steps":-1e19})", "needs an integer"},
        {R"({"name":null})", "\"name\" of SampleIntent cannot be null"},
        {R"({"target":"tomorrow"})", "needs a date"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text.substr(0, 80));
        std::string error;
        // A null return with the error filled in is how parse signals refusal.
        EXPECT_FALSE(Configuration::parse(sampleIntent(), k.text, &error));
        EXPECT_NE(error.find(k.messagePart), std::string::npos) << error;
        // Messages must stay on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// An edit is checked on what it changes: a stored value that no longer means
// anything stays and blocks nothing, a changed one is held to what it needs,
// and every value is still held to its kind.
TEST(Configuration, AnEditChecksOnlyTheValuesItChanges) {
    // Only code carries a needs check, which accepts exactly two letters and otherwise returns a
    // message. Steps has no check beyond its kind.
    static const IntentDescriptor named = [] {
        ParameterDescriptor code{"code", "Code", ParameterKind::string, "AB"};
        code.needs = [](const Json& v) -> std::optional<std::string> {
            if (v.get<std::string>().size() == 2) return std::nullopt;
            return std::string("two letters");
        };
        ParameterDescriptor steps{"steps", "Steps", ParameterKind::integer, 1000};
        return IntentDescriptor{"NamedIntent", "Named", {code, steps}};
    }();
    struct Case {
        const char* why;
        Json stored, values;
        bool taken;
    };
    const Case cases[] = {
        {"a stored bad value left alone", {{"code", "ABC"}}, {{"code", "ABC"}, {"steps", 5}}, true},
        {"a stored bad value left out", {{"code", "ABC"}}, {{"steps", 5}}, true},
        {"a bad value given in place of a good one", {{"code", "AB"}}, {{"code", "ABC"}}, false},
        {"a bad value given in place of another bad one", {{"code", "ABCD"}}, {{"code", "ABC"}}, false},
        {"a bad value where none was stored", Json::object(), {{"code", "ABC"}}, false},
        {"a stored value of the wrong kind", {{"steps", "many"}}, {{"steps", "many"}}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        // edited compares the stored values with the new ones, so a bad value is refused only
        // where the edit brings it in. The last case shows that the kind is checked even on an
        // unchanged value.
        EXPECT_EQ(Configuration::edited(named, c.stored, c.values, &error).has_value(), c.taken) << c.why;
        if (!c.taken) {
            EXPECT_FALSE(error.empty()) << c.why;
        }
    }
    // A value refused by checked here was taken by edited in the first case, where it was already
    // stored.
    EXPECT_FALSE(Configuration::checked(named, {{"code", "ABC"}})) << "given whole, every value is checked";
}
