#pragma once
// The application's own X connection, for the few requests the host makes of
// the X server itself (hints for the window manager, where a window is).
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace plyx::host {

/// The connection the application's windows use; nothing where it is no X11
/// client (a Wayland session without X, offscreen) or not yet made.
inline xcb_connection_t* x11() {
    auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

/// The root window, as the server described its screen when the connection
/// was made: read here, no request sent.
inline xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

} // namespace plyx::host
