/*
 * Checks the stopwatch and water widget views by rendering each body into dump lines (kind, text,
 * frame, attributes) at a 160-point square, then asserting on texts, colours, positions and hit
 * regions. A stopwatch state is a start date (empty when stopped) plus lap marks in seconds.
 * Renders pass a fixed moment through test::at, so the elapsed time is worked out when the body is
 * painted. Water views take a glass count and a goal. The static formatters lapText and litresText
 * are tested apart from layout.
 */
#include "platform/time/Time.h"
#include "shared/views/stopwatch/StopwatchView.h"
#include "shared/views/stopwatch/WaterView.h"
#include "shared/views/kit/Caption.h"
#include "tests/shared/views/ViewTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace plyx;
using test::hex;

namespace {

constexpr ui::Size kSmall{160, 160};
// Fixed clock for every stopwatch case: starts are written as kNow minus some seconds, so each
// case's elapsed time is exactly that figure.
const Date kNow = Date::fromUnix(1778180400);

} // namespace

TEST(StopwatchView, LapTextRoundsToTenthsBeforeSplittingMinutes) {
    // Rounding to tenths comes before the minute split. 59.96 becomes 60.0 and carries into
    // 01:00.0; 3599.99 becomes 3600.0 and reads 60:00.0. Minutes never fold into hours, so 6000
    // seconds is 100:00.0. A negative value is its magnitude behind a U+2212 minus sign.
    const std::pair<double, const char*> cases[] = {
        {75.3, "01:15.3"}, {9.46, "00:09.5"},  {18.5, "00:18.5"},   {65.0, "01:05.0"}, {0, "00:00.0"},
        {59.96, "01:00.0"}, // once "00:60.0"
        {59.94, "00:59.9"}, {119.95, "02:00.0"}, {3600, "60:00.0"}, {3599.99, "60:00.0"}, {6000, "100:00.0"},
        // Laps out of order (the clock was set back) read as a negative time, not "00:-5.3".
        {-5.3, "\u221200:05.3"}, {-59.96, "\u221201:00.0"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StopwatchView::lapText(seconds), text) << seconds;
}

TEST(StopwatchView, LapLabelIsTheLastLapLessTheOneBefore) {
    const auto ctx = test::viewContext();
    // The label is the last mark less the one before, or the only mark itself. 30.5 − 12.0 = 18.5
    // gives 00:18.5, and 79.96 − 20 = 59.96 rounds up to 01:00.0.
    const std::pair<std::vector<double>, const char*> cases[] = {
        {{}, ""}, {{65.0}, "01:05.0"}, {{12.0, 30.5}, "00:18.5"}, {{10, 20, 79.96}, "01:00.0"}};
    for (const auto& [laps, label] : cases) EXPECT_EQ((StopwatchView{{kNow, laps}, ctx}.lapLabel()), label);
}

TEST(StopwatchView, StatesShowTimeDotAndBottomLine) {
    const auto ctx = test::viewContext();
    struct Case {
        const char* name;
        StopwatchState state;
        std::vector<std::string> texts;
        bool accentDot;
    };
    // The big time shows whole seconds with unpadded minutes while running (287.3 s is 4:47, 3725
    // s is 62:05) and 00:00 when stopped. With laps, a fourth text (the lap label) appears, and
    // the bottom caption names the lap count instead of the tap prompt.
    const Case cases[] = {
        {"stopped", {std::nullopt, {}}, {"STOPWATCH", "00:00", "TAP TO START"}, false},
        {"running", {kNow - 287.3, {}}, {"STOPWATCH", "4:47", "TAP TO LAP"}, true},
        {"an hour in", {kNow - 3725, {}}, {"STOPWATCH", "62:05", "TAP TO LAP"}, true},
        {"with laps", {kNow - 40, {12.0, 30.5}}, {"STOPWATCH", "0:40", "LAP 2 \u00b7 RESET", "00:18.5"}, true},
        // Laps left over after a stop still offer the reset.
        {"stopped with a lap", {std::nullopt, {65.0}}, {"STOPWATCH", "00:00", "LAP 1 \u00b7 RESET", "01:05.0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = test::dumpLines(StopwatchView{c.state, ctx}.body(), kSmall, test::at(kNow));
        EXPECT_EQ(test::texts(lines), c.texts) << ui::dump(StopwatchView{c.state, ctx}.body(), kSmall, test::at(kNow));
        // Exactly one circle is drawn, the status dot.
        EXPECT_EQ(test::circleFills(lines), std::vector<std::string>{hex(c.accentDot ? ctx.pal.accent : ctx.pal.inkFaint)});
        const auto* time = test::textLine(lines, c.texts[1]);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->attr("color"), hex(ctx.pal.ink));
        EXPECT_NEAR(time->y, 20 + 9 + 12, 3); // under the caption, 12 down
        // The bottom line rests on the bottom inset; the last lap ends at the right inset.
        const auto* last = test::textLine(lines, c.texts.back());
        EXPECT_NEAR(last->y + last->height, 160 - 20, 0.01);
        // Four texts means the lap label is last; it is right-aligned to 160 − 22 = 138.
        if (c.texts.size() == 4) {
            EXPECT_NEAR(last->x + last->width, kSmall.width - 22, 0.01);
            EXPECT_EQ(last->attr("color"), hex(ctx.pal.ink));
        }
    }
}

// The lap line reads whole in a small widget, at the desktop's scale and the
// gallery's smaller one, in both label styles: the reset caption and the lap
// each end inside the insets, a gap apart, and the lap keeps its full size.
TEST(StopwatchView, LapLineReadsWholeAtTheSmallSize) {
    struct Case {
        const char* name;
        std::vector<double> laps;
        const char* reset;
        const char* lap;
    };
    const Case cases[] = {
        {"the sample's three laps", StopwatchState::sample().laps, "Lap 3 \u00b7 reset", nullptr},
        {"a dozen laps", {60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 1259.9}, "Lap 12 \u00b7 reset",
         "09:59.9"},
        {"a long lap", {10, 3609.9}, "Lap 2 \u00b7 reset", "59:59.9"},
    };
    for (const auto labels : ThemeSettings::allLabelStyles) {
        for (const double u : {1.0, 0.75}) { // the desktop; the gallery's tile, 120 points tall
            const auto ctx = test::viewContext(labels, u);
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + " u=" + std::to_string(u) + " " + rawValue(labels));
                const StopwatchView view{{kNow - 4000, c.laps}, ctx};
                const ui::Size size{160 * u, 160 * u};
                const auto lines = test::dumpLines(view.body(), size, test::at(kNow));
                // Built through Caption, so the expected string carries the same case change the
                // current label style applies.
                const std::string reset = Caption{c.reset, 9, 0, {}, ctx}.displayText();
                // The dozen laps end in 1259.9 − 660 = 599.9 (09:59.9). The long lap is 3609.9 −
                // 10 = 3599.9 (59:59.9), the largest that still keeps two-digit minutes. The
                // sample's label comes from the view.
                const std::string lap = c.lap ? c.lap : view.lapLabel();
                const auto* resetLine = test::textLine(lines, reset);
                const auto* lapLine = test::textLine(lines, lap);
                ASSERT_NE(resetLine, nullptr) << ui::dump(view.body(), size, test::at(kNow));
                ASSERT_NE(lapLine, nullptr) << ui::dump(view.body(), size, test::at(kNow));
                // Every bound scales with u. Left inset 22, gap 8, right inset 22 and lap size 9
                // at u = 1 become 16.5, 6, 16.5 and 6.75 at u = 0.75.
                EXPECT_GE(resetLine->x, 22 * u - 0.01);
                EXPECT_GE(lapLine->x - (resetLine->x + resetLine->width), 8 * u - 0.01);
                EXPECT_LE(lapLine->x + lapLine->width, size.width - 22 * u + 0.01);
                EXPECT_NEAR(std::stod(lapLine->attr("size")), 9 * u, 0.01);
            }
        }
    }
}

