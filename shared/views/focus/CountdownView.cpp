/*
 * Shows the whole local days left until an optional target date, with a singular or plural caption
 * and the target's date and hour below. With no target it shows a dash, the plural caption and a
 * prompt to set a date. The count is worked out inside an environment reader, so it follows the
 * environment's current time rather than one fixed when the view was built.
 */
#include "shared/views/focus/CountdownView.h"

#include "platform/time/CivilDays.h"
#include "platform/time/Time.h"
#include "shared/foundation/PlyxFonts.h"
#include "shared/views/kit/Caption.h"

#include <algorithm>

namespace plyx {

namespace {
constexpr const char* kNoCount = "\u2014";
constexpr const char* kDayLeft = "Day left";
constexpr const char* kDaysLeft = "Days left";
constexpr const char* kSetDate = "Set a date";
constexpr const char* kDetailPattern = "MMM d \u00b7 ha";

std::int64_t localDay(Date d) {
    const auto c = time::components(d);
    // Local dates, not instants, so a day lost or gained to a clock change
    // still counts as one day.
    return time::daysFromCivil(c.year, c.month, c.day);
}
} // namespace

// Never negative: a target already past gives 0. Example: a target on 13 March and now late on 1
// March gives 13 − 1 = 12, whatever the hours of either.
std::int64_t CountdownView::daysLeft(Date target, Date now) {
    return std::max<std::int64_t>(0, localDay(target) - localDay(now));
}

std::string CountdownView::detailText(Date target) { return time::format(target, kDetailPattern); }

ui::View CountdownView::body() const {
    const double u = ctx.u;
    // The view is captured by copy, so the closure keeps its own target, name and context.
    return ui::ReadEnvironment([*this, u](const ui::Environment& env) {
        // With no target the 0 is never shown: the numeral falls back to the dash and the caption
        // to the plural.
        const std::int64_t days = target ? daysLeft(*target, env.now) : 0;
        return ui::VStack(
                   {
                       DotCaption{name, 9, 0.16, ctx.pal.accent, ctx.pal.inkDim, ctx},
                       numeralFit(ui::Text(target ? std::to_string(days) : kNoCount)
                                      .font(PlyxFonts::numerals(64 * u, ctx.theme.numerals, ui::FontWeight::black)))
                           .foregroundColor(ctx.pal.ink)
                           .padding(ui::Edges::top, 8 * u),
                       ui::Spacer(0),
                       Caption{target && days == 1 ? kDayLeft : kDaysLeft, 10, 0.14, ctx.pal.ink, ctx},
                       Caption{target ? upperCased(detailText(*target)) : kSetDate, 9, 0, ctx.pal.inkFaint, ctx}
                           .body()
                           .padding(ui::Edges::top, 3 * u),
                   },
                   ui::HorizontalAlignment::leading, 0)
            .padding(ui::EdgeInsets{20 * u, 22 * u, 20 * u, 22 * u})
            .frameFill(ui::Alignment::topLeading);
    });
}

} // namespace plyx
