/*
 * Reads what an X display shows, through Xlib: its viewable top-level windows, and the properties
 * a window manager keeps on the root and client windows. Each public function opens its own
 * connection to the default display and closes it before returning, so they share no state and can
 * be called in any order. A display that cannot be opened gives an empty list, 0, -1 or no action.
 * Every property read goes through `longs`, which keeps only 32-bit items.
 */
#include "tests/app/e2e/DisplayWindows.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace plyx::test {

/// The viewable top-level windows of the display.
std::vector<DisplayWindow> viewableWindows() {
    std::vector<DisplayWindow> out;
    Display* d = XOpenDisplay(nullptr);
    // With no display to open, the list is empty, just as for a display showing nothing.
    if (!d) return out;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    // Only the root's direct children are read, not their descendants.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            // Unmapped windows, and windows whose attributes cannot be read, are skipped;
            // IsViewable also needs every ancestor mapped.
            if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
            char* name = nullptr;
            // A window with no WM_NAME leaves `name` null and is kept with an empty name.
            XFetchName(d, children[i], &name);
            out.push_back({name ? name : "", a.width, a.height});
            if (name) XFree(name);
        }
        // Xlib allocated the child array, so it is freed here, and only when XQueryTree succeeded.
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return out;
}

std::vector<DisplayWindow> plyxWindows() {
    std::vector<DisplayWindow> out;
    for (auto& w : viewableWindows())
        if (w.name == "Plyx") out.push_back(w);
    return out;
}

namespace {

/// The display, closed when the value goes.
struct Connection {
    // Opened when the value is made; `d` stays null when no display opens, and every caller checks
    // it before use.
    Display* d = XOpenDisplay(nullptr);
    ~Connection() {
        if (d) XCloseDisplay(d);
    }
};

/// The 32-bit items of `window`'s property `name` of `type`.
std::vector<unsigned long> longs(Display* d, ::Window window, const char* name, Atom type) {
    std::vector<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1024 items from the start without deleting the property. A missing property, or
    // one of another type, gives no items.
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands back format-32 data as an array of C longs, so on 64-bit each item takes 8
        // bytes; reading it as unsigned long keeps the items in step.
        const auto* items = reinterpret_cast<unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

} // namespace

bool windowManagerRunning() {
    Connection c;
    // A manager counts as running when the root carries _NET_SUPPORTING_WM_CHECK; the window it
    // names is not checked.
    return c.d && !longs(c.d, DefaultRootWindow(c.d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

unsigned long clientNamed(const std::string& name) {
    Connection c;
    if (!c.d) return 0;
    // The first managed client whose WM_NAME equals `name` wins, so with duplicate names the
    // earliest in the list is returned.
    for (unsigned long w : longs(c.d, DefaultRootWindow(c.d), "_NET_CLIENT_LIST", XA_WINDOW)) {
        char* n = nullptr;
        const bool match = XFetchName(c.d, w, &n) && n && name == n;
        if (n) XFree(n);
        if (match) return w;
    }
    return 0;
}

long wmState(unsigned long window) {
    Connection c;
    if (!c.d) return -1;
    // The WM_STATE property's type is the WM_STATE atom itself, so that atom is interned here;
    // only the first item, the state, is used.
    const auto state = longs(c.d, window, "WM_STATE", XInternAtom(c.d, "WM_STATE", False));
    return state.empty() ? -1 : long(state.front());
}

unsigned long activeWindow() {
    Connection c;
    if (!c.d) return 0;
    const auto active = longs(c.d, DefaultRootWindow(c.d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active.front();
}

void iconify(unsigned long window) {
    Connection c;
    if (!c.d) return;
    // The manager is sent a request rather than the window being unmapped here. XSync makes sure
    // it leaves before the connection closes, but the state changes later, so callers poll
    // wmState.
    XIconifyWindow(c.d, window, DefaultScreen(c.d));
    XSync(c.d, False);
}

} // namespace plyx::test
