// A window's position as the X server reports it, in device pixels, turned
// into the logical pixels the rest of the host works in.
#include "widgets/host/WindowPosition.h"

#include <gtest/gtest.h>

using plyx::host::logicalPosition;

TEST(LogicalPosition, OnlyWhatLiesBeyondTheScreensOriginIsScaled) {
    struct Case {
        QPoint native, origin;
        double ratio;
        QPoint logical;
        const char* why;
    } cases[] = {
        {{500, 300}, {0, 0}, 1, {500, 300}, "unscaled"},
        {{2000, 100}, {1920, 0}, 1, {2000, 100}, "unscaled, beside another screen"},
        {{500, 300}, {0, 0}, 2, {250, 150}, "scaled, at the desktop's top left"},
        {{2120, 100}, {1920, 0}, 2, {2020, 50}, "scaled, right of another screen: that screen's width stays"},
        {{-2160, 200}, {-2560, 0}, 2, {-2360, 100}, "scaled, left of the desktop's top left"},
        {{1921, 3}, {1920, 0}, 1.5, {1921, 2}, "a fractional ratio rounds to the nearest pixel"},
    };
    for (const auto& c : cases) EXPECT_EQ(logicalPosition(c.native, c.origin, c.ratio), c.logical) << c.why;
}
