// Shapes: outlines in a rectangle, filled or stroked, optionally trimmed.
#include "platform/ui/CacheKey.h"
#include "platform/ui/Element.h"

#include <array>
#include <cmath>
#include <unordered_map>

namespace plyx::ui::detail {

namespace {

/// What decides a dot sprite's pixels: its diameter in eighths of a device
/// pixel, its offset in quarters, its colour and the device-pixel ratio.
struct SpriteKey {
    // Every field is a whole number, so two dots that round to the same size, position, colour and
    // ratio find the same sprite.
    std::int32_t diameter8 = 0;
    std::int32_t offsetX4 = 0, offsetY4 = 0;
    std::uint32_t rgba = 0;
    std::int32_t ratio = 0;
    bool operator==(const SpriteKey&) const = default;
};

struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& k) const noexcept {
        // Colour and diameter share one 64-bit word, and the offsets and ratio go in a second word
        // that is combined with it.
        std::size_t h = std::hash<std::uint64_t>{}(std::uint64_t(k.rgba) << 32 | std::uint32_t(k.diameter8));
        return hashCombine(h, std::size_t(k.offsetX4) << 40 | std::size_t(k.offsetY4) << 32 | std::uint32_t(k.ratio));
    }
};

// `styled` casts to this from an int, and the value is mixed into the damage key, so the order
// matters.
enum class Paint { foreground, fill, stroke, strokeBorder };

// `path` is the already-trimmed outline; `trim` is kept only for dumps, the damage key and the
// sprite check.
struct ShapeNode final : Node {
    std::string kind;
    /// Shared with the elements built from it: copying the function would allocate.
    std::shared_ptr<const Shape::PathFunction> path;
    /// Stands for the outline of a built-in shape; 0 for a custom one.
    std::uint64_t outline = 0;
    // The trim ends are fractions of the outline's length: {0, 1} keeps the whole outline.
    std::pair<double, double> trim{0, 1};
    Paint paint = Paint::foreground;
    ShapeStyle style;
    StrokeStyle stroke;
    ElementPtr build(const BuildContext& ctx) const override;
};

Qt::PenCapStyle qtCap(LineCap c) {
    switch (c) {
    case LineCap::butt: return Qt::FlatCap;
    case LineCap::round: return Qt::RoundCap;
    case LineCap::square: return Qt::SquareCap;
    }
    // This is reached only for a value outside the enum.
    return Qt::FlatCap;
}

Qt::PenJoinStyle qtJoin(LineJoin j) {
    switch (j) {
    // The SVG definition of a miter join.
    case LineJoin::miter: return Qt::SvgMiterJoin;
    case LineJoin::round: return Qt::RoundJoin;
    case LineJoin::bevel: return Qt::BevelJoin;
    }
    return Qt::SvgMiterJoin;
}

class ShapeElement final : public Element {
public:
    // `style` comes in already resolved; for foreground paint, `build` passes the context's
    // foreground.
    ShapeElement(const ShapeNode& n, ShapeStyle style)
        : kind_(n.kind), path_(n.path), outline_(n.outline), paint_(n.paint), style_(std::move(style)),
          stroke_(n.stroke), trim_(n.trim) {}

