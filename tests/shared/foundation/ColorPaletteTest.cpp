/*
 * Covers the colour helpers and the widget palette. Hex text is parsed with surrounding whitespace
 * trimmed and written back as upper-case six-digit RGB. Brightening mixes a colour towards white,
 * and a fixed luma threshold tells light accents apart. WidgetPalette::resolve returns a
 * nine-colour palette for each surface style and tone, and WidgetPalette::background the fill
 * behind it. The glass accent is checked by rendering a swatch over white and measuring its
 * contrast.
 */
#include "platform/ui/Render.h"
#include "platform/ui/View.h"
#include "shared/foundation/PlyxTokens.h"
#include "shared/foundation/PlyxWidgetRoot.h"
#include "shared/foundation/WidgetPalette.h"
#include "tests/support/dump/DumpLines.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>

namespace plyx {
namespace {

using ui::Color;
using Surface = ThemeSettings::SurfaceStyle;
using Tone = WidgetPalette::Tone;

// Scales 0–255 channels to unit range. Fractional inputs such as 71.25 are allowed for exact
// expectations.
Color rgb255(double r, double g, double b, double a = 1) { return Color::rgb(r / 255, g / 255, b / 255, a); }

// Channels come from divisions by 255, so exact equality on doubles is avoided in favour of a 1e-9
// tolerance.
void expectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-9) << what;
    EXPECT_NEAR(got.g, want.g, 1e-9) << what;
    EXPECT_NEAR(got.b, want.b, 1e-9) << what;
    EXPECT_NEAR(got.a, want.a, 1e-9) << what;
}

