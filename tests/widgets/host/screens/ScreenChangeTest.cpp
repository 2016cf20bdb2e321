// The desktop host follows the screen: a resolution that shrinks while it
// runs brings every widget inside, clear of the others, and the space coming
// back puts each at its stored place again. Stored places never change.
#include "platform/time/Time.h"
#include "platform/ui/Render.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/gui/ResizableDisplay.h"
#include "widgets/host/DesktopHost.h"
#include "widgets/host/WindowPosition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace plyx;

namespace {

const Date kNow = Date::fromUnix(1778180400);

const intents::IntentDescriptor& noParameters() {
    static const intents::IntentDescriptor d{"TestIntent", "Test", {}};
    return d;
}

// A small widget with one entry that never reloads.
widgetkit::WidgetConfiguration stillWidget() {
    auto entry = [] { return widgetkit::AnyEntry{kNow, std::any(0)}; };
    return widgetkit::WidgetConfiguration(
               "test.still", noParameters(), [=](const auto&) { return entry(); },
               [=](const auto&, const auto&) { return entry(); },
               [=](const auto&, const auto&) {
                   widgetkit::AnyTimeline t;
                   t.entries.push_back(entry());
                   t.policy = widgetkit::TimelineReloadPolicy::never();
                   return t;
               },
               [](const widgetkit::AnyEntry&) { return ui::Rectangle().fill(ui::Color::black()); })
        .supportedFamilies({widgetkit::WidgetFamily::systemSmall});
}

bool screenIs(QSize size) {
    return QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->geometry().size() == size; }, 20000);
}

} // namespace

TEST(ScreenChange, AShrunkScreenBringsEveryWidgetInsideAndItsSpaceReturningPutsThemBack) {
    if (!test::resizableDisplayApp("800x600")) GTEST_SKIP() << "no nested X server (Xvfb, Xephyr) could be started";
    test::FakeClock clock{kNow};
    test::TempDir config;
    const auto widget = stillWidget();
    const auto file = config.path() / "placements.json";

    // Placed on a larger screen: all three beyond this one's right edge, the
    // first two where moving each straight in would put one over the other.
    std::vector<host::Placement> placed(3);
    const std::vector<QPoint> stored{{900, 100}, {1000, 120}, {1050, 700}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].id = host::newPlacementId();
        placed[i].kind = "test.still";
        placed[i].x = stored[i].x();
        placed[i].y = stored[i].y();
    }
    ASSERT_FALSE(host::PlacementStore(file).save(placed));

    host::DesktopHost h(
        host::PlacementStore(file),
        [&](const std::string& kind) { return kind == "test.still" ? &widget : nullptr; }, [](const QUrl&) {});
    h.start();
    for (const auto& p : placed)
        ASSERT_TRUE(QTest::qWaitFor([&] { return h.window(p.id) && h.window(p.id)->isVisible(); }, 10000));

    // Where the X server has each window.
    auto at = [&] {
        std::vector<QRect> out;
        for (const auto& p : placed) {
            auto* w = h.window(p.id);
            out.emplace_back(host::reportedPosition(*w).value_or(QPoint(-1, -1)), w->size());
        }
        return out;
    };
    auto insideAndClear = [&](QSize screen) {
        const auto r = at();
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (!QRect(QPoint(0, 0), screen).contains(r[i])) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (r[i].intersects(r[j])) return false;
        }
        return true;
    };
    auto atStoredPlaces = [&] {
        const auto r = at();
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].topLeft() != stored[i]) return false;
        return true;
    };
    auto storedUnchanged = [&] {
        const auto now = host::PlacementStore(file).load();
        EXPECT_EQ(now.size(), stored.size());
        for (std::size_t i = 0; i < now.size() && i < stored.size(); ++i)
            EXPECT_EQ(QPoint(now[i].x, now[i].y), stored[i]) << i;
    };

    // Started on the small screen: every widget inside, none over another.
    EXPECT_TRUE(QTest::qWaitFor([&] { return insideAndClear({800, 600}); }, 10000));

    // A larger resolution: each at its stored place.
    ASSERT_TRUE(test::resizeScreen("1280x1024"));
    ASSERT_TRUE(screenIs({1280, 1024}));
    EXPECT_TRUE(QTest::qWaitFor(atStoredPlaces, 10000));

    // Smaller again while the host runs: inside, clear of one another.
    ASSERT_TRUE(test::resizeScreen("800x600"));
    ASSERT_TRUE(screenIs({800, 600}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return insideAndClear({800, 600}); }, 10000));

    // And back.
    ASSERT_TRUE(test::resizeScreen("1280x1024"));
    ASSERT_TRUE(screenIs({1280, 1024}));
    EXPECT_TRUE(QTest::qWaitFor(atStoredPlaces, 10000));
    storedUnchanged();
}
