#include "widgets/host/X11Hints.h"

#include "shared/identity/AppIdentity.h"
#include "widgets/host/X11Connection.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace plyx::host {

namespace {

// The atoms the hints name, asked for once per connection: every request
// sent before any reply is read, so all of them cost one round trip to the
// server instead of one each for every window shown.
enum Name {
    below, sticky, skipTaskbar, skipPager, skipSwitcher, state, desktop, protocols, takeFocus, userTime, blurRegion,
    kNames
};
constexpr std::array<const char*, kNames> kAtomNames = {
    "_NET_WM_STATE_BELOW",      "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
    "_KDE_NET_WM_STATE_SKIP_SWITCHER", "_NET_WM_STATE",
    "_NET_WM_DESKTOP",
    "WM_PROTOCOLS",             "WM_TAKE_FOCUS",
    "_NET_WM_USER_TIME",        "_KDE_NET_WM_BLUR_BEHIND_REGION"};
constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

const std::array<xcb_atom_t, kNames>& atoms(xcb_connection_t* c) {
    static xcb_connection_t* known = nullptr;
    static std::array<xcb_atom_t, kNames> atoms{};
    if (known == c) return atoms;
    std::array<xcb_intern_atom_cookie_t, kNames> cookies;
    for (std::size_t i = 0; i < kNames; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(qstrlen(kAtomNames[i])), kAtomNames[i]);
    for (std::size_t i = 0; i < kNames; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
    }
    known = c;
    return atoms;
}

// A request about a managed window goes to the root window as a client
// message, the way the window manager hears it; the property itself is the
// manager's to write once the window is mapped. Source 1: an application.
void askManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 4> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = type;
    for (std::size_t i = 0; i < data.size(); ++i) e.data.data32[i] = data[i];
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
}

enum StateAction : uint32_t { removeState = 0, addState = 1 };
constexpr uint32_t kFromApplication = 1;

std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 64), nullptr);
    std::vector<xcb_atom_t> out;
    if (r && r->format == 32) {
        const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        out.assign(first, first + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return out;
}

bool hasState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t wanted) {
    const auto states = atomList(c, window, state);
    return std::find(states.begin(), states.end(), wanted) != states.end();
}

// The toolkit offers every window the "take focus" protocol. A manager
// reads a window that offers it as one that takes the keyboard focus when
// told to, whatever its input hint says: it lists it in its window switcher
// and activates it on a click. A widget never takes the focus (its input
// hint says so), so the protocol goes; the others (closing, pinging,
// synchronised resizes) stay as the toolkit set them.
void refuseFocusProtocol(xcb_connection_t* c, xcb_window_t window, const std::array<xcb_atom_t, kNames>& a) {
    if (!a[protocols] || !a[takeFocus]) return;
    auto offered = atomList(c, window, a[protocols]);
    const auto end = std::remove(offered.begin(), offered.end(), a[takeFocus]);
    if (end == offered.end()) return;
    offered.erase(end, offered.end());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, a[protocols], XCB_ATOM_ATOM, 32, uint32_t(offered.size()),
                        offered.data());
}

