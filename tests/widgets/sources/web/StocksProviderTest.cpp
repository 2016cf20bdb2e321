/*
 * Drives the stock provider against a local HTTP server, with a fake clock and New York as the
 * current zone, and checks how a chart answer becomes a snapshot and how the shared cache is used.
 * Helpers build chart bodies from a Chart description, so each test states only the price,
 * previous close, closes and bar times it varies. snapshot normalises the symbol and serves a
 * fresh cached entry; otherwise it fetches and stores, and on any failure it falls back to
 * whatever entry is stored then. fetch is the raw path and throws typed errors. The cases pin down
 * sampling to eight points, hour labels, the change percentage and the range checks on prices.
 */
#include "platform/coding/Coding.h"
#include "platform/net/Http.h"
#include "shared/storage/SharedStorage.h"
#include "shared/storage/StockSymbol.h"
#include "tests/support/http/WebSourcesTest.h"
#include "widgets/sources/web/StocksProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sp = plyx::StocksProvider;
using plyx::Date;
using plyx::StockSnapshot;
using plyx::test::HttpServer;
using plyx::test::FakeClock;
using Json = plyx::coding::Json;

namespace {

// kNow is 19800 s (5.5 h) after kOpen, so it reads as 15:00 in New York, the zone the fixture
// sets.
const Date kNow = Date::fromUnix(1778180400); // 2026-05-07T19:00:00Z
constexpr std::int64_t kOpen = 1778160600;    // 9:30 in New York that day
// The fixture answers chart.json on this path; " aapl " and "AAPL" both reach it because the
// symbol is trimmed and upper-cased first.
const std::string kAaplPath = "/v8/finance/chart/AAPL";

// Describes one chart answer. An empty optional leaves that member out of the JSON, which is how
// missing meta values and null closes are tested. The defaults give a 10% change (110 against
// 100).
struct Chart {
    std::optional<double> price = 110;
    std::optional<double> previousClose = 100;
    std::vector<std::optional<double>> closes;
    std::optional<std::vector<std::int64_t>> timestamps; ///< default: one per close, 30 min apart
};

// Positional builder: a case overrides only as many trailing fields as it needs, e.g. chart({1.0},
// 110, 0) keeps the default bar times.
Chart chart(std::vector<std::optional<double>> closes, std::optional<double> price = 110,
            std::optional<double> previousClose = 100,
            std::optional<std::vector<std::int64_t>> timestamps = std::nullopt) {
    Chart c;
    c.price = price;
    c.previousClose = previousClose;
    c.closes = std::move(closes);
    c.timestamps = std::move(timestamps);
    return c;
}

// Serialises a Chart in the shape the provider reads: chart.result[0] with meta,
// indicators.quote[0].close and timestamp, plus chart.error set to null. A missing close becomes
// JSON null, so it keeps its index among the bars.
std::string body(const Chart& c) {
    Json meta = Json::object();
    if (c.price) meta["regularMarketPrice"] = *c.price;
    if (c.previousClose) meta["chartPreviousClose"] = *c.previousClose;
    Json closes = Json::array();
    for (const auto& v : c.closes) closes.push_back(v ? Json(*v) : Json(nullptr));
    Json result = {{"meta", meta}, {"indicators", {{"quote", Json::array({Json{{"close", closes}}})}}}};
    if (c.timestamps) {
        result["timestamp"] = *c.timestamps;
    } else {
        Json ts = Json::array();
        // Bar i starts 30·i minutes after 9:30 New York, so bars 0 to 3 start at 9:30, 10:00,
        // 10:30 and 11:00.
        for (size_t i = 0; i < c.closes.size(); ++i) ts.push_back(kOpen + 1800 * static_cast<std::int64_t>(i));
        result["timestamp"] = ts;
    }
    return Json{{"chart", {{"result", Json::array({result})}, {"error", nullptr}}}}.dump();
}

std::vector<std::optional<double>> closesUpTo(int n) {
    std::vector<std::optional<double>> out;
    // Close i has the value i, so a sampled value names the bar it came from: a result of {0, 2,
    // 4, ...} shows that every second bar was taken.
    for (int i = 0; i < n; ++i) out.emplace_back(i);
    return out;
}

std::vector<double> valuesOf(const StockSnapshot& s) {
    std::vector<double> out;
    for (const auto& p : s.points) out.push_back(p.value);
    return out;
}
std::vector<std::string> labelsOf(const StockSnapshot& s) {
    std::vector<std::string> out;
    // An unlabelled point prints as "-", so a label list reads like the axis under the chart.
    for (const auto& p : s.points) out.push_back(p.label.value_or("-"));
    return out;
}

// Price 42 and change -1 differ from every fetched answer (110, 10%), so a test can tell a cache
// hit from a fetch.
StockSnapshot cachedEntry(const std::string& symbol, Date updated) {
    StockSnapshot s;
    s.symbol = symbol;
    s.price = 42;
    s.changePercent = -1;
    s.points = {{1, "10AM"}, {2, std::nullopt}};
    s.updated = updated;
    return s;
}

// A stored entry cut open before its last "}", to take one more member.
std::string cachedEntryText() {
    auto text = *plyx::coding::encode(cachedEntry("AAPL", kNow - 4000));
    // Drops the closing brace. The caller appends a value and the brace again, giving the valid
    // entry plus one extra member.
    text.pop_back();
    return text + R"(,"extra":)";
}

class StocksProviderTest : public plyx::test::WebSourcesTest {
protected:
    StocksProviderTest() {
        // Hour labels are read in the current zone: New York makes kOpen read as 9:30, labelled
        // 9AM. The destructor restores UTC so later tests see the usual zone.
        plyx::time::setCurrentZone("America/New_York");
        server.answer(kAaplPath, HttpServer::Answer::text(fixture("chart.json")));
    }
    ~StocksProviderTest() override { plyx::time::setCurrentZone("UTC"); }

