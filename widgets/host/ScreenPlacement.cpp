#include "widgets/host/ScreenPlacement.h"

#include "widgets/host/PlaceWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace plyx::host {

namespace {

// This much of a window (or all of a smaller one) on a screen is enough to
// find it and drag it back.
constexpr int kGrip = 48;

bool seen(const QRect& window, const std::vector<QRect>& screens) {
    const int needW = std::min(kGrip, window.width()), needH = std::min(kGrip, window.height());
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& s) {
        const QRect on = s.intersected(window);
        return on.width() >= needW && on.height() >= needH;
    });
}

// The screen that shows the most of the window; nothing when none shows any.
std::optional<QRect> showingMost(const QRect& window, const std::vector<QRect>& screens) {
    std::optional<QRect> best;
    qint64 most = 0;
    for (const QRect& s : screens) {
        const QRect on = s.intersected(window);
        const qint64 area = on.isEmpty() ? 0 : qint64(on.width()) * on.height();
        if (area > most) {
            most = area;
            best = s;
        }
    }
    return best;
}

// The screens, the one whose centre is nearest the window's first.
std::vector<QRect> nearestFirst(const QRect& window, std::vector<QRect> screens) {
    auto distance = [&](const QRect& s) {
        const QPoint d = s.center() - window.center();
        return double(d.x()) * d.x() + double(d.y()) * d.y();
    };
    std::stable_sort(screens.begin(), screens.end(),
                     [&](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
    return screens;
}

// Wholly on `screen`, or its top left on it when the window is the larger.
QPoint onto(const QRect& window, const QRect& screen) {
    const int x = std::max(screen.left(), std::min(window.left(), screen.right() + 1 - window.width()));
    const int y = std::max(screen.top(), std::min(window.top(), screen.bottom() + 1 - window.height()));
    return {x, y};
}

bool clear(const QRect& spot, const std::vector<QRect>& taken) {
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(spot); });
}

} // namespace

std::vector<QPoint> shownPositions(const std::vector<QRect>& placed, const std::vector<QRect>& screens) {
    std::vector<QPoint> shown;
    for (const auto& r : placed) shown.push_back(r.topLeft());
    if (screens.empty()) return shown;

    // 1. Windows a screen shows stay at their stored places, even over one
    //    another: that is where the user put them. One that is partly off
    //    its screen (or across two) is shown wholly on the screen that shows
    //    the most of it, at the edge it crossed: window managers pull a
    //    window in so when they map it, some of them, not all, and this way
    //    every one of them shows it in the same place.
    std::vector<QRect> taken;
    std::vector<std::size_t> outside;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!seen(placed[i], screens)) {
            outside.push_back(i);
            continue;
        }
        shown[i] = onto(placed[i], *showingMost(placed[i], screens));
        taken.emplace_back(shown[i], placed[i].size());
    }

    // 2. The others come in one at a time, in the placements' order, so the
    //    same screens always give the same arrangement. The nearest screen's
    //    edge keeps a window close to where it was placed, which is where a
    //    user looks for it; when a window shown before it is there, the first
    //    free spot of that screen, then of the others nearest first, keeps
    //    windows moved in from covering each other (they came from all over
    //    a larger desktop and would pile into one corner).
    for (const std::size_t i : outside) {
        const QRect& window = placed[i];
        const auto near = nearestFirst(window, screens);
        QRect spot(onto(window, near.front()), window.size());
        if (!clear(spot, taken)) {
            for (const auto& s : near) {
                const QRect free(freeSpot(window.size(), s, taken), window.size());
                if (s.contains(free) && clear(free, taken)) {
                    spot = free;
                    break;
                }
            }
        }
        // 3. No screen has room: the nearest screen's edge, over another
        //    window, rather than off every screen.
        shown[i] = spot.topLeft();
        taken.push_back(spot);
    }
    return shown;
}

std::vector<QRect> screenAreas() {
    std::vector<QRect> out;
    for (auto* screen : QGuiApplication::screens()) out.push_back(screen->availableGeometry());
    return out;
}

void placeWindows(const std::vector<PlacedWindow>& windows) {
    std::vector<QRect> placed;
    for (const auto& w : windows) placed.emplace_back(w.stored, w.window->size());
    const auto at = shownPositions(placed, screenAreas());
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (!windows[i].held) windows[i].window->move(at[i]);
}

ScreenWatcher::ScreenWatcher(QObject* parent) : QObject(parent) {
    for (auto* screen : QGuiApplication::screens()) follow(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        follow(screen);
        schedule();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { schedule(); });
}

void ScreenWatcher::follow(QScreen* screen) {
    // The free area changes alone when a panel comes or goes.
    connect(screen, &QScreen::geometryChanged, this, [this] { schedule(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { schedule(); });
}

void ScreenWatcher::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    // After the event: Qt has then updated every screen, and a removed screen
    // is gone from the list.
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

} // namespace plyx::host