// The X server's time now: a property changed on a window of a connection of
// our own, and the time of the notice of it. The toolkit reads every event
// of its own connection, so none can be waited for there. Nothing when the
// server cannot be reached.
std::optional<xcb_timestamp_t> serverTime() {
    static xcb_connection_t* own = nullptr;
    static xcb_window_t probe = XCB_WINDOW_NONE;
    if (!own) {
        own = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(own)) return std::nullopt;
        probe = xcb_generate_id(own);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(own, 0, probe, rootOf(own), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }
    if (xcb_connection_has_error(own)) return std::nullopt;
    // Appending nothing changes nothing, and still notifies.
    xcb_change_property(own, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(own);
    // The notice, or an error (the probe is gone): nothing else comes here.
    xcb_generic_event_t* e = xcb_wait_for_event(own);
    std::optional<xcb_timestamp_t> time;
    if (e && (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
        time = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
    free(e);
    return time;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

// Takes back the attention flag a manager sets on a widget window, on a
// thread and a connection of its own: the manager sets it as it maps the
// window, and the host's own thread may then be busy for a while showing the
// next widgets, which would leave the flag up until it is done. It watches
// the windows for as long as the process runs.
class AttentionKeeper {
public:
    static AttentionKeeper& instance() {
        static auto* keeper = new AttentionKeeper; // its thread outlives every caller
        return *keeper;
    }

    /// Watches `window`: call before it is mapped.
    void watch(xcb_window_t window) {
        if (!attention_) return;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
        // Answered once the server has handled the request: the window is
        // watched before the manager can set anything on it.
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

private:
    AttentionKeeper() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        state_ = intern(c_, "_NET_WM_STATE");
        attention_ = intern(c_, "_NET_WM_STATE_DEMANDS_ATTENTION");
        if (state_ && attention_) std::thread([this] { run(); }).detach();
        else attention_ = XCB_ATOM_NONE;
    }

    void run() {
        // Ends when the connection does (the server went away).
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            // Read before asking, so a manager that rewrites the state on
            // every request is not asked again and again.
            if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->atom == state_ &&
                p->state == XCB_PROPERTY_NEW_VALUE && hasState(c_, p->window, state_, attention_)) {
                askManager(c_, p->window, state_, {removeState, attention_, 0, kFromApplication});
                xcb_flush(c_);
            }
            free(e);
        }
    }

    xcb_connection_t* c_;
    xcb_atom_t state_ = XCB_ATOM_NONE, attention_ = XCB_ATOM_NONE;
};

} // namespace

void applyDesktopWidgetHints(QWidget& window) {
    xcb_connection_t* c = x11();
    if (!c) return;
    const auto id = xcb_window_t(window.winId());
    // Set before the window is mapped, the state is the window's initial one.
    const auto& a = atoms(c);
    std::vector<xcb_atom_t> states;
    for (Name n : {below, sticky, skipTaskbar, skipPager, skipSwitcher})
        if (a[n]) states.push_back(a[n]);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, a[state], XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, a[desktop], XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    refuseFocusProtocol(c, id, a);
    // Shown now, on purpose: a window mapped with a user time older than the
    // user's last action elsewhere (or 0, "do not activate", or none, for an
    // application that has a window already) is one a manager with focus
    // stealing prevention refuses to activate, and flags as asking for
    // attention instead. With the time of now it is let through, and one
    // that takes no focus is simply shown. A toolkit that has handled events
    // by the time it maps the window writes the time of the latest of them
    // over this one; should a manager find that one too old, the flag it sets
    // is taken back at once.
    if (const auto now = serverTime())
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, a[userTime], XCB_ATOM_CARDINAL, 32, 1, &*now);
    AttentionKeeper::instance().watch(id);
    // Instance and class, each ended by a zero byte: one fixed class whatever
    // the program file is called, so screen time can leave these windows out.
    const QByteArray cls = QByteArray(AppIdentity::kHostWindowClass) + '\0' + AppIdentity::kHostWindowClass + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(cls.size()),
                        cls.constData());
    // No flush of our own: the map request follows on the same connection,
    // and the toolkit sends both when it shows the window.
}

void keepDesktopWidgetHints(QWidget& window, const void* xcbEvent) {
    xcb_connection_t* c = x11();
    if (!c || !xcbEvent) return;
    const auto id = xcb_window_t(window.winId());
    const auto& a = atoms(c);
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY: {
        // The manager has taken the window in. What it read from the
        // window's properties before mapping it, it may have overruled (a
        // manager that put the window on the current workspace only, say):
        // asked for again as a managed window's client asks.
        if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window != id) return;
        askManager(c, id, a[desktop], {kAllDesktops, kFromApplication, 0, 0});
        askManager(c, id, a[state], {addState, a[below], a[sticky], kFromApplication});
        askManager(c, id, a[state], {addState, a[skipTaskbar], a[skipPager], kFromApplication});
        if (a[skipSwitcher]) askManager(c, id, a[state], {addState, a[skipSwitcher], 0, kFromApplication});
        xcb_flush(c);
        return;
    }
    default:
        return;
    }
}

void setBlurBehind(QWidget& window, bool blur) {
    xcb_connection_t* c = x11();
    if (!c) return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t region = atoms(c)[blurRegion];
    if (!region) return;
    // An empty region means the whole window.
    if (blur) xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, region, XCB_ATOM_CARDINAL, 32, 0, nullptr);
    else xcb_delete_property(c, id, region);
    xcb_flush(c);
}

} // namespace plyx::host