    static std::optional<StockSnapshot> stored(const std::string& symbol) {
        return plyx::SharedStorage::read<StockSnapshot>(plyx::StorageKeys::stockCacheKey(symbol));
    }
    static void putCache(const StockSnapshot& s) {
        ASSERT_TRUE(plyx::SharedStorage::write(plyx::StorageKeys::stockCacheKey(s.symbol), s));
    }
    // Goes through fetch rather than snapshot, so no cache is read or written and a failure throws
    // instead of falling back.
    StockSnapshot fetchBody(const Chart& c) {
        server.answer("/v8/finance/chart/T", HttpServer::Answer::text(body(c)));
        return sp::fetch("T");
    }

    // Every age check (the 900-second freshness, future-dated entries) is measured against this
    // clock; advance moves it.
    FakeClock clock{kNow};
};

} // namespace

TEST_F(StocksProviderTest, FetchesNormalisedSymbolAndCachesUnderIt) {
    const auto s = sp::snapshot(" aapl ");
    ASSERT_TRUE(s);
    const auto req = server.lastRequest();
    EXPECT_EQ(req.path, kAaplPath);
    // One trading day of 30-minute bars, without pre- and post-market trading.
    EXPECT_EQ(req.query, "range=1d&interval=30m&includePrePost=false");
    EXPECT_EQ(req.headers.at("user-agent"), "Mozilla/5.0");

    EXPECT_EQ(s->symbol, "AAPL");
    EXPECT_EQ(s->price, 110);
    // (110 − 100) / 100 × 100 = 10, from the fixture's price and previous close.
    EXPECT_DOUBLE_EQ(s->changePercent, 10);
    EXPECT_EQ(s->updated, kNow);
    // The fixture's third bar has no close: it goes with its own time stamp,
    // so the labels still name the hours of the bars they stand under.
    EXPECT_EQ(valuesOf(*s), (std::vector<double>{100.5, 101.2, 102.0, 101.7, 103.1, 104.4, 103.9, 105.0}));
    // Only every second point carries a label, and each label names the hour of its own bar.
    EXPECT_EQ(labelsOf(*s), (std::vector<std::string>{"9AM", "-", "11AM", "-", "12PM", "-", "1PM", "-"}));
    EXPECT_EQ(stored("AAPL"), s);

    // Stored before returning: the next call is served from the cache.
    EXPECT_EQ(sp::snapshot("AAPL"), s);
    // One request for two snapshots: the stored entry was fresh (age 0 on the fake clock).
    EXPECT_EQ(server.requestCount(), 1u);
}

