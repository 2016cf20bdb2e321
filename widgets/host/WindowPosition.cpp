#include "widgets/host/WindowPosition.h"

#include "widgets/host/HostPlatform.h"
#include "widgets/host/X11Connection.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace plyx::host {

namespace {

// The screen whose device pixels hold `native`, as the toolkit picks it for a
// window's position; else the window's own.
const QScreen* screenHolding(QPoint native, const QWidget& window) {
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect logical = s->geometry();
        if (QRect(logical.topLeft(), logical.size() * s->devicePixelRatio()).contains(native)) return s;
    }
    return window.screen();
}

} // namespace

QPoint logicalPosition(QPoint native, QPoint origin, double ratio) { return origin + (native - origin) / ratio; }

std::optional<QPoint> reportedPosition(const QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created) || !window.windowHandle()) return std::nullopt;
    if (xcb_connection_t* c = x11()) {
        // Asked of the server: Qt keeps the position it asked for until a
        // window manager answers, and one that refuses may never answer.
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, xcb_window_t(window.winId()), rootOf(c), 0, 0), nullptr);
        if (!at) return std::nullopt;
        const QPoint native(at->dst_x, at->dst_y);
        std::free(at);
        const QScreen* screen = screenHolding(native, window);
        if (!screen) return native;
        return logicalPosition(native, screen->geometry().topLeft(), screen->devicePixelRatio());
    }
    // A Wayland compositor places its clients' windows and tells them nothing.
    if (onWayland()) return std::nullopt;
    return window.windowHandle()->framePosition();
}

} // namespace plyx::host
