#pragma once
// An X server of the test's own (Xvfb) whose window manager says an XTerm
// window is active, as XWayland's does for an X11 window in a Wayland
// session. DISPLAY points at it while it lives. The window can be closed
// with the property left naming it, as some window managers leave it after
// the application quits.
#include "tests/support/gui/XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace plyx::test {

class XTermActive {
public:
    XTermActive() {
        if (server_.display().isEmpty()) return;
        display_ = XOpenDisplay(server_.display().toUtf8().constData());
        if (!display_) return;
        const Window root = DefaultRootWindow(display_);
        window_ = XCreateSimpleWindow(display_, root, 0, 0, 10, 10, 0, 0, 0);
        char name[] = "xterm", cls[] = "XTerm";
        XClassHint hint{name, cls};
        XSetClassHint(display_, window_, &hint);
        const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        XChangeProperty(display_, root, active, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&window_), 1);
        XSync(display_, False);
    }
    /// Destroys the window; _NET_ACTIVE_WINDOW still names it.
    void closeWindow() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    ~XTermActive() {
        if (display_) XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

private:
    XServer server_;
    Display* display_ = nullptr;
    Window window_ = None;
};

} // namespace plyx::test