TEST(StopwatchView, RunningTimeCountsAtEveryRepaintWithoutANewView) {
    // The body is built once and each render passes a later clock, so the time comes from the
    // render moment: 1.2 s shows 0:01 and 61 s shows 1:01.
    const auto body = StopwatchView{{kNow, {}}, test::viewContext()}.body();
    for (const auto& [after, text] : std::vector<std::pair<double, const char*>>{{0, "0:00"}, {1.2, "0:01"}, {61, "1:01"}})
        EXPECT_NE(test::textLine(test::dumpLines(body, kSmall, test::at(kNow + after)), text), nullptr) << after;
}

TEST(StopwatchView, ResetSitsInsideTheToggleAndWinsWhereItIsTapped) {
    const auto ctx = test::viewContext();
    const auto rendered = ui::render(StopwatchView{{kNow, {12.0, 30.5}}, ctx}.body(), kSmall, 1, test::at(kNow));
    ASSERT_EQ(rendered.hits.size(), 2u);
    const ui::Hit* reset = nullptr;
    for (const auto& h : rendered.hits)
        if (h.payload == StopwatchView::resetAction()) reset = &h;
    ASSERT_NE(reset, nullptr);
    // A point 2 in from the reset's left edge, halfway down, lies in both regions; hitTest must
    // pick the reset, the inner one.
    const auto* onReset = ui::hitTest(rendered.hits, {reset->rect.x + 2, reset->rect.y + reset->rect.height / 2});
    ASSERT_NE(onReset, nullptr);
    EXPECT_EQ(onReset->payload, StopwatchView::resetAction());
    // (80, 40) lies outside the reset, so only the toggle covers it.
    const auto* elsewhere = ui::hitTest(rendered.hits, {80, 40});
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere->payload, StopwatchView::toggleAction());
    // Without laps there is only the toggle.
    EXPECT_EQ(ui::render(StopwatchView{{kNow, {}}, ctx}.body(), kSmall, 1, test::at(kNow)).hits.size(), 1u);
}