    const char* kind() const override { return kind_.c_str(); }
    // For example, a round-capped stroke of width 2 dumps " stroke=… width=2 cap=round". A trim is
    // dumped only when it is not the whole outline.
    void dumpAttributes(std::string& out) const override {
        if (paint_ == Paint::stroke || paint_ == Paint::strokeBorder) {
            out += paint_ == Paint::stroke ? " stroke=" : " strokeBorder=";
            out += describeStyle(style_) + " width=" + formatNumber(stroke_.lineWidth);
            if (stroke_.lineCap == LineCap::round) out += " cap=round";
            if (stroke_.lineCap == LineCap::square) out += " cap=square";
        } else {
            out += " fill=" + describeStyle(style_);
        }
        if (trim_.first != 0 || trim_.second != 1)
            out += " trim=" + formatNumber(trim_.first) + "," + formatNumber(trim_.second);
    }
    void draw(DrawContext& dc) const override {
        QPainter& p = dc.painter;
        QRectF rect(frame_.x, frame_.y, frame_.width, frame_.height);
        if (paint_ == Paint::strokeBorder) {
            const double inset = stroke_.lineWidth / 2;
            rect = rect.adjusted(inset, inset, -inset, -inset);
        }
        // A line wider than the frame makes the inset rect negative in size, and then nothing is
        // drawn.
        if (rect.width() < 0 || rect.height() < 0 || !path_ || !*path_) return;
        const bool stroked = paint_ == Paint::stroke || paint_ == Paint::strokeBorder;
        // A stroke of no width draws nothing (the painter would draw a hairline).
        if (stroked && !(stroke_.lineWidth > 0 && std::isfinite(stroke_.lineWidth))) return;
        // A custom outline is traced to be told apart from another; a built-in
        // one is known by its kind and values, within its frame.
        std::optional<QPainterPath> traced;
        // The damage key covers everything that decides the pixels: the outline (its key, or a
        // hash of the traced path), the rect, the trim, the pen, the paint mode and the style.
        if (dc.damage) {
            std::uint64_t key = outline_;
            QRectF bounds(frame_.x, frame_.y, frame_.width, frame_.height);
            if (!outline_) {
                // The traced path is kept so that drawing does not trace it a second time.
                traced = (*path_)(rect);
                key = mixPath(0x9a7b, *traced);
                // A custom outline may leave its frame, so its control points bound it. A built-in
                // outline keeps the frame as its bounds.
                bounds = traced->controlPointRect();
            }
            for (const double v : {rect.x(), rect.y(), rect.width(), rect.height(), trim_.first, trim_.second,
                                   stroke_.lineWidth, stroke_.miterLimit})
                key = mixDouble(key, v);
            // Mode, cap and join each take their own bits: mode from bit 16, cap from bit 8, join
            // below that.
            key = mix(key, std::uint64_t(paint_) << 16 | std::uint64_t(stroke_.lineCap) << 8 |
                               std::uint64_t(stroke_.lineJoin));
            key = mixStyle(key, style_);
            if (stroked) {
                // Half the pen outside the outline, more at sharp mitred corners.
                const double reach = stroke_.lineWidth / 2 *
                                     (stroke_.lineJoin == LineJoin::miter ? std::max(1.0, stroke_.miterLimit) : 1.5);
                bounds.adjust(-reach, -reach, reach, reach);
            }
            if (!dc.paints(bounds, key)) return;
        }
        // The sprite is tried only after the damage check has decided that this shape draws.
        if (drawDotSprite(p, rect)) return;
        const QPainterPath path = traced ? std::move(*traced) : (*path_)(rect);
        // Brushes span the whole frame, not the inset rect, so a gradient lines up with the frame
        // even for a border stroke.
        const QRectF styleRect(frame_.x, frame_.y, frame_.width, frame_.height);
        const ShapeStyle* style = &style_;
        ShapeStyle materialFill;
        if (const auto* m = std::get_if<Material>(&style_)) {
            materialFill = materialColor(*m);
            style = &materialFill;
        }
        const auto* color = std::get_if<Color>(style);
        // A translucent solid colour is drawn opaque into a layer laid down at its alpha, which
        // `drawnOver` reproduces. The layer covers the control points plus the pen width and a
        // pixel of antialiasing for strokes, or just the pixel for fills.
        if (color && color->a > 0 && color->a < 1) {
            const double margin = (paint_ == Paint::stroke || paint_ == Paint::strokeBorder) ? stroke_.lineWidth + 1 : 1;
            ShapeStyle opaque = Color{color->r, color->g, color->b, 1};
            drawTranslucent(p, path.controlPointRect().adjusted(-margin, -margin, margin, margin), color->a,
                            [&](QPainter& lp) { drawPath(lp, path, opaque, styleRect); });
            return;
        }
        drawPath(p, path, *style, styleRect);
    }

