// Inks drawn in a hue on glass (the accent, and any colour with a meaning of
// its own) must keep 3:1 against the glass laid over a white desktop, the
// lightest the glass ever gets, in every widget and for every accent a user
// can pick, a dark custom one included.
#include "app/catalog/CatalogPreview.h"
#include "app/catalog/WidgetCard.h"
#include "platform/ui/Render.h"
#include "shared/models/SampleMoment.h"
#include "tests/shared/views/ViewTestContext.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace plyx;

namespace {

QColor qcolor(const ui::Color& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

/// `ink` painted over the opaque `behind`, as the painter blends it.
QColor laid(const QColor& behind, const QColor& ink) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(behind);
    QPainter(&pixel).fillRect(0, 0, 1, 1, ink);
    return pixel.pixelColor(0, 0);
}

struct Ink {
    QColor color;      ///< as the dump gives it, its own opacity in alpha
    double strength;   ///< its opacity times every opacity above it
    std::string line;
};

/// Every colour drawn with a hue in `widget` on glass in `theme`: white and
/// grey inks aside.
std::vector<Ink> hueInks(const CatalogWidget& widget, const ThemeSettings& theme) {
    const auto size = WidgetCatalog::designSize(widget.size);
    const WidgetCard card{widget.tone, size, theme, std::nullopt, true,
                          [widget](const WCtx& ctx) { return widget.preview(ctx); }};
    // A colour is a key's value or a gradient's stop; text in quotes is neither.
    static const std::regex colour(R"((?:\s\w+=|[(,])(#[0-9A-F]{8}))");
    std::vector<Ink> out;
    std::vector<std::pair<int, double>> opacities; // (indent, value) of the opacity nodes above
    for (const auto& l : test::dumpLines(card.body(), size, test::at(models::sampleMoment()))) {
        while (!opacities.empty() && opacities.back().first >= l.indent) opacities.pop_back();
        if (l.kind == "opacity") opacities.emplace_back(l.indent, std::stod(l.attr("value")));
        double above = 1;
        for (const auto& o : opacities) above *= o.second;
        const std::string attrs = " " + l.attrs;
        for (std::sregex_iterator m(attrs.begin(), attrs.end(), colour), end; m != end; ++m) {
            const QColor c(QString::fromStdString((*m)[1].str().substr(0, 7)));
            if (c.hsvSaturationF() < 0.1) continue;
            const int alpha = std::stoi((*m)[1].str().substr(7), nullptr, 16);
            std::ostringstream line;
            line << l;
            out.push_back({c, alpha / 255.0 * above, line.str()});
        }
    }
    return out;
}

double hueDistance(const QColor& a, const QColor& b) {
    const double d = std::fabs(a.hsvHueF() - b.hsvHueF()) * 360;
    return std::min(d, 360 - d);
}

/// The glass as the renderer draws a card of it, laid over a white desktop.
QColor glassOverWhite() {
    ThemeSettings theme;
    theme.surface = ThemeSettings::SurfaceStyle::glass;
    const ui::Size size = WidgetCatalog::designSize(CatalogWidget::Size::small);
    const WidgetCard bare{WidgetPalette::Tone::dark, size, theme, std::nullopt, true, nullptr};
    const QImage drawn = ui::render(bare.body(), size, 1, {}).image;
    return test::over(test::flat(Qt::white), drawn).pixelColor(drawn.width() / 2, drawn.height() / 2);
}

TEST(GlassInks, EveryHueInkKeepsThreeToOneOverAWhiteDesktop) {
    const QColor glass = glassOverWhite();
    // The glass over white is a mid grey, not white: the inks below are
    // measured against what a person sees.
    ASSERT_LT(glass.lightness(), 128) << glass.name().toStdString();

    using A = ThemeSettings::Accent;
    const A accents[] = {A::named(A::Kind::nothingRed), A::named(A::Kind::blue), A::named(A::Kind::orange),
                         A::named(A::Kind::purple),     A::named(A::Kind::green),
                         // Dark enough to need far more than the usual tint.
                         A::custom("#2B3A67"), A::custom("#400000"), A::custom("#0000FF")};
    // Widgets whose accent marks and captions are read on their own: each
    // must show the accent's hue, so the sweep is never about nothing.
    const std::set<std::string> accented{"plyx.stock", "plyx.weather.rain", "plyx.screentime.weekly",
                                         "plyx.calendar.bigDate", "plyx.battery.log"};
    for (const auto& accent : accents) {
        ThemeSettings theme;
        theme.surface = ThemeSettings::SurfaceStyle::glass;
        theme.accent = accent;
        const QColor hue = qcolor(accent.color());
        SCOPED_TRACE(hue.name().toStdString());
        std::set<std::string> inAccentHue;
        for (const auto& w : WidgetCatalog::all()) {
            for (const auto& ink : hueInks(w, theme)) {
                if (hueDistance(ink.color, hue) < 2) inAccentHue.insert(w.kind);
                // Under half strength a hue backs something else (the unfilled
                // part of a progress bar) and is not read on its own.
                if (ink.strength < 0.5) continue;
                QColor drawn = ink.color;
                drawn.setAlphaF(float(ink.strength));
                const QColor seen = laid(glass, drawn);
                EXPECT_GE(test::contrast(seen, glass), 3.0)
                    << w.kind << ": " << seen.name().toStdString() << " on " << glass.name().toStdString() << "\n"
                    << ink.line;
            }
        }
        for (const auto& kind : accented) EXPECT_TRUE(inAccentHue.count(kind)) << kind << " shows no accent ink";
    }
}

} // namespace
