// Where widget windows are shown on the screens there are: at their stored
// places while a screen shows them whole, moved onto it where they cross its
// edge, else inside, clear of one another.
#include "widgets/host/ScreenPlacement.h"

#include <gtest/gtest.h>

using plyx::host::shownPositions;

namespace {

// The two screens sit side by side, so the desktop spans x 0 to 3200. A window at 1900 spans 1900
// to 2070: it shows 20 on kLeft and 150 on kRight, so it moves to kRight at 1920. A window at 1800
// shows 120 on kLeft and 50 on kRight, so it moves to kLeft at 1920 - 170 = 1750.
const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1280, 1024);
// The window size every case uses unless it sets its own.
const QSize kSmall(170, 170);

} // namespace

// Windows of 170 x 170; a free spot keeps 24 from the screen's edge and 16
// from other windows.
TEST(ShownPositions, WindowsOffEveryScreenComeInClearOfOneAnotherPartlyOffOnesComeWhollyOnTheRestStay) {
    // A window pulled in at this screen's right edge lands at 1280 - 170 = 1110, which is where
    // the expected 1110 values come from.
    const QRect laptop(0, 0, 1280, 800);
    // tiny fits only one window. beside offers spots at x 1000 + 24 = 1024, at y 24 and 24 + 170 +
    // 16 = 210. A third spot would start at 396 and end at 566, past beside's height of 400, so
    // the fourth window goes to the nearest edge, at {0, 30}.
    const QRect tiny(0, 0, 200, 200), beside(1000, 0, 300, 400);
    // The expected positions are in the same order as placed, one for each window.
    struct Case {
        std::vector<QPoint> placed;
        std::vector<QRect> screens;
        std::vector<QPoint> shown;
        const char* why;
        // One size holds for every window in a case.
        QSize size = kSmall;
    } cases[] = {
        // One window.
        {{{40, 60}}, {kLeft}, {{40, 60}}, "on a screen: left where it is"},
        {{{1900, 60}}, {kLeft, kRight}, {{1920, 60}}, "across two screens: onto the one showing the most of it"},
        {{{1800, 60}}, {kLeft, kRight}, {{1750, 60}}, "and the other way round"},
        {{{-100, 60}}, {kLeft}, {{0, 60}}, "partly off: pulled in at the edge it crosses, no further"},
        {{{1200, 700}}, {QRect(0, 0, 1280, 800)}, {{1110, 630}}, "partly off at a corner: in at both edges"},
        {{{-130, -130}}, {kLeft}, {{0, 0}}, "only a corner shown: too little to grab"},
        {{{-16384, -16384}}, {kLeft}, {{0, 0}}, "far off to the top left"},
        {{{16384, 500}}, {kLeft, kRight}, {{3200 - 170, 500}}, "far off to the right: onto the right-hand screen"},
        {{{2500, 300}}, {kLeft}, {{1920 - 170, 300}}, "its screen went away: onto the one left"},
        {{{5000, 5000}}, {QRect(0, 0, 320, 240)}, {{0, 0}}, "larger than its screen: its top left shown",
         QSize(400, 300)},
        // Several.
        {{{100, 100}, {150, 150}, {1800, 950}},
         {kLeft},
         {{100, 100}, {150, 150}, {1750, 910}},
         "shown where placed, even over one another; the one partly off pulled in"},
        {{{1750, 910}, {1800, 950}},
         {kLeft},
         {{1750, 910}, {1750, 910}},
         "pulled in over another window rather than away from where it was put"},
        {{{2000, 100}, {2100, 100}, {3000, 150}},
         {laptop},
         {{1110, 100}, {24, 24}, {24, 210}},
         "from a larger desktop: the first at the edge, the others where none is, not piled up"},
        {{{1110, 100}, {1500, 120}},
         {laptop},
         {{1110, 100}, {24, 24}},
         "one a screen shows keeps its place; the one moved in goes round it"},
        {{{1110, 100}, {1500, 400}},
         {laptop},
         {{1110, 100}, {1110, 400}},
         "at the edge nearest where it was placed when nothing is there"},
        {{{2000, 100}, {2500, 100}},
         {kLeft},
         {{1750, 100}, {24, 24}},
         "the right-hand screen went away"},
        {{{2000, 100}, {2500, 100}},
         {kLeft, kRight},
         {{2000, 100}, {2500, 100}},
         "and came back: at their stored places again"},
        {{{-300, 0}, {-300, 10}, {-300, 20}, {-300, 30}},
         {tiny, beside},
         {{0, 0}, {1024, 24}, {1024, 210}, {0, 30}},
         "no room on the nearest screen: onto the next; no room anywhere: the nearest edge"},
        {{{5000, 5000}}, {}, {{5000, 5000}}, "no screens known: unchanged"},
    };
    for (const auto& c : cases) {
        std::vector<QRect> placed;
        // Each stored top-left corner becomes a rectangle of the case's size.
        for (const auto& at : c.placed) placed.emplace_back(at, c.size);
        // The whole vector is compared, so order and count matter too; `why` names the failing
        // case.
        EXPECT_EQ(shownPositions(placed, c.screens), c.shown) << c.why;
    }
}