    // The painter's pen and brush are saved and restored, so a shape leaves the painter as it
    // found it.
    void drawPath(QPainter& p, const QPainterPath& path, const ShapeStyle& style, const QRectF& styleRect) const {
        p.save();
        if (paint_ == Paint::stroke || paint_ == Paint::strokeBorder) {
            QPen pen(toBrush(style, styleRect), stroke_.lineWidth, Qt::SolidLine, qtCap(stroke_.lineCap),
                     qtJoin(stroke_.lineJoin));
            pen.setMiterLimit(stroke_.miterLimit);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(toBrush(style, styleRect));
        }
        p.drawPath(path);
        p.restore();
    }

protected:
    // The shape takes all it is offered, and 10 along any axis with no proposal.
    Size measure(ProposedSize p) override { return {takeOffered(p.width), takeOffered(p.height)}; }

private:
    /// Small filled circles in one colour (the dots every widget is made of) are
    /// drawn from images made once per size, colour and quarter-pixel position:
    /// antialiased path filling costs several microseconds a dot.
    bool drawDotSprite(QPainter& p, const QRectF& rect) const {
        const auto* color = std::get_if<Color>(&style_);
        // The sprite applies only to an untrimmed, filled Circle whose style is a plain colour;
        // materials and gradients take the path route.
        if (!color || paint_ != Paint::fill || kind_ != "Circle" || trim_.first != 0 || trim_.second != 1) return false;
        const QTransform& t = p.worldTransform();
        // A rotated or sheared transform, no device, or another composition mode would not match a
        // plain blit.
        if (t.type() > QTransform::TxScale || !p.device() || p.compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        const double dpr = p.device()->devicePixelRatioF();
        const double d = std::min(rect.width(), rect.height());
        // The dot is the square centred in the rect, as the Circle outline draws it.
        const QRectF logical = t.mapRect(QRectF(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d));
        const QRectF device(logical.x() * dpr, logical.y() * dpr, logical.width() * dpr, logical.height() * dpr);
        // Only dots up to 48 device pixels that stay round after the transform qualify.
        if (device.width() > 48 || device.width() <= 0 || std::abs(device.width() - device.height()) > 1e-6)
            return false;
        const auto quantise = [](double v, double step) { return std::round(v / step) * step; };
        // For example, a device x of 10.37 gives left 10 and fx = round(0.37 / 0.25) × 0.25 =
        // 0.25.
        const double diameter = quantise(device.width(), 0.125);
        const double left = std::floor(device.x()), top = std::floor(device.y());
        const double fx = quantise(device.x() - left, 0.25), fy = quantise(device.y() - top, 0.25);

        // Each thread has its own sprites; past 1024 entries the cache is dropped whole instead of
        // evicting entries one by one.
        thread_local std::unordered_map<SpriteKey, QImage, SpriteKeyHash> sprites;
        const SpriteKey key{std::int32_t(std::lround(diameter * 8)), std::int32_t(std::lround(fx * 4)),
                            std::int32_t(std::lround(fy * 4)), packedColor(*color), ratioKey(dpr)};
        auto it = sprites.find(key);
        if (it == sprites.end()) {
            if (sprites.size() > 1024) sprites.clear();
            // There is one pixel of margin on each side for antialiasing. For a diameter of 6.5
            // the side is ceil(7.5) + 2 = 10, and the dot reaches at most 1 + 0.75 + 6.5 = 8.25.
            const int side = int(std::ceil(diameter + 1)) + 2;
            QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            sprite.setDevicePixelRatio(dpr);
            {
                QPainter sp(&sprite);
                sp.setRenderHint(QPainter::Antialiasing);
                sp.setPen(Qt::NoPen);
                sp.setBrush(toQColor(*color));
                // The sprite carries the ratio, so its painter works in points; scaling by 1/dpr
                // draws in device pixels instead.
                sp.scale(1 / dpr, 1 / dpr); // draw in device pixels
                sp.drawEllipse(QRectF(1 + fx, 1 + fy, diameter, diameter));
            }
            it = sprites.emplace(key, std::move(sprite)).first;
        }
        p.save();
        p.setWorldTransform(QTransform());
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The origin moves back by the sprite's one-pixel margin, and dividing by the ratio turns
        // device pixels into the points of an untransformed painter.
        p.drawImage(QPointF((left - 1) / dpr, (top - 1) / dpr), it->second);
        p.restore();
        return true;
    }

    std::string kind_;
    std::shared_ptr<const Shape::PathFunction> path_;
    std::uint64_t outline_;
    Paint paint_;
    ShapeStyle style_;
    StrokeStyle stroke_;
    std::pair<double, double> trim_;
};

ElementPtr ShapeNode::build(const BuildContext& ctx) const {
    // The foreground style is read from the context at build time, so a shape follows the
    // foreground colour set above it.
    return std::make_unique<ShapeElement>(*this, paint == Paint::foreground ? ctx.foreground : style);
}

/// One piece of an outline: a line (c1 and c2 unused) or a cubic curve.
struct Segment {
    bool curve = false;
    bool startsSubpath = false;
    QPointF p0, c1, c2, p3;
    /// Cumulative lengths at evenly spaced parameters, for finding t by length.
    std::array<double, 17> lengths{};
    double length() const { return lengths.back(); }
};

// The point at `t` on the cubic, in Bernstein form.
QPointF cubicAt(const Segment& s, double t) {
    const double u = 1 - t;
    return u * u * u * s.p0 + 3 * u * u * t * s.c1 + 3 * u * t * t * s.c2 + t * t * t * s.p3;
}

/// The parameter of a curve at `len` along it.
double parameterAt(const Segment& s, double len) {
    // Along a line, length and parameter are proportional; a zero-length line gives 0.
    if (!s.curve) return s.length() > 0 ? len / s.length() : 0;
    for (size_t i = 1; i < s.lengths.size(); ++i) {
        // The first sample at or past `len` brackets it, and the parameter is interpolated between
        // the two samples. For example, halfway between samples 3 and 4 gives (3 + 0.5) / 16 =
        // 0.21875.
        if (len <= s.lengths[i] || i + 1 == s.lengths.size()) {
            const double a = s.lengths[i - 1], b = s.lengths[i];
            const double f = b > a ? std::clamp((len - a) / (b - a), 0.0, 1.0) : 0;
            return (double(i - 1) + f) / double(s.lengths.size() - 1);
        }
    }
    return 1;
}

/// The part of a cubic between parameters t0 and t1, by de Casteljau splits.
void cubicPart(const Segment& s, double t0, double t1, QPointF out[4]) {
    auto split = [](const QPointF p[4], double t, QPointF left[4], QPointF right[4]) {
        const QPointF a = p[0] + (p[1] - p[0]) * t, b = p[1] + (p[2] - p[1]) * t, c = p[2] + (p[3] - p[2]) * t;
        const QPointF d = a + (b - a) * t, e = b + (c - b) * t;
        const QPointF f = d + (e - d) * t;
        if (left) { left[0] = p[0]; left[1] = a; left[2] = d; left[3] = f; }
        if (right) { right[0] = f; right[1] = e; right[2] = c; right[3] = p[3]; }
    };
    const QPointF all[4] = {s.p0, s.c1, s.c2, s.p3};
    QPointF head[4];
    // The head covers [0, t1], and within the head, t0 lies at t0 / t1; its right part is the
    // piece from t0 to t1.
    split(all, t1, head, nullptr);
    // A piece ending at 0 collapses to the start point, and this avoids dividing by t1 = 0.
    if (t1 <= 0) {
        for (int i = 0; i < 4; ++i) out[i] = s.p0;
        return;
    }
    split(head, t0 / t1, nullptr, out);
}

/// The part of `path` from `from` to `to` of its length. Curves are cut exactly
/// (not flattened), so a trimmed ring strokes as smoothly as a whole one.
QPainterPath trimPath(const QPainterPath& path, double from, double to) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // An empty or reversed range gives an empty path; the whole range gives the path back uncut.
    if (to <= from) return {};
    if (from <= 0 && to >= 1) return path;

