// Marks that stand back from the lit ones (the moon's dark side, low bars,
// the dots of a plain dial) drawn on glass and laid over a white and a black
// desktop, as the desktop host's compositor lays a glass widget: each must
// stay at least 3:1 against the glass around it, on both, at 1x and 2x.
#include "platform/time/Time.h"
#include "shared/foundation/PlyxWidgetRoot.h"
#include "shared/models/MoonInfo.h"
#include "shared/models/StockSnapshot.h"
#include "shared/models/UsageSnapshot.h"
#include "shared/models/WeatherSnapshot.h"
#include "shared/views/clock/ClockAnalogMinimal.h"
#include "shared/views/screentime/ScreenTimeWeekly.h"
#include "shared/views/sky/MoonView.h"
#include "shared/views/stock/StockView.h"
#include "shared/views/weather/WeatherRain.h"
#include "tests/support/TestSupport.h"
#include "tests/support/dump/DumpLines.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace plyx {
namespace {

using Content = std::function<ui::View(const WCtx&)>;

const Date kNoon = time::dateFrom(2026, 12, 9, 12, 0, 0, "UTC");

Content moon() {
    // A crescent: most of the disc is the dark side.
    return [](const WCtx& c) { return MoonView{MoonInfo{"Waxing Crescent", 0.25, true, 11, 26}, c}.body(); };
}
Content ticker() {
    return [](const WCtx& c) { return StockView{StockSnapshot::sample(), c}.body(); };
}
Content rainRadar() {
    return [](const WCtx& c) { return WeatherRain{WeatherSnapshot::sample(), c}.body(); };
}
Content weekly() {
    return [](const WCtx& c) { return ScreenTimeWeekly{UsageSnapshot::sample(), c}.body(); };
}
Content minimalDial(bool digital) {
    return [digital](const WCtx& c) { return ClockAnalogMinimal{kNoon, "UTC", std::nullopt, digital, c}.body(); };
}

struct Probe {
    const char* name;
    ui::Size size;
    Content content;
    double x, y; // the centre of a muted mark, in points
};

// Drawn through the widget root, as the desktop host draws a widget: the
// glass fill is translucent and the desktop shows through it.
QImage drawn(const Probe& p, SurfaceOption surface, double scale) {
    const ui::View root = PlyxWidgetRoot(WidgetPalette::Tone::dark, p.size, surface, p.content);
    return ui::render(root, p.size, scale, {}).image;
}

QColor at(const QImage& image, double x, double y, double scale) {
    return image.pixelColor(int(x * scale), int(y * scale)).toRgb();
}

TEST(GlassMarks, MutedMarksStayVisibleOverAWhiteAndABlackDesktop) {
    test::FreshStorage fresh;
    const Probe probes[] = {
        // The moon's dark side, left of a waxing crescent's lit edge.
        {"moon, dark side", DesignSize::small, moon(), 55.71, 81.66},
        {"moon, dark side near the lit edge", DesignSize::small, moon(), 84.86, 52.51},
        // Low bars: the foot of the first, the top of the second.
        {"ticker, first bar", DesignSize::medium, ticker(), 44.25, 124.6},
        {"ticker, top of the second bar", DesignSize::medium, ticker(), 80.75, 100.6},
        {"rain radar, first hour", DesignSize::medium, rainRadar(), 42.86, 122.6},
        {"rain radar, last hour", DesignSize::medium, rainRadar(), 293.14, 122.6},
        {"weekly, first day", DesignSize::medium, weekly(), 42.86, 122.6},
        {"weekly, top of the fourth day", DesignSize::medium, weekly(), 167.99, 106.6},
        // The four hour dots, 58.5 from the dial's centre.
        {"analog minimal, 12", DesignSize::small, minimalDial(false), 80, 21.5},
        {"analog minimal, 3", DesignSize::small, minimalDial(false), 138.5, 80},
        {"analog minimal, 6", DesignSize::small, minimalDial(false), 80, 138.5},
        {"analog minimal, 9", DesignSize::small, minimalDial(false), 21.5, 80},
        {"hybrid minimal, 12", DesignSize::small, minimalDial(true), 80, 21.5},
        {"hybrid minimal, 3", DesignSize::small, minimalDial(true), 138.5, 80},
        {"hybrid minimal, 6", DesignSize::small, minimalDial(true), 80, 138.5},
        {"hybrid minimal, 9", DesignSize::small, minimalDial(true), 21.5, 80},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            // The probe is on a muted mark: solid widgets keep their grey.
            EXPECT_TRUE(test::near(at(drawn(p, SurfaceOption::solid, scale), p.x, p.y, scale), ui::Color::grey255(76)))
                << "not on a muted mark";
            const QImage glass = drawn(p, SurfaceOption::glass, scale);
            for (const QColor desktop : {QColor(Qt::white), QColor(Qt::black)}) {
                SCOPED_TRACE(desktop.name().toStdString());
                const QImage seen = test::over(test::flat(desktop), glass);
                // Nothing is drawn in the widget's top-left corner: bare glass.
                const QColor behind = at(seen, 3, 3, scale), mark = at(seen, p.x, p.y, scale);
                EXPECT_GE(test::contrast(mark, behind), 3.0)
                    << "mark " << mark.name().toStdString() << " on glass " << behind.name().toStdString();
            }
        }
    }
}

} // namespace
} // namespace plyx