// The symbol is trimmed, upper-cased, then percent-encoded as a single path segment. '/', '?', '^'
// and spaces are escaped, and a segment made only of dots is escaped whole so it cannot step up a
// level; dots inside a longer segment stay as they are.
TEST_F(StocksProviderTest, SymbolIsEscapedAsOnePathSegment) {
    const struct {
        const char* symbol;
        const char* path;
    } cases[] = {
        {"brk/b", "/v8/finance/chart/BRK%2FB"},
        {"..", "/v8/finance/chart/%2E%2E"},
        {"../../x?y", "/v8/finance/chart/..%2F..%2FX%3FY"},
        {"^gspc", "/v8/finance/chart/%5EGSPC"},
        {"a b", "/v8/finance/chart/A%20B"},
    };
    for (const auto& c : cases) {
        server.answer(c.path, HttpServer::Answer::text(fixture("chart.json")));
        const auto s = sp::snapshot(c.symbol);
        EXPECT_EQ(server.lastRequest().path, c.path) << c.symbol;
        ASSERT_TRUE(s) << c.symbol;
        // Both the snapshot and its cache key use the normalised form, e.g. BRK/B, not the escaped
        // path.
        EXPECT_EQ(s->symbol, plyx::normalisedStockSymbol(c.symbol));
        EXPECT_TRUE(stored(plyx::normalisedStockSymbol(c.symbol))) << c.symbol;
    }
}

// The expectations fit taking every k-th close, with k = n / 8 rounded down and at least 1, then
// keeping at most eight: 13 closes give the first eight, 16 give every second, 48 give every
// sixth.
TEST_F(StocksProviderTest, ChartPointsSampleAtMostEight) {
    const struct {
        int closes;
        std::vector<double> values;
        std::vector<std::string> labels;
    } cases[] = {
        {5, {0, 1, 2, 3, 4}, {"9AM", "-", "10AM", "-", "11AM"}},
        {13, {0, 1, 2, 3, 4, 5, 6, 7}, {"9AM", "-", "10AM", "-", "11AM", "-", "12PM", "-"}},
        {16, {0, 2, 4, 6, 8, 10, 12, 14}, {"9AM", "-", "11AM", "-", "1PM", "-", "3PM", "-"}},
        {48, {0, 6, 12, 18, 24, 30, 36, 42}, {"9AM", "-", "3PM", "-", "9PM", "-", "3AM", "-"}},
        {0, {}, {}},
    };
    // A point's label comes from its own bar. With 16 closes, point 2 is bar 4 (9:30 + 2 h), so
    // 11AM; with 48, it is bar 12 (15:30), so 3PM. No closes give no points.
    for (const auto& c : cases) {
        const auto s = fetchBody(chart(closesUpTo(c.closes)));
        EXPECT_EQ(valuesOf(s), c.values) << c.closes;
        EXPECT_EQ(labelsOf(s), c.labels) << c.closes;
    }
}