    std::vector<Segment> segments;
    QPointF current;
    bool newSubpath = true;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.isMoveTo()) {
            current = e;
            newSubpath = true;
            continue;
        }
        Segment seg;
        seg.startsSubpath = newSubpath;
        newSubpath = false;
        seg.p0 = current;
        // A curve comes as a CurveTo element followed by two data elements. When they are not
        // there, the element is taken as a line.
        if (e.isCurveTo() && i + 2 < path.elementCount()) {
            seg.curve = true;
            seg.c1 = e;
            seg.c2 = path.elementAt(i + 1);
            seg.p3 = path.elementAt(i + 2);
            i += 2;
            QPointF prev = seg.p0;
            // The curve's length is measured as 16 chords at evenly spaced parameters.
            for (size_t k = 1; k < seg.lengths.size(); ++k) {
                const QPointF p = cubicAt(seg, double(k) / double(seg.lengths.size() - 1));
                seg.lengths[k] = seg.lengths[k - 1] + QLineF(prev, p).length();
                prev = p;
            }
        } else {
            seg.p3 = e;
            seg.lengths.fill(0);
            seg.lengths.back() = QLineF(seg.p0, seg.p3).length();
        }
        current = seg.p3;
        segments.push_back(seg);
    }
    double total = 0;
    for (const auto& seg : segments) total += seg.length();
    // An outline of no length has nothing to cut.
    if (total <= 0) return {};

    // For example, trimming from 0.25 to 0.75 of a 100-point outline keeps 25 to 75.
    const double start = from * total, end = to * total;
    QPainterPath out;
    double walked = 0;
    bool open = false;
    for (const auto& seg : segments) {
        const double a = walked, b = walked + seg.length();
        walked = b;
        // Each subpath in the source starts a fresh subpath in the cut path.
        if (seg.startsSubpath) open = false;
        // Segments that end before the start, or have no length, are skipped.
        if (b <= start || seg.length() <= 0) continue;
        if (a >= end) break;
        const double t0 = parameterAt(seg, std::max(0.0, start - a));
        const double t1 = parameterAt(seg, std::min(seg.length(), end - a));
        if (!seg.curve) {
            const QPointF p0 = seg.p0 + (seg.p3 - seg.p0) * t0, p1 = seg.p0 + (seg.p3 - seg.p0) * t1;
            if (!open) out.moveTo(p0);
            out.lineTo(p1);
        } else {
            QPointF part[4];
            cubicPart(seg, t0, t1, part);
            if (!open) out.moveTo(part[0]);
            out.cubicTo(part[1], part[2], part[3]);
        }
        // The next piece continues from here without a move, so cut pieces stay joined.
        open = true;
    }
    return out;
}

} // namespace
} // namespace plyx::ui::detail

