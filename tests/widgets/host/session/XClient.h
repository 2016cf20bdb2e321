#pragma once
// What any client of an X display sees of the window manager's work, read
// the way pagers and task bars read it: the managed windows in stacking
// order, their EWMH state, workspaces and places. It also acts as another
// application would: opens a window of its own and asks the manager to
// activate it or to show another workspace. And it acts as the user: a
// click of the pointer, through the server's test extension, as if from the
// mouse itself.
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace plyx::test {

struct XPoint {
    int x = 0, y = 0;
    auto operator<=>(const XPoint&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, XPoint p) { return os << p.x << ',' << p.y; }

struct XRect {
    int x = 0, y = 0, width = 0, height = 0;
    auto operator<=>(const XRect&) const = default;
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const;

    /// A window manager has announced itself on the root window.
    bool managerRunning();
    /// The managed windows, bottom first (_NET_CLIENT_LIST_STACKING).
    std::vector<xcb_window_t> stacking();
    /// The managed windows whose WM_CLASS class is `windowClass`.
    std::vector<xcb_window_t> managedOfClass(const std::string& windowClass);
    /// Every window of the tree whose WM_CLASS class is `windowClass`, managed or not.
    std::vector<xcb_window_t> anyOfClass(const std::string& windowClass);

    /// WM_STATE: 1 normal, 3 iconic; nothing before the manager sets it.
    std::optional<std::uint32_t> wmState(xcb_window_t w);
    /// The names of the _NET_WM_STATE atoms.
    std::set<std::string> netState(xcb_window_t w);
    std::optional<std::uint32_t> desktop(xcb_window_t w);
    bool viewable(xcb_window_t w);
    /// The window's top-left corner on the screen.
    XPoint position(xcb_window_t w);
    /// The window's place and size in its parent.
    XRect geometry(xcb_window_t w);
    /// The window that holds `w`: the root, or a manager's frame.
    xcb_window_t parent(xcb_window_t w);
    xcb_window_t root() const { return root_; }

    std::optional<std::uint32_t> rootCardinal(const char* property);
    std::optional<xcb_window_t> activeWindow();
    /// The window that has the keyboard focus, as the server has it.
    xcb_window_t inputFocus();

    /// An ordinary window of an application of its own, mapped where asked;
    /// under a window manager, returned once the manager has taken it on
    /// (listed, in a state, viewable), or after half a minute without that.
    xcb_window_t openWindow(const std::string& windowClass, XPoint at, int width, int height);
    /// Requests as a pager makes them, which managers carry out at once.
    void activate(xcb_window_t w);
    void showDesktop(std::uint32_t index);
    void askDesktopCount(std::uint32_t count);

    /// Moves the pointer to `at` and clicks the left button there; false
    /// when the server has no test extension.
    bool click(XPoint at);
    /// The parts of a click, for a drag: the pointer to `at`, then a button
    /// (the left one, 1, unless told; 3 is the right one) pressed or let go
    /// there (or nothing more). Each returns once the server has handled it;
    /// false without a test extension.
    bool pointTo(XPoint at);
    bool press(XPoint at, std::uint8_t button = 1);
    bool release(XPoint at, std::uint8_t button = 1);
    /// Presses and lets go the key that types `keysym` (0xff1b, Escape);
    /// false without a test extension or such a key.
    bool typeKey(std::uint32_t keysym);

    /// From now on, notes every window made on the display whose
    /// _NET_WM_STATE says it demands attention, whenever that is written;
    /// `pump` handles what the server sent so far.
    void watchAttention();
    void pump();
    /// The windows noted so far.
    const std::set<xcb_window_t>& askedForAttention() const { return askedForAttention_; }

private:
    xcb_atom_t atom(const char* name);
    std::vector<std::uint32_t> values(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
    std::string windowClassOf(xcb_window_t w);
    void askManager(xcb_window_t w, const char* message, std::vector<std::uint32_t> data);
    bool fakeInput(std::uint8_t type, std::uint8_t detail, XPoint at);
    /// `ok`, once the server has handled what was sent.
    bool sent(bool ok);
    void noteAttention(xcb_window_t w);

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netState_ = XCB_ATOM_NONE, attention_ = XCB_ATOM_NONE;
    std::set<xcb_window_t> askedForAttention_;
};

} // namespace plyx::test