TEST_F(StocksProviderTest, NullClosesGoWithTheirTimestamps) {
    // Bar 1 has no close: its point is dropped, and bars 0, 2 and 3 keep their own start times.
    const auto s = fetchBody(chart({1.0, std::nullopt, 3.0, 4.0}));
    EXPECT_EQ(valuesOf(s), (std::vector<double>{1, 3, 4}));
    // The bars start at 9:30, 10:00, 10:30 and 11:00; 4 closes the last of them.
    EXPECT_EQ(labelsOf(s), (std::vector<std::string>{"9AM", "-", "11AM"}));

    // With no closes at all the chart is empty, but the change still comes from price and previous
    // close: (110 − 100) / 100 = 10%.
    const auto allNull = fetchBody(chart({std::nullopt, std::nullopt}));
    EXPECT_TRUE(allNull.points.empty());
    EXPECT_DOUBLE_EQ(allNull.changePercent, 10);
}

TEST_F(StocksProviderTest, ShortOrMissingTimestampsLeaveLabelsOut) {
    // Six closes but only three bar times: points 0 and 2 get labels, and point 4 has no time to
    // name, so it stays unlabelled. Values are unaffected.
    const auto c = chart(closesUpTo(6), 110, 100, std::vector<std::int64_t>{kOpen, kOpen + 1800, kOpen + 3600});
    EXPECT_EQ(labelsOf(fetchBody(c)), (std::vector<std::string>{"9AM", "-", "10AM", "-", "-", "-"}));

    Json j = Json::parse(body(chart(closesUpTo(3))));
    // Without a timestamp member at all, every point is unlabelled, but the answer still decodes.
    j["chart"]["result"][0].erase("timestamp");
    server.answer("/v8/finance/chart/T", HttpServer::Answer::text(j.dump()));
    EXPECT_EQ(labelsOf(sp::fetch("T")), (std::vector<std::string>{"-", "-", "-"}));

    // Bar starts no calendar reaches still give their points.
    const auto extreme = chart(closesUpTo(3), 110, 100,
                               std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), 0,
                                                         std::numeric_limits<std::int64_t>::max()});
    // Times at the int64 limits still label the labelled slots (0 and 2) and drop no value.
    const auto s = fetchBody(extreme);
    EXPECT_EQ(valuesOf(s), (std::vector<double>{0, 1, 2}));
    EXPECT_TRUE(s.points[0].label && s.points[2].label && !s.points[1].label);
}

// Change is (price − reference) / reference × 100. The reference is the previous close, else the
// first non-null close, else the price itself, and a reference at or below zero gives 0. E.g. 110
// against a first close of 88: 22 / 88 = 25%.
TEST_F(StocksProviderTest, ChangeAgainstThePreviousClose) {
    const struct {
        std::optional<double> price;
        std::optional<double> previous;
        std::vector<std::optional<double>> closes;
        double change;
    } cases[] = {
        {110, 100, {}, 10},
        {99, 110, {}, -10},
        {110, std::nullopt, {88.0, 100.0}, 25},            // against the first close
        {110, std::nullopt, {std::nullopt, 55.0}, 100},    // the first close there is
        {110, std::nullopt, {}, 0},                        // against the price itself
        {110, 0, {1.0}, 0},
        {110, -5, {1.0}, 0},
        // Prices below zero are real (futures have settled there).
        {-37.63, 18.27, {18.0, -40.0}, (-37.63 - 18.27) / 18.27 * 100},
        {-37.63, std::nullopt, {-10.0, -20.0}, 0}, // against a first close below zero
    };
    for (const auto& c : cases) {
        const auto s = fetchBody(chart(c.closes, c.price, c.previous));
        EXPECT_DOUBLE_EQ(s.changePercent, c.change) << c.price.value_or(-1) << " " << c.previous.value_or(-1);
    }
}

// An entry is fresh while its age is under 900 s: at 899 s the cached 42 is served with no
// request, and at 900 s a fetch is made.
TEST_F(StocksProviderTest, FreshForLessThanNineHundredSeconds) {
    putCache(cachedEntry("AAPL", kNow - 899));
    EXPECT_EQ(sp::snapshot("aapl")->price, 42);
    EXPECT_EQ(server.requestCount(), 0u);
    putCache(cachedEntry("AAPL", kNow - 900));
    EXPECT_EQ(sp::snapshot("aapl")->price, 110);
    EXPECT_EQ(server.requestCount(), 1u);
    // Dated after now: the clock was set back since; stale.
    putCache(cachedEntry("AAPL", kNow + 60));
    EXPECT_EQ(sp::snapshot("aapl")->price, 110);
    EXPECT_EQ(server.requestCount(), 2u);
}