namespace plyx::ui {

using detail::Paint;

namespace {
/// The outline as drawn: `fn`, cut to the part from `from` to `to`.
std::shared_ptr<const Shape::PathFunction> trimmedPath(const Shape::PathFunction& fn, double from, double to) {
    // An untrimmed outline is used as given; otherwise the function is wrapped, holding its own
    // copy of `fn`.
    if (from <= 0 && to >= 1) return std::make_shared<const Shape::PathFunction>(fn);
    return std::make_shared<const Shape::PathFunction>([fn, from, to](const QRectF& r) -> QPainterPath {
        if (!fn) return {};
        return detail::trimPath(fn(r), from, to);
    });
}
} // namespace

// An outline key of 0 marks a custom outline, which is traced for the damage key.
Shape::Shape(std::string kind, PathFunction path) : Shape(std::move(kind), std::move(path), 0) {}

Shape::Shape(std::string kind, PathFunction path, std::uint64_t outlineKey)
    : kind_(std::move(kind)), pathFn_(std::move(path)), outlineKey_(outlineKey) {
    trimmed_ = trimmedPath(pathFn_, trimFrom_, trimTo_);
    // The default view is foreground paint; the black style passed here is unused because `build`
    // takes the context's foreground.
    node_ = styled(int(Paint::foreground), Color::black(), StrokeStyle{}).node();
}

QPainterPath Shape::path(const QRectF& rect) const {
    if (!pathFn_) return {};
    const QPainterPath full = pathFn_(rect);
    if (trimFrom_ <= 0 && trimTo_ >= 1) return full;
    return detail::trimPath(full, trimFrom_, trimTo_);
}

// The trim values are not clamped here; `trimPath` clamps them when it draws.
Shape Shape::trim(double from, double to) const {
    // A trim end that is not a number trims everything away.
    if (!std::isfinite(from) || !std::isfinite(to)) from = to = 0;
    Shape s = *this;
    s.trimFrom_ = from;
    s.trimTo_ = to;
    s.trimmed_ = trimmedPath(s.pathFn_, from, to);
    // The default node is rebuilt because it holds the old trimmed outline.
    s.node_ = s.styled(int(Paint::foreground), Color::black(), StrokeStyle{}).node();
    return s;
}

View Shape::styled(int mode, const ShapeStyle& style, const StrokeStyle& stroke) const {
    auto n = std::make_shared<detail::ShapeNode>();
    n->kind = kind_;
    n->outline = outlineKey_;
    n->trim = {trimFrom_, trimTo_};
    n->path = trimmed_;
    n->paint = Paint(mode);
    n->style = style;
    n->stroke = stroke;
    // A width that is not a positive number strokes nothing.
    n->stroke.lineWidth = std::max(0.0, detail::finiteOr(stroke.lineWidth, 0));
    // A miter limit that is not a number falls back to 10.
    n->stroke.miterLimit = detail::finiteOr(stroke.miterLimit, 10);
    return View(n);
}

View Shape::fill(const ShapeStyle& style) const { return styled(int(Paint::fill), style, {}); }

View Shape::stroke(const ShapeStyle& style, double lineWidth, LineCap cap) const {
    return styled(int(Paint::stroke), style, StrokeStyle{lineWidth, cap});
}
View Shape::stroke(const ShapeStyle& style, const StrokeStyle& stroke) const {
    return styled(int(Paint::stroke), style, stroke);
}
View Shape::strokeBorder(const ShapeStyle& style, double lineWidth, LineCap cap) const {
    return styled(int(Paint::strokeBorder), style, StrokeStyle{lineWidth, cap});
}
View Shape::strokeBorder(const ShapeStyle& style, const StrokeStyle& stroke) const {
    return styled(int(Paint::strokeBorder), style, stroke);
}

namespace {
/// Built-in outlines lie within their rectangle and are known by kind and values.
std::uint64_t outlineKey(std::string_view kind) { return detail::mixText(0x5a4e, kind) | 1; }
} // namespace

Shape Rectangle() {
    return Shape(
        "Rectangle",
        [](const QRectF& r) {
            QPainterPath p;
            p.addRect(r);
            return p;
        },
        outlineKey("Rectangle"));
}

// The radius is clamped to half the shorter side. The key mixes in the radius, so rectangles with
// different radii are told apart.
Shape RoundedRectangle(double cornerRadius) {
    return Shape(
        "RoundedRectangle",
        [cornerRadius](const QRectF& r) {
            QPainterPath p;
            const double radius = std::clamp(cornerRadius, 0.0, std::min(r.width(), r.height()) / 2);
            p.addRoundedRect(r, radius, radius);
            return p;
        },
        detail::mixDouble(outlineKey("RoundedRectangle"), cornerRadius));
}

// The Circle is the largest circle centred in the rect. It starts at the rightmost point, so a
// trim starts and grows from there.
Shape Circle() {
    return Shape(
        "Circle",
        [](const QRectF& r) {
            const double d = std::min(r.width(), r.height());
            const QRectF box(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
            // From the rightmost point, clockwise on screen (Qt's positive angles run the other way).
            QPainterPath p(QPointF(box.right(), box.center().y()));
            p.arcTo(box, 0, -360);
            p.closeSubpath();
            return p;
        },
        outlineKey("Circle"));
}

Shape Capsule() {
    return Shape(
        "Capsule",
        [](const QRectF& r) {
            QPainterPath p;
            // Half the shorter side rounds the short ends fully.
            const double radius = std::min(r.width(), r.height()) / 2;
            p.addRoundedRect(r, radius, radius);
            return p;
        },
        outlineKey("Capsule"));
}

// A Path has no outline key, so it is traced each time damage is tracked.
Shape Path(Shape::PathFunction path) { return Shape("Path", std::move(path)); }

} // namespace plyx::ui
