/*
 * Tests the countdown, stock and watchlist configuration intents. Each declares a descriptor whose
 * parameters feed intents::Configuration, through parse from JSON text or checked from a Json
 * object. The resulting configuration is turned into the intent by its static from(). Coverage
 * spans parameter order, titles and defaults, and the rule that values of the wrong JSON kind are
 * refused. It also covers how watchlist symbols are normalised and how a ticker symbol is
 * validated but kept exactly as typed.
 */
#include "shared/intents/CountdownConfigIntent.h"
#include "shared/intents/StockConfigIntent.h"
#include "shared/intents/WatchlistConfigIntent.h"

#include <gtest/gtest.h>

using namespace plyx;

namespace {

// Key, title and default of every parameter, in sheet order.
std::vector<std::tuple<std::string, std::string, std::string>> parameters(const intents::IntentDescriptor& d) {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    // Defaults are dumped as JSON, so string defaults appear with their quotes and an absent
    // default reads "null".
    for (const auto& p : d.parameters) out.emplace_back(p.key, p.title, p.defaultValue.dump());
    return out;
}

// Parses `json` against the intent's own descriptor and builds the intent from the result; empty
// text yields every default.
template <class Intent> Intent configured(const std::string& json) {
    std::string error;
    auto config = intents::Configuration::parse(Intent::descriptor(), json, &error);
    EXPECT_TRUE(config) << error;
    return Intent::from(*config);
}

} // namespace

TEST(ConfigIntents, DeclareTheirParametersInSheetOrderWithDefaults) {
    using P = std::vector<std::tuple<std::string, std::string, std::string>>;
    EXPECT_EQ(CountdownConfigIntent::descriptor().title, "Countdown Options");
    EXPECT_EQ(parameters(CountdownConfigIntent::descriptor()),
              (P{{"name", "Title", "\"Launch\""}, {"target", "Date", "null"}, {"surface", "Background", "\"followApp\""}}));
    // The date target is the only optional parameter, which is why its default dumps as null.
    EXPECT_TRUE(CountdownConfigIntent::descriptor().parameters[1].optional);
    EXPECT_EQ(CountdownConfigIntent::descriptor().parameters[1].kind, intents::ParameterKind::date);
    EXPECT_EQ(StockConfigIntent::descriptor().title, "Ticker Options");
    EXPECT_EQ(parameters(StockConfigIntent::descriptor()),
              (P{{"symbol", "Symbol", "\"AAPL\""}, {"surface", "Background", "\"followApp\""}}));
    EXPECT_EQ(WatchlistConfigIntent::descriptor().title, "Watchlist Options");
    EXPECT_EQ(parameters(WatchlistConfigIntent::descriptor()),
              (P{{"symbol1", "Symbol 1", "\"AAPL\""},
                 {"symbol2", "Symbol 2", "\"MSFT\""},
                 {"symbol3", "Symbol 3", "\"NVDA\""},
                 {"surface", "Background", "\"followApp\""}}));
}

