// Where new widget windows go: a free spot among the others.
#include "widgets/host/PlaceWidget.h"

#include <gtest/gtest.h>

using plyx::host::freeSpot;

TEST(FreeSpot, GoesDownTheFirstColumnThenTheNextAndKeepsAGap) {
    const QSize small(170, 170), wide(364, 170);
    const QRect area(0, 0, 1280, 500);
    std::vector<QRect> taken;
    std::vector<QPoint> spots;
    for (int i = 0; i < 4; ++i) {
        const QPoint at = freeSpot(small, area, taken);
        for (const auto& r : taken) EXPECT_FALSE(r.adjusted(-15, -15, 15, 15).intersects(QRect(at, small))) << i;
        EXPECT_TRUE(area.contains(QRect(at, small))) << i;
        taken.emplace_back(at, small);
        spots.push_back(at);
    }
    EXPECT_EQ(spots, (std::vector<QPoint>{{24, 24}, {24, 210}, {210, 24}, {210, 210}})) << "two fit a column";
    // A gap between placed widgets is taken when it is large enough, not otherwise.
    EXPECT_EQ(freeSpot(small, area, {QRect(24, 24, 170, 170), QRect(24, 400, 170, 90)}), QPoint(24, 210));
    EXPECT_EQ(freeSpot(small, area, {QRect(24, 24, 170, 170), QRect(24, 380, 170, 90)}), QPoint(210, 24));
    EXPECT_EQ(freeSpot(wide, QRect(0, 0, 1280, 300), {QRect(24, 24, 170, 170), QRect(400, 24, 170, 170)}),
              QPoint(586, 24));
    // A widget placed by hand in the way is gone round.
    EXPECT_EQ(freeSpot(small, area, {QRect(100, 100, 50, 50)}), QPoint(24, 166));
    // No room anywhere: the area's top left, as before.
    EXPECT_EQ(freeSpot(small, QRect(0, 0, 100, 100), {}), QPoint(24, 24));
}
