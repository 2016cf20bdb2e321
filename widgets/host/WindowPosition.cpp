#include "widgets/host/WindowPosition.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace plyx::host {

std::optional<QPoint> reportedPosition(const QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created) || !window.windowHandle()) return std::nullopt;
    if (auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        // Asked of the server: Qt keeps the position it asked for until a
        // window manager answers, and one that refuses may never answer.
        xcb_connection_t* c = native->connection();
        const auto id = xcb_window_t(window.winId());
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
        if (!geometry) return std::nullopt;
        const xcb_window_t root = geometry->root;
        std::free(geometry);
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
        if (!at) return std::nullopt;
        const qreal ratio = window.devicePixelRatioF();
        const QPoint p(int(std::lround(at->dst_x / ratio)), int(std::lround(at->dst_y / ratio)));
        std::free(at);
        return p;
    }
    // A Wayland compositor places its clients' windows and tells them nothing.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return std::nullopt;
    return window.windowHandle()->framePosition();
}

} // namespace plyx::host