TEST(WaterView, LitresDropWholeDecimals) {
    // Each glass is a quarter litre, shown with two decimals unless whole: 6 glasses is 1.50L, 8
    // is 2L, 400 is 100L.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0L"}, {6, "1.50L"}, {8, "2L"}, {10, "2.50L"},
                                                          {1, "0.25L"}, {3, "0.75L"}, {400, "100L"}};
    for (const auto& [glasses, text] : cases) EXPECT_EQ(WaterView::litresText(glasses), text) << glasses;
}

TEST(WaterView, GlassGridFollowsTheGoalInRowsOfFour) {
    const auto ctx = test::viewContext();
    const std::string full = hex(ctx.pal.fill);
    struct Case {
        CounterSnapshot data;
        std::vector<int> rowLengths;
        int fullGlasses;
        const char *litres, *count;
    };
    // Data is {count, goal}. Glasses are drawn for the goal in rows of four, so goal 10 gives 4,
    // 4, 2, and goal 0 draws none. Litres follow the count (10 → 2.50L), while the caption's first
    // figure is capped at the goal.
    const Case cases[] = {
        {{3, 8}, {4, 4}, 3, "0.75L", "3 OF 8 GLASSES"},
        {{0, 10}, {4, 4, 2}, 0, "0L", "0 OF 10 GLASSES"},
        {{1, 1}, {1}, 1, "0.25L", "1 OF 1 GLASSES"},
        {{10, 8}, {4, 4}, 8, "2.50L", "8 OF 8 GLASSES"}, // drinks past the goal are not drawn
        {{2, 0}, {}, 0, "0.50L", "0 OF 0 GLASSES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const auto lines = test::dumpLines(WaterView{c.data, ctx}.body(), kSmall);
        EXPECT_EQ(test::texts(lines), (std::vector<std::string>{"WATER", c.litres, c.count}));
        // Glasses by row: rows are told apart by their top edge.
        std::vector<int> rows;
        double lastY = -1;
        int fullCount = 0, empty = 0;
        for (const auto& l : test::ofKind(lines, "Circle")) {
            // Circles are read in dump order, so a new top edge starts a new row; each row must
            // come out whole before the next.
            if (l.y != lastY) rows.push_back(0), lastY = l.y;
            ++rows.back();
            EXPECT_NEAR(l.width, 20, 0.01);
            // Full glasses carry the fill colour and empty ones a track-coloured border. The sum
            // check below leaves no circle that is neither.
            if (l.attr("fill") == full) ++fullCount;
            if (l.attr("strokeBorder") == hex(ctx.pal.track)) ++empty;
        }
        EXPECT_EQ(rows, c.rowLengths);
        EXPECT_EQ(fullCount, c.fullGlasses);
        EXPECT_EQ(fullCount + empty, std::accumulate(c.rowLengths.begin(), c.rowLengths.end(), 0));
    }
}

TEST(WaterView, TheWholeWidgetLogsAGlass) {
    // One hit region covers the widget, so even (80, 150), 10 from the bottom, logs a glass.
    const auto rendered = ui::render(WaterView{{3, 8}, test::viewContext()}.body(), kSmall, 1, {});
    ASSERT_EQ(rendered.hits.size(), 1u);
    EXPECT_EQ(ui::hitTest(rendered.hits, {80, 150})->payload, WaterView::action());
}
