/*
 * Draws a week of screen time: a header with the daily average as hours and minutes, over a dot
 * bar chart with one bar per day, scaled to the busiest day. Today takes the accent colour and an
 * accent label, the peak day the fill colour, and the rest are muted.
 */
#include "shared/views/screentime/ScreenTimeWeekly.h"

#include "shared/foundation/PlyxFonts.h"
#include "shared/views/kit/Caption.h"
#include "shared/views/screentime/Hm.h"

#include <algorithm>

namespace plyx {

namespace {
constexpr const char* kTitle = "Daily average";
} // namespace

// Integer mean, truncated: days of 100, 101 and 101 minutes sum to 302 and give 100. An empty week
// gives 0 instead of dividing by zero.
std::int64_t ScreenTimeWeekly::average(const UsageSnapshot& data) {
    if (data.week.empty()) return 0;
    std::int64_t sum = 0;
    for (const auto& d : data.week) sum += d.minutes;
    return sum / static_cast<std::int64_t>(data.week.size());
}

std::vector<DotBarChart::Bar> ScreenTimeWeekly::bars() const {
    // The 1 stands only for an empty week; otherwise peak is the busiest day, which can still be
    // 0, hence the check below.
    double peak = 1;
    if (!data.week.empty())
        peak = static_cast<double>(std::max_element(data.week.begin(), data.week.end(), [](const auto& a, const auto& b) {
                                       return a.minutes < b.minutes;
                                   })->minutes);
    std::vector<DotBarChart::Bar> out;
    out.reserve(data.week.size());
    for (const auto& d : data.week) {
        // A week without minutes draws empty bars, not 0 / 0.
        const double value = peak > 0 ? static_cast<double>(d.minutes) / peak : 0;
        // Today is checked before the peak, so a day that is both takes today's colours.
        if (d.isToday)
            out.emplace_back(value, ctx.pal.accent, d.label, ctx.pal.accent);
        else if (d.isPeak)
            out.emplace_back(value, ctx.pal.fill, d.label);
        else
            out.emplace_back(value, ctx.pal.muted, d.label);
    }
    return out;
}

ui::View ScreenTimeWeekly::body() const {
    const double u = ctx.u;
    ui::View header = ui::HStack(
        {Caption{kTitle, 10, 0.14, ctx.pal.inkDim, ctx}, ui::Spacer(),
         numeralFit(ui::Text(hm(average(data)))
                        .font(PlyxFonts::numerals(20 * u, ctx.theme.numerals, ui::FontWeight::heavy)))
             .foregroundColor(ctx.pal.ink)},
        ui::VerticalAlignment::firstTextBaseline);
    // System-sans themes use the system font at 8.5 units; any other label style uses the theme's
    // own label font.
    ui::Font labelFont = ctx.theme.labels == ThemeSettings::LabelStyle::systemSans
                             ? ui::Font::system(8.5 * u, ui::FontWeight::medium)
                             : PlyxFonts::label(8.5 * u, ctx.theme.labels);
    DotBarChart chart{bars(), 30, 56, 8, 6.4, ctx.pal.track, labelFont, ctx.pal.inkFaint, u};
    return ui::VStack({header, ui::Spacer(0), chart.body()}, ui::HorizontalAlignment::center, 0)
        .padding(ui::EdgeInsets{20 * u, 26 * u, 16 * u, 26 * u})
        .frameFill(ui::Alignment::center);
}

} // namespace plyx
