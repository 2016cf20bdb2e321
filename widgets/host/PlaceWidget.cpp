/*
 * Checks what a user asks to place, then gives the placement a new id and a corner: the one asked
 * for, or the first free spot among the rectangles that coveredBy gives for the placements already
 * made. Every widget's footprint is its kind's first supported family's design size, rounded to
 * whole pixels.
 */
#include "widgets/host/PlaceWidget.h"

#include "platform/coding/Coding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plyx::host {

namespace {
// From the area's edge to the first widget, and between widgets.
constexpr int kMargin = 24;
constexpr int kGap = 16;
} // namespace

std::optional<Placement> placeWidget(const WidgetFinder& find, const std::string& kind, const std::string& configJson,
                                     std::optional<QPoint> at, const QRect& area,
                                     const std::vector<Placement>& placed, std::string* error) {
    // Every refusal leaves its reason in `error`, when given, and places nothing.
    auto refuse = [&](std::string why) -> std::optional<Placement> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The length is checked before the kind is looked up or quoted in a message.
    if (kind.size() > coding::kMaxPassedText)
        return refuse("widget kind longer than " + std::to_string(coding::kMaxPassedText) + " bytes");
    const auto* widget = find(kind);
    if (!widget) return refuse("unknown widget kind \"" + kind + "\" (see --list)");
    // Both axes are bounded, negative positions included.
    if (at && (std::abs(at->x()) > kCoordinateLimit || std::abs(at->y()) > kCoordinateLimit))
        return refuse("bad position " + std::to_string(at->x()) + "," + std::to_string(at->y()) + " (X and Y from -" +
                      std::to_string(kCoordinateLimit) + " to " + std::to_string(kCoordinateLimit) + ")");
    std::string why;
    auto config = intents::Configuration::parse(widget->intent(), configJson, &why);
    if (!config) return refuse("bad configuration: " + why);
    Placement p;
    p.id = newPlacementId();
    p.kind = kind;
    // Only what the user gave: values left out keep following the defaults.
    p.configuration = config->values();
    QPoint corner;
    if (at) {
        corner = *at;
    } else {
        // Placements of a kind `find` no longer knows give an empty rectangle and claim no space.
        std::vector<QRect> taken;
        for (const auto& other : placed)
            if (auto r = coveredBy(find, other); !r.isEmpty()) taken.push_back(r);
        const auto size = widgetkit::designSize(widget->supportedFamilies().front());
        corner = freeSpot(QSize(int(std::lround(size.width)), int(std::lround(size.height))), area, taken);
    }
    p.x = corner.x();
    p.y = corner.y();
    return p;
}

QRect coveredBy(const WidgetFinder& find, const Placement& p) {
    const auto* widget = find(p.kind);
    if (!widget) return {};
    const auto size = widgetkit::designSize(widget->supportedFamilies().front());
    return QRect(p.x, p.y, int(std::lround(size.width)), int(std::lround(size.height)));
}

QPoint freeSpot(QSize size, const QRect& area, const std::vector<QRect>& taken) {
    // A free spot, if any, starts at the area's margin or just past another
    // widget's right or bottom edge: those are the only places to try.
    std::vector<int> xs{area.left() + kMargin}, ys{area.top() + kMargin};
    for (const auto& r : taken) {
        // A taken QRect(24, 24, 100, 50) has right() 123 and bottom() 73, so it adds x 140 and y
        // 90: 16 pixels clear of its edges.
        xs.push_back(r.right() + 1 + kGap);
        ys.push_back(r.bottom() + 1 + kGap);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Both lists are sorted, so columns are tried left to right and each from the top down.
    for (int x : xs)
        for (int y : ys) {
            const QRect spot(QPoint(x, y), size);
            if (!area.contains(spot)) continue;
            // The spot is grown by 15 pixels on each side: a spot at x 140 beside a rectangle
            // ending at 123 still clears it, one at 138 does not.
            const QRect kept = spot.adjusted(-kGap + 1, -kGap + 1, kGap - 1, kGap - 1);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(kept); }))
                return spot.topLeft();
        }
    // With no free spot the widget may overlap others.
    return area.topLeft() + QPoint(kMargin, kMargin);
}

} // namespace plyx::host
