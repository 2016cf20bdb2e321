#include "shared/foundation/WidgetPalette.h"

#include "platform/ui/Style.h"
#include "shared/foundation/PlyxTokens.h"

#include <cmath>

namespace plyx {
namespace {
using ui::Color;

// Muted marks on solid and accent backgrounds: the same grey whatever the
// tone or accent.
constexpr Color kMutedGrey = Color::grey255(76);

WidgetPalette solid(WidgetPalette::Tone tone, const Color& accent) {
    if (tone == WidgetPalette::Tone::light)
        return {Color::grey255(17),  Color::grey255(138), Color::grey255(196),
                accent,              Color::grey255(226), Color::grey255(17),
                Color::grey255(236), Color::rgb(244 / 255.0, 244 / 255.0, 242 / 255.0), kMutedGrey};
    return {Color::grey255(245), Color::grey255(138), Color::grey255(95), accent,
            Color::grey255(58),  Color::grey255(245), Color::grey255(46), Color::grey255(31), kMutedGrey};
}

// The WCAG 2 relative luminance of an opaque colour.
double luminance(const Color& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The glass as it shows over a white desktop: of every desktop the lightest
// glass, so the one that leaves a light ink the least contrast. Taken from
// the renderer: the opacity reaches the pixels quantised, and a level off
// is enough to take an ink tinted just far enough under 3:1.
Color glassOverWhite() {
    static const Color seen = ui::drawnOver(ui::materialColor(ui::Material::ultraThin), Color::white());
    return seen;
}

// Accent inks on glass: the accent moved towards white, a quarter of the way
// at least and further for a dark accent, until it keeps 3:1 against the
// glass over a white desktop. Moving towards white keeps the hue, and taking
// no more than needed keeps the colour as deep as the accent allows. The
// check is made on the colour as drawn, in whole 8-bit levels, so rounding
// cannot pull a tint that just makes it back under.
Color glassAccent(const Color& accent) {
    constexpr double kLeast = 0.25, kContrast = 3.0;
    const double floor = kContrast * (luminance(glassOverWhite()) + 0.05) - 0.05;
    auto level = [](double v) { return std::round(v * 255) / 255; };
    auto reads = [&](double amount) {
        const Color c = brightened(accent, amount);
        return luminance(Color::rgb(level(c.r), level(c.g), level(c.b))) >= floor;
    };
    if (reads(kLeast)) return brightened(accent, kLeast);
    // Luminance only grows towards white, and white reads: halve the range
    // between a tint that falls short and one that reads.
    double low = kLeast, high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        if (reads(mid))
            high = mid;
        else
            low = mid;
    }
    return brightened(accent, high);
}

// Glass is smoke over an unknown desktop: every role is white at some
// strength, but for the accent, which is tinted until it reads on it. Muted
// marks take the faint ink's strength, halfway between the track and a lit
// mark, which keeps them above 3:1 over a white desktop.
WidgetPalette glass(const Color& accent) {
    const Color w = Color::white();
    return {w, w.opacity(0.65), w.opacity(0.5), glassAccent(accent), w.opacity(0.25), w, w.opacity(0.18),
            w.opacity(0.1), w.opacity(0.5)};
}

// On an accent background the accent itself is the backdrop, so the inks are
// one base colour: near-black over a light accent, white over any other.
WidgetPalette onAccent(const Color& accent) {
    if (isLightAccent(accent)) {
        const Color b = Color::grey255(17);
        return {b, b.opacity(0.55), b.opacity(0.4), b, b.opacity(0.22), b, b.opacity(0.2), b.opacity(0.1), kMutedGrey};
    }
    const Color b = Color::white();
    return {b, b.opacity(0.7), b.opacity(0.55), b, b.opacity(0.3), b, b.opacity(0.2), b.opacity(0.1), kMutedGrey};
}
} // namespace

WidgetPalette WidgetPalette::resolve(ThemeSettings::SurfaceStyle surface, Tone tone, const ui::Color& accent) {
    switch (surface) {
    case ThemeSettings::SurfaceStyle::solid: return solid(tone, accent);
    case ThemeSettings::SurfaceStyle::glass: return glass(accent);
    case ThemeSettings::SurfaceStyle::accent: return onAccent(accent);
    }
    return solid(tone, accent);
}

WidgetBackground WidgetPalette::background(ThemeSettings::SurfaceStyle surface, Tone tone, const ui::Color& accent) {
    WidgetBackground bg;
    switch (surface) {
    case ThemeSettings::SurfaceStyle::solid:
        bg.kind = WidgetBackground::Kind::color;
        bg.color = tone == Tone::dark ? PlyxTokens::ink : PlyxTokens::paper;
        break;
    case ThemeSettings::SurfaceStyle::glass: bg.kind = WidgetBackground::Kind::ultraThinMaterial; break;
    case ThemeSettings::SurfaceStyle::accent:
        bg.kind = WidgetBackground::Kind::verticalGradient;
        bg.top = brightened(accent, 0.18);
        bg.bottom = accent;
        break;
    }
    return bg;
}

} // namespace plyx
