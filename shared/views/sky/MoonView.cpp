/*
 * Draws the moon card: a title, a dot-grid disc, then the phase name and detail. The disc stacks a
 * muted grid under a lit grid of identical layout; the lit one is masked by a black strip litWidth
 * wide that hugs the trailing edge while waxing and the leading edge while waning, and the whole
 * stack is clipped to a circle.
 */
#include "shared/views/sky/MoonView.h"

#include "shared/views/kit/Caption.h"
#include "shared/views/kit/DotGrid.h"
#include "shared/views/sky/CardFrame.h"

#include <algorithm>
#include <cmath>

namespace plyx {

namespace {
constexpr const char* kTitle = "Moon";
constexpr double kDotSize = 4;
} // namespace

double MoonView::litWidth() const {
    // Out-of-range fractions are held at the ends: 1.3 lights all 72 units, 0.25 lights 18.
    const double f = std::isfinite(data.illuminated) ? std::clamp(data.illuminated, 0.0, 1.0) : 0.0;
    return kDiscSize * f;
}

ui::View MoonView::disc() const {
    const double u = ctx.u;
    const int all = kDiscDots * kDiscDots;
    const auto grid = [&](const ui::Color& c) {
        // Both grids fill all 64 dots and differ only in colour, so they line up dot for dot under
        // the mask.
        return DotGrid{kDiscDots, kDiscDots, all, kDotSize, c, c, std::nullopt, ui::Color::clear(), u}.body();
    };
    // The lit grid shows only through a strip as wide as the lit fraction,
    // standing at the side the sun lights.
    ui::FlexFrame side;
    side.maxWidth = ui::infinity;
    side.maxHeight = ui::infinity;
    side.alignment = data.waxing ? ui::Alignment::trailing : ui::Alignment::leading;
    // The strip's width is scaled by u; the flexible frame stretches to the disc so its alignment
    // pushes the strip to one side.
    const ui::View strip = ui::Rectangle().fill(ui::Color::black()).frame(litWidth() * u, std::nullopt).frame(side);
    return ui::ZStack({grid(ctx.pal.muted), grid(ctx.pal.fill).mask(strip)}, ui::Alignment::center)
        .frame(kDiscSize * u, kDiscSize * u)
        .clipShape(ui::Circle());
}

ui::View MoonView::body() const {
    const double u = ctx.u;
    ui::FlexFrame across;
    across.maxWidth = ui::infinity;
    return cardFrame(ui::VStack(
                         {
                             Caption{kTitle, 9, 0.16, ctx.pal.inkDim, ctx},
                             disc().frame(across).padding(ui::Edges::top, 10 * u),
                             ui::Spacer(0),
                             Caption{data.phaseName, 10, 0.1, ctx.pal.ink, ctx},
                             Caption{data.detail(), 9, 0, ctx.pal.inkFaint, ctx}.body().padding(ui::Edges::top, 3 * u),
                         },
                         ui::HorizontalAlignment::leading, 0),
                     u);
}

} // namespace plyx
