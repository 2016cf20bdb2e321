#include "widgets/host/HostPlatform.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace plyx::host {

namespace {

std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the toolkit, left to choose, may make the host a Wayland client: it
// follows the session's type, and one built to try Wayland first does so
// wherever a compositor's socket is named. An X11 session gets X11 anyway.
bool mayChooseWayland() {
    const auto session = env("XDG_SESSION_TYPE");
    if (session == "x11") return false;
    return session == "wayland" || !env("WAYLAND_DISPLAY").empty();
}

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
    if (!env("QT_QPA_PLATFORM").empty() || !mayChooseWayland()) return nullptr;
    return xDisplayAnswers() ? "xcb" : nullptr;
}

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace plyx::host
