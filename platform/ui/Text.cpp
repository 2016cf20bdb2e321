// The text element: a string drawn in the inherited text style, laid out by
// `layLines` and shrunk by `shrinkToFit` when it would be cut or is taller than offered.
#include "platform/ui/TextShrink.h"

#include "platform/base/TextCase.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace plyx::ui::detail {

namespace {

// Holds the raw string until build, which reads the context's text style and foreground, so the
// same node drawn under different contexts gets different elements.
struct TextNode final : Node {
    std::string text;
    ElementPtr build(const BuildContext& ctx) const override;
};

// Keeps the text split into paragraphs plus its style and fill. `laid_` holds the layout chosen
// for the arranged frame, and draw, inkBounds and drawKey all read it. Layouts for other proposals
// come from a small memo.
class TextElement final : public Element {
public:
    TextElement(QString text, TextStyle style, ShapeStyle color)
        : text_(std::move(text)), style_(std::move(style)), color_(std::move(color)) {
        // Splitting keeps empty parts, so "a\n\nb" gives three paragraphs and a trailing newline
        // adds an empty last one, each laid out as its own paragraph by layLines.
        paragraphs_ = text_.split(u'\n');
    }

    const char* kind() const override { return "Text"; }
    void dumpAttributes(std::string& out) const override {
        QString shown;
        // Shows the arranged lines rather than `text_`, so the dump reflects wrapping and cutting,
        // with line breaks written as a literal backslash-n.
        for (size_t i = 0; i < laid_.lines.size(); ++i) {
            if (i) shown += QStringLiteral("\\n");
            shown += laid_.lines[i];
        }
        out += " text=\"" + shown.toStdString() + "\"";
        out += " color=" + describeStyle(color_);
        out += " font=" + (style_.font.family.empty() ? std::string("system") : style_.font.family);
        // The shrunk size: a 20-point font laid out at scale 0.8 dumps as size=16; tracking is
        // scaled the same way.
        out += " size=" + formatNumber(style_.font.size * laid_.scale);
        // Indexed by the weight's enum value, so this table's order must follow FontWeight's.
        static const char* const weights[] = {"ultraLight", "thin", "light", "regular", "medium",
                                              "semibold", "bold", "heavy", "black"};
        if (style_.font.weight != FontWeight::regular) out += std::string(" weight=") + weights[int(style_.font.weight)];
        if (style_.font.design == FontDesign::monospaced) out += " design=monospaced";
        if (style_.font.design == FontDesign::rounded) out += " design=rounded";
        if (style_.tracking != 0) out += " tracking=" + formatNumber(style_.tracking * laid_.scale);
        if (style_.strikethrough) out += " strikethrough";
    }

    double firstBaseline(Size size) override {
        // The same proposal as measure and arrange, so this normally hits the memo instead of
        // laying out again.
        const TextLayout l = layout({size.width, size.height});
        return top(l, size) + l.ascent;
    }
    double lastBaseline(Size size) override {
        const TextLayout l = layout({size.width, size.height});
        // Each line after the first moves down by lineHeight + gap: three lines with lineHeight
        // 20, gap 4, ascent 15 and no top offset give 2 × 24 + 15 = 63.
        return top(l, size) + double(l.lines.size() - 1) * (l.lineHeight + l.gap) + l.ascent;
    }

