#include "widgets/host/HostPlatform.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace plyx::host {

namespace {

// Connecting is the one sure test: DISPLAY may name a server that is gone, or
// one that XWayland starts only on the first connection.
bool xDisplayAnswers() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    xcb_connection_t* c = xcb_connect(display, nullptr);
    const bool answers = c && xcb_connection_has_error(c) == 0;
    if (c) xcb_disconnect(c);
    return answers;
}

} // namespace

const char* desktopPlatform() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen && *chosen) return nullptr;
    return xDisplayAnswers() ? "xcb" : nullptr;
}

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace plyx::host
