// Drawing through an offscreen layer, for tints, masks and translucent fills.
#include "platform/ui/Element.h"

#include <QImage>

#include <algorithm>

namespace plyx::ui::detail {

// The layer covers only the device pixels that `bounds` reaches after the painter's transform,
// clipped to the device. For example, at a ratio of 2 with no transform, bounds (10,10,5,5) become
// the pixel rect (20,20,10,10). The layer painter keeps the caller's transform, shifted by the
// layer origin in points, so content lands at the same pixels it would have covered.
void drawInLayer(QPainter& painter, const QRectF& bounds, const std::function<void(QPainter&)>& content,
                 const std::function<void(QPainter&)>& finish) {
    QPaintDevice* device = painter.device();
    // Without a device there are no pixels to size a layer by, so nothing is drawn.
    if (!device) return;
    const double dpr = device->devicePixelRatioF();
    const QRectF logical = painter.worldTransform().mapRect(bounds);
    // Rounding outward keeps partly covered edge pixels inside the layer.
    QRect pixels = QRectF(logical.x() * dpr, logical.y() * dpr, logical.width() * dpr, logical.height() * dpr)
                       .toAlignedRect();
    // The extra pixel covers a device whose size in points times the ratio is not a whole number.
    pixels = pixels.intersected(QRect(0, 0, int(device->width() * dpr) + 1, int(device->height() * dpr) + 1));
    if (pixels.isEmpty()) return;

    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the layer painter works in points, like the caller's painter.
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        lp.setWorldTransform(painter.worldTransform() *
                             QTransform::fromTranslate(-pixels.x() / dpr, -pixels.y() / dpr));
        content(lp);
        // `finish` draws after `content` on the same painter, so it composes over what `content`
        // put down.
        if (finish) finish(lp);
    }
    painter.save();
    // The pixel rect was taken after the transform, so the blit goes in untransformed, while the
    // caller's opacity still applies to it.
    painter.setWorldTransform(QTransform());
    // A blit on whole device pixels: smoothing hints would only send it down a slow path.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QPointF(pixels.x() / dpr, pixels.y() / dpr), layer);
    painter.restore();
}

// The opacity is applied only when the layer is laid down; inside the layer the content draws at
// full opacity. The restore puts back the caller's opacity.
void drawTranslucent(QPainter& painter, const QRectF& bounds, double opacity,
                     const std::function<void(QPainter&)>& opaque) {
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    drawInLayer(painter, bounds, opaque, nullptr);
    painter.restore();
}

} // namespace plyx::ui::detail

namespace plyx::ui {

// Draws `fill` the way a shape would, onto one transparent pixel, then lays that pixel over an
// opaque `backdrop` and reads the colour back. A fully opaque fill is drawn directly, a fill with
// alpha between 0 and 1 goes through the translucent layer, and a fill with alpha 0 draws nothing,
// so the result is the backdrop.
Color drawnOver(const Color& fill, const Color& backdrop) {
    const QRectF pixel(0, 0, 1, 1);
    const QColor opaque = detail::toQColor({fill.r, fill.g, fill.b, 1});
    const auto paint = [&](QPainter& p) { p.fillRect(pixel, opaque); };
    QImage view(1, 1, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    {
        QPainter p(&view);
        // As a shape draws it: a translucent colour goes through a layer.
        const double a = std::clamp(fill.a, 0.0, 1.0);
        if (a >= 1)
            paint(p);
        else if (a > 0)
            detail::drawTranslucent(p, pixel, a, paint);
    }
    // An RGB32 image holds no alpha, so the returned colour is always opaque.
    QImage seen(1, 1, QImage::Format_RGB32);
    seen.fill(detail::toQColor({backdrop.r, backdrop.g, backdrop.b, 1}));
    QPainter(&seen).drawImage(0, 0, view);
    const QColor c = seen.pixelColor(0, 0);
    return Color::rgb(c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0);
}

} // namespace plyx::ui