    void draw(DrawContext& dc) const override {
        QPainter& p = dc.painter;
        // The shaper for the scale the arranged layout settled on, so drawn widths match the
        // widths the lines were broken at.
        const Shaper& shaper = shaperAt(laid_.scale);
        const QRectF box(frame_.x, frame_.y, frame_.width, frame_.height);
        // With a damage region, painting is skipped when dc.paints declines the ink bounds under
        // this key.
        if (dc.damage && !dc.paints(inkBounds(shaper), drawKey())) return;
        p.save();
        p.setPen(QPen(toBrush(color_, box), 1));
        // Starts below the vertical centring offset, the same offset baselines use.
        double y = frame_.y + top(laid_, frame_.size());
        for (const auto& line : laid_.lines) {
            const double w = shaper.advance(line);
            double x = frame_.x;
            // With a 100-wide frame and a 60-wide line, center starts 20 in and trailing 40 in;
            // leading keeps frame_.x.
            if (style_.alignment == TextAlignment::center) x += (frame_.width - w) / 2;
            if (style_.alignment == TextAlignment::trailing) x += frame_.width - w;
            shaper.draw(p, QPointF(x, y + laid_.ascent), line);
            if (style_.strikethrough) {
                // Held to at least 0.5 so a font reporting a thin or zero strike thickness still
                // shows a stroke.
                const double lineWidth = std::max(0.5, shaper.lineWidth());
                // strikeOutPos is measured up from the baseline, hence the subtraction.
                const double sy = y + laid_.ascent - shaper.strikeOutPos();
                const QBrush brush = style_.strikethroughColor ? QBrush(toQColor(*style_.strikethroughColor))
                                                               : toBrush(color_, box);
                p.fillRect(QRectF(x, sy - lineWidth / 2, w, lineWidth), brush);
            }
            y += laid_.lineHeight + laid_.gap;
        }
        p.restore();
    }

protected:
    // measure answers from the memo; arrange stores the layout for the final frame, and draw needs
    // it to have run first.
    Size measure(ProposedSize p) override { return layout(p).size; }
    void arrange(Rect frame) override { laid_ = layout({frame.width, frame.height}); }

private:
    /// Where the lines are drawn, with a line's height around them for glyphs
    /// that reach past their advance or line (accents, overhangs, strikes).
    QRectF inkBounds(const Shaper& shaper) const {
        // A line's height, but at least 2 points, added on every side.
        const double reach = std::max(2.0, laid_.lineHeight);
        const double y0 = frame_.y + top(laid_, frame_.size());
        // Starts at the frame's edges and widens for lines that overhang them, such as a centred
        // line wider than the frame.
        double left = frame_.x, right = frame_.x + frame_.width;
        for (const auto& line : laid_.lines) {
            const double w = shaper.advance(line);
            double x = frame_.x;
            if (style_.alignment == TextAlignment::center) x += (frame_.width - w) / 2;
            if (style_.alignment == TextAlignment::trailing) x += frame_.width - w;
            left = std::min(left, x);
            right = std::max(right, x + w);
        }
        const double height = double(laid_.lines.size()) * (laid_.lineHeight + laid_.gap);
        // Covers the taller of the frame and the lines, from whichever top is higher.
        return QRectF(left, std::min(frame_.y, y0), right - left, std::max(frame_.height, height))
            .adjusted(-reach, -reach, reach, reach);
    }

    /// Everything besides the painter's state that decides the drawn pixels.
    std::uint64_t drawKey() const {
        // Folds in the lines, family, metrics, frame and style flags. The flags are packed by
        // shift (weight 24, design 16, alignment 8, digits 1, strike 0), so each must stay below
        // the next field's bit.
        std::uint64_t k = 0x7e47;
        for (const auto& line : laid_.lines) k = mixText(k, line);
        k = mixText(k, style_.font.family);
        for (const double v : {style_.font.size, style_.tracking, style_.lineSpacing, laid_.scale, laid_.ascent,
                               laid_.lineHeight, laid_.gap, laid_.size.height, frame_.x, frame_.y, frame_.width, frame_.height})
            k = mixDouble(k, v);
        k = mix(k, std::uint64_t(style_.font.weight) << 24 | std::uint64_t(style_.font.design) << 16 |
                       std::uint64_t(style_.alignment) << 8 | std::uint64_t(style_.monospacedDigits) << 1 |
                       std::uint64_t(style_.strikethrough));
        if (style_.strikethroughColor) k = mixColor(k, *style_.strikethroughColor);
        return mixStyle(k, color_);
    }

    /// Texts placed in a taller frame than they need sit in its middle.
    static double top(const TextLayout& l, Size size) { return std::max(0.0, (size.height - l.size.height) / 2); }