// Each body here fails to decode or has no usable result. snapshot then returns the stored entry
// as it is, however old, and leaves the store untouched.
TEST_F(StocksProviderTest, FailuresServeTheStaleEntryUnchanged) {
    const auto threeDaysOld = cachedEntry("AAPL", kNow - 3 * 86400);
    putCache(threeDaysOld);
    const std::string failures[] = {
        R"({"chart":{"result":[],"error":null}})",
        R"({"chart":{"result":null,"error":{"code":"Not Found"}}})",
        R"({"chart":{"error":{"code":"Not Found"}}})",
        body(chart({1.0}, std::nullopt)),
        R"({"finance":{"error":"gone"}})",
        "Too Many Requests\n",
        R"({"chart":{"result":[{"meta":{"regularMarketPrice":1},"timestamp":[1.5],"indicators":{"quote":[]}}]}})",
        R"({"chart":{"result":[{"meta":{"regularMarketPrice":1},"indicators":{"quote":[{"close":["1"]}]}}]}})",
        R"({"chart":{"result":[{"meta":{"regularMarketPrice":"1"},"indicators":{"quote":[]}}]}})",
        R"({"chart":{"result":[{"meta":{"regularMarketPrice":1}}]}})",
        // a second result that does not decode spoils the whole answer
        R"({"chart":{"result":[{"meta":{"regularMarketPrice":1},"indicators":{"quote":[]}},{"meta":{}}]}})",
    };
    for (const auto& f : failures) {
        server.answer(kAaplPath, HttpServer::Answer::text(f));
        EXPECT_EQ(sp::snapshot("AAPL"), threeDaysOld) << f;
    }
    server.answer(kAaplPath, HttpServer::Answer::silent()); // gives up after the shortened timeout
    EXPECT_EQ(sp::snapshot("AAPL"), threeDaysOld);
    EXPECT_EQ(stored("AAPL"), threeDaysOld);
    // Every attempt still made a request: a three-day-old entry is never fresh, so each snapshot
    // tries the network before falling back.
    EXPECT_EQ(server.requestCount(), std::size(failures) + 1);

    server.answer("/v8/finance/chart/MSFT", HttpServer::Answer::garbage());
    // With nothing stored, a failure has no fallback and yields nullopt.
    EXPECT_EQ(sp::snapshot("MSFT"), std::nullopt);
}

TEST_F(StocksProviderTest, FallbackReadsTheEntryAgainAfterTheFailure) {
    putCache(cachedEntry("AAPL", kNow - 3 * 86400));
    // Another widget stores a newer snapshot while this request is failing.
    auto meanwhile = cachedEntry("AAPL", kNow - 30);
    meanwhile.price = 43;
    auto failing = HttpServer::Answer::garbage();
    // before runs on the server ahead of its answer, so the newer entry lands in the store while
    // the request is in flight. The fallback reads the store after the failure, and so returns
    // that newer entry.
    failing.before = [&] { putCache(meanwhile); };
    server.answer(kAaplPath, failing);
    EXPECT_EQ(sp::snapshot("AAPL"), meanwhile);
}