// "+D7192" reads as the number 0xD7192, giving 13, 113, 146. "-00000" is zero and so black, but
// any other negative fails. Eight digits, a doubled '#', inner spaces and non-hex digits are all
// rejected.
TEST(HexColour, ReadsLikeTheIntegerParser) {
    const std::pair<const char*, std::optional<Color>> cases[] = {
        {"#D71921", PlyxTokens::nothingRed},
        {"d71921", PlyxTokens::nothingRed},
        {"  #30D158\n", PlyxTokens::green},
        {"\t30d158 \r\n", PlyxTokens::green},
        {"\xC2\xA0#30D158\xE2\x80\xA8", PlyxTokens::green}, // no-break space, line separator
        {"+D7192", rgb255(13, 113, 146)},
        {"-00000", rgb255(0, 0, 0)},
        {"-00001", std::nullopt},
        {"##D71921", std::nullopt},
        {"D7192", std::nullopt},
        {"D7192G", std::nullopt},
        {"#D71921FF", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"+-1234", std::nullopt},
        {"D7 921", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        const auto got = colorFromHexString(text);
        ASSERT_EQ(got.has_value(), want.has_value()) << '"' << text << '"';
        if (want) expectColor(*got, *want, text);
    }
}

// The round trip holds to 1e-9, which requires each listed token's channels to lie on 1/255 steps.
TEST(HexColour, WritesUpperCaseRoundingHalvesUpAndReadsBack) {
    EXPECT_EQ(hexString(PlyxTokens::nothingRed), "#D71921");
    EXPECT_EQ(hexString(Color::rgb(0.5, 0, 1)).substr(0, 3), "#80");   // 127.5 -> 128
    EXPECT_EQ(hexString(Color::rgb(0.5, 0, 1, 0.2)), "#8000FF");        // opacity not written
    EXPECT_EQ(hexString(Color::rgb(-0.2, 1.4, NAN)), "#00FF00");        // held to 0...1
    for (const Color& c : {PlyxTokens::blue, PlyxTokens::orange, PlyxTokens::purple, PlyxTokens::green})
        expectColor(colorFromHexString(hexString(c)).value(), c, hexString(c));
}

// Each channel moves to c + (1 − c)·t, so a channel of 10 becomes 10 + 245 × 0.25 = 71.25. The
// result is opaque and capped at white. A colour counts as light only when its luma is strictly
// above 0.62.
TEST(HexColour, BrightenAndLightness) {
    expectColor(brightened(PlyxTokens::blue, 0.25), rgb255(71.25, 162.75, 255), "blue +0.25");
    expectColor(brightened(Color::rgb(0.2, 0.4, 0.6, 0.3), 0), Color::rgb(0.2, 0.4, 0.6, 1), "opaque result");
    expectColor(brightened(Color::rgb(0.9, 0.9, 0.9), 2), Color::white(), "capped at white");

    EXPECT_TRUE(isLightAccent(PlyxTokens::orange));
    for (const Color& c : {PlyxTokens::nothingRed, PlyxTokens::blue, PlyxTokens::purple, PlyxTokens::green})
        EXPECT_FALSE(isLightAccent(c));
    // A grey of luma exactly 0.62 is not light; a hair above is.
    EXPECT_FALSE(isLightAccent(Color::rgb(0.62, 0.62, 0.62)));
    EXPECT_TRUE(isLightAccent(Color::rgb(0.6201, 0.6201, 0.6201)));
}

// The nine slots compared in order. Light and dark differ in every slot except the accent, the 138
// grey and the final 76 grey.
TEST(WidgetPalette, SolidTablesByTone) {
    const Color accent = PlyxTokens::blue;
    const auto light = WidgetPalette::resolve(Surface::solid, Tone::light, accent);
    const auto dark = WidgetPalette::resolve(Surface::solid, Tone::dark, accent);
    const WidgetPalette wantLight{Color::grey255(17),  Color::grey255(138), Color::grey255(196),
                                  accent,              Color::grey255(226), Color::grey255(17),
                                  Color::grey255(236), rgb255(244, 244, 242), Color::grey255(76)};
    const WidgetPalette wantDark{Color::grey255(245), Color::grey255(138), Color::grey255(95),
                                 accent,              Color::grey255(58),  Color::grey255(245),
                                 Color::grey255(46),  Color::grey255(31),  Color::grey255(76)};
    EXPECT_EQ(light, wantLight);
    EXPECT_EQ(dark, wantDark);
}

// Glass uses white at fixed opacities with the accent brightened by a quarter, whatever the tone.
// On an accent surface the ink is grey 17 on a light accent such as orange and white on a dark
// one, again for either tone.
TEST(WidgetPalette, GlassAndAccentIgnoreTheTone) {
    const Color w = Color::white();
    const auto glass = WidgetPalette::resolve(Surface::glass, Tone::light, PlyxTokens::blue);
    EXPECT_EQ(glass, WidgetPalette::resolve(Surface::glass, Tone::dark, PlyxTokens::blue));
    EXPECT_EQ(glass, (WidgetPalette{w, w.opacity(0.65), w.opacity(0.5), brightened(PlyxTokens::blue, 0.25),
                                    w.opacity(0.25), w, w.opacity(0.18), w.opacity(0.1), w.opacity(0.5)}));

    const auto onOrange = WidgetPalette::resolve(Surface::accent, Tone::dark, PlyxTokens::orange);
    EXPECT_EQ(onOrange, WidgetPalette::resolve(Surface::accent, Tone::light, PlyxTokens::orange));
    const Color b = Color::grey255(17);
    EXPECT_EQ(onOrange, (WidgetPalette{b, b.opacity(0.55), b.opacity(0.4), b, b.opacity(0.22), b, b.opacity(0.2),
                                       b.opacity(0.1), Color::grey255(76)}));

    const auto onPurple = WidgetPalette::resolve(Surface::accent, Tone::light, PlyxTokens::purple);
    EXPECT_EQ(onPurple, (WidgetPalette{w, w.opacity(0.7), w.opacity(0.55), w, w.opacity(0.3), w, w.opacity(0.2),
                                       w.opacity(0.1), Color::grey255(76)}));
}

// On glass the accent is moved towards white until it keeps 3:1 against the
// glass over a white desktop: a light accent keeps the usual quarter tint, a
// dark one goes no further than it must, and neither leaves its hue. Both
// are read from a render: a swatch of the ink on the glass fill, laid over
// white, as a window shows it.
TEST(WidgetPalette, GlassTintsTheAccentJustUntilItReadsOverWhite) {
    // Converts to QColor to read HSV hue and saturation.
    auto q = [](const Color& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b)); };
    const struct {
        const char* name;
        Color accent;
        bool quarterReads; // worked out by hand: the quarter tint already keeps 3:1
    } cases[] = {
        {"red", PlyxTokens::nothingRed, false},
        {"blue", PlyxTokens::blue, true},
        {"purple", PlyxTokens::purple, true},
        {"orange", PlyxTokens::orange, true},
        {"green", PlyxTokens::green, true},
        {"navy", rgb255(0x2B, 0x3A, 0x67), false},
        {"dark red", rgb255(0x40, 0, 0), false},
        {"pure blue", Color::rgb(0, 0, 1), false},
        {"near black", Color::grey255(0x1A), false},
        {"black", Color::black(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The swatch is a 12×12 glass fill with a 4×4 ink square centred in it. Pixel (1,1) lies
        // in the glass and (6,6) inside the ink.
        const Color tint = WidgetPalette::resolve(Surface::glass, Tone::dark, c.accent).accent;
        const ui::View swatch =
            ui::ZStack({ui::Rectangle().fill(shapeStyle(WidgetPalette::background(Surface::glass, Tone::dark, c.accent))),
                        ui::Rectangle().fill(tint).frame(4, 4)});
        const QImage seen = test::over(test::flat(Qt::white), ui::render(swatch, {12, 12}, 1, {}).image);
        const QColor glass = seen.pixelColor(1, 1), ink = seen.pixelColor(6, 6);
        const double contrast = test::contrast(ink, glass);
        EXPECT_GE(contrast, 3.0) << ink.name().toStdString() << " on " << glass.name().toStdString();
        // Accents whose quarter tint already reads must get exactly that tint. The others must
        // stop below 3.06, just past the 3:1 they need.
        if (c.quarterReads) {
            EXPECT_EQ(tint, brightened(c.accent, 0.25));
        } else {
            EXPECT_LT(contrast, 3.06) << "tinted further than it needs";
        }
        // Grey accents have no defined hue, so only saturated ones are held to within 1.5 degrees.
        if (q(c.accent).hsvSaturation() > 0) {
            EXPECT_NEAR(q(tint).hsvHueF() * 360, q(c.accent).hsvHueF() * 360, 1.5) << q(tint).name().toStdString();
        }
        EXPECT_EQ(tint.a, 1);
    }
}

// A solid surface is grey 22 in dark and white in light, glass uses a material, and an accent
// surface runs from the accent brightened by 0.18 at the top to the plain accent at the bottom.
TEST(WidgetPalette, Backgrounds) {
    using K = WidgetBackground::Kind;
    const auto solidDark = WidgetPalette::background(Surface::solid, Tone::dark, PlyxTokens::green);
    EXPECT_EQ(solidDark.kind, K::color);
    EXPECT_EQ(solidDark.color, Color::grey255(22));
    EXPECT_EQ(WidgetPalette::background(Surface::solid, Tone::light, PlyxTokens::green).color, Color::white());
    EXPECT_EQ(WidgetPalette::background(Surface::glass, Tone::light, PlyxTokens::green).kind, K::ultraThinMaterial);
    const auto acc = WidgetPalette::background(Surface::accent, Tone::light, PlyxTokens::blue);
    EXPECT_EQ(acc.kind, K::verticalGradient);
    EXPECT_EQ(acc.top, brightened(PlyxTokens::blue, 0.18));
    EXPECT_EQ(acc.bottom, PlyxTokens::blue);
}

} // namespace
} // namespace plyx