    const Shaper& shaperAt(double scale) const {
        // Matches scales exactly; the values shrinkToFit tries recur across layouts of the same
        // proposal.
        for (const auto& s : shapers_)
            if (s->scale() == scale) return *s;
        shapers_.push_back(shaperFor(style_, scale));
        return *shapers_.back();
    }

    TextLayout layoutAt(double scale, ProposedSize p) const { return layLines(shaperAt(scale), paragraphs_, style_, p); }

    // Compares both optional dimensions, so an unbounded width only matches another unbounded
    // width.
    TextLayout layout(ProposedSize p) const {
        // The same proposal comes back for measuring, placing and baselines.
        for (const auto& [proposal, laid] : memo_)
            if (proposal.width == p.width && proposal.height == p.height) return laid;
        TextLayout l = computeLayout(p);
        // Drops the oldest entry, keeping at most eight proposals.
        if (memo_.size() >= 8) memo_.erase(memo_.begin());
        memo_.emplace_back(p, l);
        return l;
    }

    TextLayout computeLayout(ProposedSize p) const {
        // A line limit of 1 lets shrinkToFit guess from the unbounded width's ratio before
        // bisecting.
        return shrinkToFit([this](double scale, ProposedSize q) { return layoutAt(scale, q); }, p,
                           style_.minimumScaleFactor, style_.lineLimit == 1);
    }

    QString text_;
    QStringList paragraphs_;
    TextStyle style_;
    ShapeStyle color_;
    TextLayout laid_;
    // Mutable so the const layout and draw paths can fill the caches.
    mutable std::vector<std::shared_ptr<const Shaper>> shapers_;
    mutable BlockVector<std::pair<ProposedSize, TextLayout>> memo_;
};

// No widget shows this many characters (a large widget in a small font holds
// about half as many); what lies past it would only be measured, never drawn.
constexpr qsizetype kMaxTextLength = 4096;

/// `s` held to kMaxTextLength, cut between characters and ending in "…" when cut.
QString heldToShownLength(QString s) {
    if (s.size() <= kMaxTextLength) return s;
    // Bounds the text the boundary finder scans while leaving room to find the grapheme edge near
    // the cut.
    s.truncate(kMaxTextLength + 64); // enough to find the character boundary near the cut
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    finder.setPosition(kMaxTextLength);
    // Off a boundary, the cut moves back to the previous one, so a cluster spanning code units
    // 4095–4097 is dropped whole; a -1 from the finder is held to 0.
    const qsizetype at = finder.isAtBoundary() ? kMaxTextLength : std::max<qsizetype>(0, finder.toPreviousBoundary());
    s.truncate(at);
    // The result is at most kMaxTextLength + 1 code units, the ellipsis included.
    return s + QStringLiteral("\u2026");
}

ElementPtr TextNode::build(const BuildContext& ctx) const {
    TextStyle style = ctx.text;
    // The font size goes through finiteOr with 0 and is then held at 0 or above; tracking and line
    // spacing go through finiteOr without a floor.
    style.font.size = std::max(0.0, finiteOr(style.font.size, 0));
    style.tracking = finiteOr(style.tracking, 0);
    style.lineSpacing = finiteOr(style.lineSpacing, 0);
    // Held before the case mapping, so upperCased never sees more than the held text.
    QString s = heldToShownLength(QString::fromStdString(text));
    if (ctx.text.textCase == TextCase::uppercase) s = QString::fromStdString(plyx::text::upperCased(s.toStdString()));
    if (ctx.text.textCase == TextCase::lowercase) s = s.toLower();
    return std::make_unique<TextElement>(std::move(s), std::move(style), ctx.foreground);
}

} // namespace
} // namespace plyx::ui::detail

namespace plyx::ui {

View Text(std::string text) {
    auto n = std::make_shared<detail::TextNode>();
    n->text = std::move(text);
    return View(n);
}

} // namespace plyx::ui