// Each failure kind throws its own type: an empty result array is CannotParseResponse, malformed
// JSON is DecodeError, and a broken connection is TransportError.
TEST_F(StocksProviderTest, FetchErrorsAreTypedAndStatusIsNotExamined) {
    server.answer("/v8/finance/chart/T", HttpServer::Answer::text(R"({"chart":{"result":[]}})"));
    EXPECT_THROW(sp::fetch("T"), plyx::net::CannotParseResponse);
    server.answer("/v8/finance/chart/T", HttpServer::Answer::text("{"));
    EXPECT_THROW(sp::fetch("T"), plyx::coding::DecodeError);
    server.answer("/v8/finance/chart/T", HttpServer::Answer::garbage());
    EXPECT_THROW(sp::fetch("T"), plyx::net::TransportError);

    putCache(cachedEntry("AAPL", kNow - 4000));
    // A 500 with a decodable body is taken like any answer, since the HTTP status is not checked.
    // The new snapshot replaces the 4000-s-old entry.
    server.answer(kAaplPath, HttpServer::Answer::text(fixture("chart.json"), 500));
    EXPECT_EQ(sp::snapshot("AAPL")->price, 110);
    EXPECT_EQ(stored("AAPL")->price, 110);
}

TEST_F(StocksProviderTest, UndecodableEntryCountsAsAbsent) {
    // Two entries that fail to decode: one lacks required members, and one is a valid entry with a
    // deeply nested extra member.
    const std::string entries[] = {
        R"({"symbol":"AAPL"})",
        // Nested past the limit: refused unread, not walked until the stack runs out.
        cachedEntryText() + std::string(60000, '[') + std::string(60000, ']') + "}",
    };
    for (const auto& entry : entries) {
        plyx::SharedStorage::suite().setData(plyx::StorageKeys::stockCacheKey("AAPL"), entry);
        // An empty 503 fails, and since the stored entry does not decode, there is nothing to fall
        // back to.
        server.answer(kAaplPath, HttpServer::Answer::text("", 503));
        EXPECT_EQ(sp::snapshot("AAPL"), std::nullopt);
        // A good answer then overwrites the undecodable entry.
        server.answer(kAaplPath, HttpServer::Answer::text(fixture("chart.json")));
        EXPECT_EQ(sp::snapshot("AAPL")->price, 110);
        EXPECT_EQ(stored("AAPL")->price, 110);
    }
}

// Values no market has (a price of 1e308 showed as "+INF%") refuse the whole
// answer, as other web values do: the cached snapshot is shown and kept.
TEST_F(StocksProviderTest, PricesOutOfRangeRefuseTheAnswerAndKeepTheCache) {
    // 4000 s old, so stale: each case below goes to the network and must fall back to this entry.
    const auto old = cachedEntry("AAPL", kNow - 4000);
    putCache(old);
    // Prices and closes beyond ±1e9 refuse the answer, and so do changes that are infinite (110
    // against 5e-324) or about 1e8 % (1e6 against 1).
    const std::pair<Chart, const char*> cases[] = {
        {chart({1.0}, 1e308), "a price past any market's"},
        {chart({1.0}, -1e308), "a price below any market's"},
        {chart({1.0, 1e308}), "one close past any market's"},
        {chart({1.0}, 110, 1e308), "a previous close past any market's"},
        {chart({1.0}, 110, -2e9), "a previous close below any market's"},
        {chart({1.0, -2e9}), "one close below any market's"},
        {chart({1.0}, 110, 5e-324), "a change that is infinite"},
        {chart({1.0}, 1e6, 1), "a change of a hundred-thousandfold"},
    };
    for (const auto& [c, why] : cases) {
        server.answer(kAaplPath, HttpServer::Answer::text(body(c)));
        EXPECT_EQ(sp::snapshot("AAPL"), old) << why;
        EXPECT_EQ(stored("AAPL"), old) << why;
    }
    // The edges of the range still read.
    server.answer(kAaplPath, HttpServer::Answer::text(body(chart({0.0, 1e9}, 1e9, 1e9))));
    EXPECT_EQ(sp::snapshot("AAPL")->price, 1e9);
    // Ages the stored 1e9 entry to exactly the lifetime, so it is stale and the next snapshot
    // fetches again.
    clock.advance(sp::kCacheLifetime);
    server.answer(kAaplPath, HttpServer::Answer::text(body(chart({-1e9, 0.0}, -1e9, -1e9))));
    EXPECT_EQ(sp::snapshot("AAPL")->price, -1e9);
}