TEST(ConfigIntents, NewWidgetsHoldTheDefaultsAndConfiguredOnesTheirValues) {
    // An empty configuration string gives a new widget's state: every field holds its declared
    // default.
    const auto countdown = configured<CountdownConfigIntent>("");
    EXPECT_EQ(countdown.name, "Launch");
    EXPECT_FALSE(countdown.target);
    EXPECT_EQ(countdown.surface, SurfaceOption::followApp);
    EXPECT_EQ(configured<StockConfigIntent>("").symbol, "AAPL");
    EXPECT_EQ(configured<WatchlistConfigIntent>("").symbols(), (std::vector<std::string>{"AAPL", "MSFT", "NVDA"}));
    EXPECT_EQ(configured<WatchlistConfigIntent>("").surface, SurfaceOption::followApp);

    const auto set = configured<CountdownConfigIntent>(R"({"name":"Trip","target":820454400.5,"surface":"glass"})");
    EXPECT_EQ(set.name, "Trip");
    // The fractional seconds of the target date pass through unchanged.
    EXPECT_EQ(set.target, Date{820454400.5});
    EXPECT_EQ(set.surface, SurfaceOption::glass);
    // A target cleared again is none; the ticker's symbol is handed on as typed.
    EXPECT_FALSE(configured<CountdownConfigIntent>(R"({"target":null})").target);
    // No trimming or upper-casing happens here; normalisation belongs to the watchlist's symbols()
    // only.
    EXPECT_EQ(configured<StockConfigIntent>(R"({"symbol":" msft "})").symbol, " msft ");
    // A value of the wrong kind never makes it into an intent.
    EXPECT_FALSE(intents::Configuration::parse(CountdownConfigIntent::descriptor(), R"({"target":"tomorrow"})"));
    EXPECT_FALSE(intents::Configuration::parse(WatchlistConfigIntent::descriptor(), R"({"symbol1":7})"));
}

// symbols() trims blanks, including no-break and em spaces, upper-cases with full case mapping (ß
// becomes SS), and keeps the symbols in slot order.
TEST(WatchlistConfigIntent, SymbolsAreTrimmedUpperCasedAndEmptyOnesDropped) {
    const struct {
        const char *s1, *s2, *s3;
        std::vector<std::string> symbols;
    } cases[] = {
        {"  msft ", "", "nvda", {"MSFT", "NVDA"}},
        {"aapl", "aapl", "AAPL", {"AAPL", "AAPL", "AAPL"}}, // repeats are kept
        {" ", "\t", "", {}},
        {"\tbrk.b\u00a0", "\u2003tsla", "a b", {"BRK.B", "TSLA", "A B"}},
        {"x\n", "stra\u00dfe", "", {"X\n", "STRASSE"}}, // line breaks are not blanks
    };
    for (const auto& c : cases) {
        WatchlistConfigIntent intent;
        intent.symbol1 = c.s1;
        intent.symbol2 = c.s2;
        intent.symbol3 = c.s3;
        EXPECT_EQ(intent.symbols(), c.symbols) << c.s1 << "|" << c.s2 << "|" << c.s3;
    }
}

// A typed symbol is checked as it will be fetched: padding of spaces and tabs
// goes first, so it refuses nothing; what is left must still be a symbol on
// one line. The value itself is kept as typed.
TEST(StockConfigIntent, SymbolsAreCheckedAsTheyWillBeFetched) {
    // A symbol exactly at the length limit is accepted even with padding around it, while one
    // character more is refused. This shows the limit is counted after trimming.
    const std::string longest(StockConfigIntent::kMaxSymbolLength, 'A');
    const struct {
        std::string symbol;
        bool taken;
    } cases[] = {
        {"msft\t", true},
        {"\tbrk-b \u00a0", true},
        {"\t\t", true}, // blank: the widget shows its placeholder
        {" " + longest + "\t\t", true},
        {longest + "A", false},
        {"ms\tft", false},
        {"msft\n", false}, // a line break is not padding
        {"\x7f" "msft", false},
    };
    for (const auto& c : cases) {
        // checked takes an already-built Json object rather than text, and explains any refusal
        // through `error`.
        const intents::Json values{{"symbol", c.symbol}};
        std::string error;
        const auto ticker = intents::Configuration::checked(StockConfigIntent::descriptor(), values, &error);
        EXPECT_EQ(ticker.has_value(), c.taken) << c.symbol << ": " << error;
        if (ticker) {
            EXPECT_EQ(StockConfigIntent::from(*ticker).symbol, c.symbol);
        }
        // The watchlist's symbol slots obey the same acceptance rule as the ticker's single
        // symbol.
        const intents::Json watched{{"symbol2", c.symbol}};
        EXPECT_EQ(intents::Configuration::checked(WatchlistConfigIntent::descriptor(), watched).has_value(), c.taken)
            << c.symbol;
    }
}
