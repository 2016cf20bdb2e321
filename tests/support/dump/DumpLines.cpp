/*
 * Turns the view layer's text dump into DumpLine records, one for each line that holds more than
 * blanks. The leading blanks give the indent. Then come the kind, an "x,y" position, a "WxH" size
 * and the rest as raw attributes, which attr and text take apart on demand. The pixel helpers work
 * on a view rendered at ratio 2: pixelAt reads it back in view points, near compares a pixel with
 * a ui::Color, and contrast rates two pixels.
 */
#include "tests/support/dump/DumpLines.h"

#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace plyx::test {

// The blank put before the attributes lets a key at their start match like any other, and the
// needle's own blank keeps a key from matching the tail of a longer one. Example: attrs "id=a
// color=#FF" with key "color" gives padded " id=a color=#FF". The needle is found at 5, the value
// starts at 12 and, with no blank after it, runs to the end: "#FF".
std::string DumpLine::attr(const std::string& key) const {
    const std::string needle = " " + key + "=";
    const std::string padded = " " + attrs;
    const auto at = padded.find(needle);
    if (at == std::string::npos) return {};
    const auto from = at + needle.size();
    const auto to = padded.find(' ', from);
    return padded.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Cuts from after text=" to the next `" color=`, so blanks and quotes inside the text stay.
// Without that marker the rest of the attributes is taken, closing quote included.
std::string DumpLine::text() const {
    const std::string open = "text=\"";
    const auto from = attrs.find(open);
    if (from == std::string::npos) return {};
    const auto to = attrs.find("\" color=", from);
    return attrs.substr(from + open.size(), to - from - open.size());
}

namespace {

// "a<sep>b" as two decimal numbers ("inf" and "nan" included).
void readPair(const std::string& text, char sep, double& a, double& b) {
    // A missing separator, or a half that fails to parse, leaves that number as it was (0 for a
    // new DumpLine).
    const auto at = text.find(sep);
    if (at == std::string::npos) return;
    std::from_chars(text.data(), text.data() + at, a);
    std::from_chars(text.data() + at + 1, text.data() + text.size(), b);
}

} // namespace

std::ostream& operator<<(std::ostream& out, const DumpLine& line) {
    return out << line.kind << " " << line.x << "," << line.y << " " << line.width << "x" << line.height << " "
               << line.attrs;
}

std::vector<DumpLine> parseDump(const std::string& dump) {
    std::vector<DumpLine> out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        DumpLine d;
        const auto first = line.find_first_not_of(' ');
        // Lines of blanks only are skipped; the count of leading blanks is kept as the indent.
        if (first == std::string::npos) continue;
        d.indent = static_cast<int>(first);
        std::istringstream fields(line.substr(first));
        std::string pos, size;
        fields >> d.kind >> pos >> size;
        // Split before reading: "0x20" read as one number is hexadecimal 32.
        readPair(pos, ',', d.x, d.y);
        readPair(size, 'x', d.width, d.height);
        std::getline(fields, d.attrs);
        // getline leaves in front the blank that followed the size; only that one blank is
        // dropped.
        if (!d.attrs.empty() && d.attrs[0] == ' ') d.attrs.erase(0, 1);
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<DumpLine> dumpLines(const ui::View& view, ui::Size size, const ui::Environment& env) {
    return parseDump(ui::dump(view, size, env));
}

std::vector<DumpLine> ofKind(const std::vector<DumpLine>& lines, const std::string& kind) {
    std::vector<DumpLine> out;
    for (const auto& l : lines)
        if (l.kind == kind) out.push_back(l);
    return out;
}

std::string hex(const ui::Color& c) {
    // Each channel is clamped to 0..1 and rounded to a level: 0.5 gives 127.5, rounded to 128 and
    // written 80.
    auto byte = [](double v) { return int(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

QImage renderImage(const ui::View& view, ui::Size size, const ui::Environment& env) {
    return ui::render(view, size, 2, env).image;
}

QColor pixelAt(const QImage& image, double x, double y) {
    const double dpr = image.devicePixelRatio();
    // Points are scaled by the image's own ratio and truncated: (10.5, 3) at ratio 2 reads pixel
    // (21, 6).
    return image.pixelColor(int(x * dpr), int(y * dpr)).toRgb();
}

bool near(const QColor& got, const ui::Color& want, int tolerance) {
    // Each channel, alpha included, is compared in 0-255 levels: a wanted 0.5 rounds to 128, so
    // with the default tolerance 125 to 131 pass.
    auto close = [&](int a, double b) { return std::abs(a - int(std::lround(b * 255))) <= tolerance; };
    return close(got.red(), want.r) && close(got.green(), want.g) && close(got.blue(), want.b) &&
           close(got.alpha(), want.a);
}

QImage over(const QImage& backdrop, QImage widget, int margin) {
    // Ratio 1 makes the painter draw the widget one image pixel per pixel; at ratio 2 it would
    // draw it at half size.
    widget.setDevicePixelRatio(1);
    const QSize size = widget.size() + QSize(2 * margin, 2 * margin);
    // The backdrop is scaled to cover the target with its aspect kept, its top-left cut to the
    // exact size and made opaque. Example: a 100x60 widget with margin 10 needs 120x80.
    QImage out = backdrop.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                     .copy(QRect(QPoint(0, 0), size))
                     .convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(margin, margin, widget);
    return out;
}

QImage flat(const QColor& c) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Each channel is linearized from sRGB and weighted into a luminance before the ratio is taken:
// white on black gives 1.05 / 0.05 = 21, and equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](const QColor& c) {
        const QColor rgb = c.toRgb();
        return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace plyx::test
