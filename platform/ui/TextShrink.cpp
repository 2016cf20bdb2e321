#include "platform/ui/TextShrink.h"

#include <algorithm>
#include <cmath>

namespace plyx::ui::detail {

namespace {

// A single line's width and height follow its font size almost in proportion,
// so the smaller of the ratios of the offered width and height to the full ones
// is nearly the answer. It misses by what does not scale (kerning, advances and
// metrics rounded at the oversampled size), a fraction of a percent: four tries
// half a percent apart cover two percent below the ratio before the bisection
// takes over.
constexpr int kOneLineTries = 4;
constexpr double kOneLineStep = 0.995;

// Ten halvings of [minimum, 1] find the scale to within (1 - minimum) / 1024:
// under 0.1 % of the font size, a tenth of a device pixel for a 60-point
// numeral at a ratio of 2, and each try costs a full layout.
constexpr int kBisections = 10;

} // namespace

TextLayout shrinkToFit(const LayoutAtScale& layoutAt, ProposedSize p, double minScale, bool oneLine) {
    const bool boundedWidth = p.width && std::isfinite(*p.width);
    const bool boundedHeight = p.height && std::isfinite(*p.height);
    // A layout fits when it shows everything within the offered size: nothing
    // cut, and no taller than offered (a text always shows one line, even in
    // less height than one line takes).
    const auto fits = [&](const TextLayout& l) {
        return !l.cut && !(boundedHeight && l.size.height > *p.height + kFitTolerance);
    };
    TextLayout full = layoutAt(1, p);
    if (fits(full) || minScale >= 1) return full;
    TextLayout smallest = layoutAt(minScale, p);
    if (!fits(smallest)) return smallest;
    double lo = minScale, hi = 1;
    TextLayout best = smallest;
    if (oneLine && (boundedWidth || boundedHeight)) {
        const Size ideal = layoutAt(1, {std::nullopt, std::nullopt}).size;
        double ratio = 1;
        if (boundedWidth && ideal.width > 0) ratio = std::min(ratio, *p.width / ideal.width);
        if (boundedHeight && ideal.height > 0) ratio = std::min(ratio, *p.height / ideal.height);
        double guess = std::clamp(ratio, minScale, 1.0);
        for (int i = 0; i < kOneLineTries && guess > minScale;
             ++i, guess = std::max(minScale, guess * kOneLineStep)) {
            TextLayout trial = layoutAt(guess, p);
            if (fits(trial)) return trial;
            hi = guess;
        }
    }
    for (int i = 0; i < kBisections; ++i) {
        const double mid = (lo + hi) / 2;
        TextLayout trial = layoutAt(mid, p);
        if (fits(trial)) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid;
        }
    }
    return best;
}

} // namespace plyx::ui::detail
