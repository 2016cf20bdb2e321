/*
 * Wraps one xcb connection so tests can inspect and drive an X display as a pager, an application
 * and a user would. Reads go through values and windowClassOf, which fetch a property from the
 * root or a window and return an empty result when the reply is missing or has an unexpected
 * format. Writes take three forms: properties set on a window this client creates, EWMH client
 * messages sent to the root through askManager, and pointer or key input sent as raw XTEST
 * FakeInput requests. Each input call ends with a round trip in sent. watchAttention must run
 * before pump, which drains queued events and records windows whose _NET_WM_STATE includes the
 * demands-attention atom.
 */
#include "tests/widgets/host/session/XClient.h"

#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

namespace plyx::test {

namespace {

// Adopts an xcb reply so std::free releases it at scope end. No error pointer is passed to the
// reply calls, so a failed request yields a null reply, and every caller tests for it.
template <class T> std::unique_ptr<T, decltype(&std::free)> owned(T* reply) { return {reply, &std::free}; }

// EWMH source indication for a pager, sent by activate in _NET_ACTIVE_WINDOW requests.
constexpr std::uint32_t kFromPager = 2;
// How long a loaded machine's manager may take to take a new window on.
constexpr auto kManageWait = std::chrono::seconds(30);

} // namespace

// root_ stays 0 when the connection fails, so callers check connected() before anything else.
XClient::XClient(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
    // Takes the first screen's root; openWindow also builds on that same screen.
    if (connected()) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

XClient::~XClient() {
    // The connection is released even when it is in an error state.
    if (c_) xcb_disconnect(c_);
}

// A connection object can exist yet be unusable, so both null and a nonzero error code count as
// not connected.
bool XClient::connected() const { return c_ && xcb_connection_has_error(c_) == 0; }

xcb_atom_t XClient::atom(const char* name) {
    // only_if_exists is 0, so an unknown name is created on the server rather than answered with
    // NONE; NONE comes back only when the reply itself fails.
    auto r = owned(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> XClient::values(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    // Reads up to 1024 32-bit units from offset 0 without deleting. When `type` does not match the
    // property's type, the reply carries no value bytes and an empty vector results.
    auto r = owned(xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 1024), nullptr));
    // Rejects absent properties (format 0) and 8- or 16-bit data, so callers only ever see 32-bit
    // lists.
    if (!r || r->format != 32) return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    // The value length is in bytes: three windows stored in 12 bytes give three entries.
    return {v, v + xcb_get_property_value_length(r.get()) / 4};
}

std::string XClient::windowClassOf(xcb_window_t w) {
    // WM_CLASS is read as STRING, up to 256 units of four bytes.
    auto r = owned(
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!r || r->format != 8) return {};
    // Instance and class, each ended by a zero byte.
    const std::string both(static_cast<const char*>(xcb_get_property_value(r.get())),
                           std::size_t(xcb_get_property_value_length(r.get())));
    // Without a first zero byte the value is malformed and yields an empty class.
    const auto end = both.find('\0');
    if (end == std::string::npos) return {};
    // For "term\0Term\0", end is 4 and the result is "Term". c_str stops at the next zero byte, or
    // at the string's own end when the second terminator is missing.
    return std::string(both.c_str() + end + 1);
}

// Only the presence of the check window id on the root is tested; the check window itself is not
// examined.
bool XClient::managerRunning() { return !values(root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty(); }

std::vector<xcb_window_t> XClient::stacking() {
    return values(root_, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

// Filters the manager's stacking list, so the result keeps bottom-first order and leaves out
// unmanaged windows.
std::vector<xcb_window_t> XClient::managedOfClass(const std::string& windowClass) {
    std::vector<xcb_window_t> out;
    for (xcb_window_t w : stacking())
        if (windowClassOf(w) == windowClass) out.push_back(w);
    return out;
}

std::vector<xcb_window_t> XClient::anyOfClass(const std::string& windowClass) {
    // Depth-first walk of the whole tree using an explicit stack; the root itself is never
    // matched. Under a reparenting manager the client window sits inside a frame and is reached by
    // descending into it.
    std::vector<xcb_window_t> out, todo{root_};
    while (!todo.empty()) {
        const xcb_window_t w = todo.back();
        todo.pop_back();
        auto tree = owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
        // A window destroyed between being listed and being queried gives no reply; it is skipped
        // along with its subtree.
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (windowClassOf(children[i]) == windowClass) out.push_back(children[i]);
            todo.push_back(children[i]);
        }
    }
    return out;
}

std::optional<std::uint32_t> XClient::wmState(xcb_window_t w) {
    const xcb_atom_t state = atom("WM_STATE");
    // The WM_STATE property's type is the WM_STATE atom itself; only its first word, the state, is
    // returned.
    const auto v = values(w, state, state);
    if (v.empty()) return std::nullopt;
    return v[0];
}

std::set<std::string> XClient::netState(xcb_window_t w) {
    std::set<std::string> names;
    // Costs one round trip per atom to fetch its name; an atom whose name lookup fails is left
    // out.
    for (std::uint32_t a : values(w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM)) {
        auto r = owned(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr));
        // Atom names arrive without a zero terminator, so the explicit length is used.
        if (r) names.emplace(xcb_get_atom_name_name(r.get()), std::size_t(xcb_get_atom_name_name_length(r.get())));
    }
    return names;
}

std::optional<std::uint32_t> XClient::desktop(xcb_window_t w) {
    const auto v = values(w, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
    if (v.empty()) return std::nullopt;
    return v[0];
}

bool XClient::viewable(xcb_window_t w) {
    auto r = owned(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
    // Viewable requires the window and all its ancestors to be mapped; a mapped window under an
    // unmapped frame does not count.
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

XPoint XClient::position(xcb_window_t w) {
    // Translating w's (0,0) into root coordinates gives its absolute corner, frame offset
    // included. On failure it gives {0,0}, the same as a real corner at the origin.
    auto r = owned(xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr));
    return r ? XPoint{r->dst_x, r->dst_y} : XPoint{};
}

XRect XClient::geometry(xcb_window_t w) {
    // x and y are relative to the parent, so under a reparenting manager they give the offset
    // inside the frame.
    auto r = owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
    return r ? XRect{r->x, r->y, r->width, r->height} : XRect{};
}

xcb_window_t XClient::parent(xcb_window_t w) {
    auto r = owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
    return r ? r->parent : xcb_window_t(XCB_WINDOW_NONE);
}

std::optional<std::uint32_t> XClient::rootCardinal(const char* property) {
    const auto v = values(root_, atom(property), XCB_ATOM_CARDINAL);
    if (v.empty()) return std::nullopt;
    return v[0];
}

std::optional<xcb_window_t> XClient::activeWindow() {
    const auto v = values(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // A zero id in the property means no active window, the same as an unset property.
    if (v.empty() || v[0] == XCB_WINDOW_NONE) return std::nullopt;
    return v[0];
}

xcb_window_t XClient::inputFocus() {
    auto r = owned(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    return r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_window_t XClient::openWindow(const std::string& windowClass, XPoint at, int width, int height) {
    // Uses the first screen, matching root_, for the white pixel and the visual.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const xcb_window_t w = xcb_generate_id(c_);
    const std::uint32_t background = screen->white_pixel;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, int16_t(at.x), int16_t(at.y), uint16_t(width),
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      &background);
    // Instance and class are both windowClass, each zero-terminated: the layout windowClassOf
    // parses back.
    const std::string both = windowClass + '\0' + windowClass + '\0';
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(both.size()),
                        both.data());
    const std::uint32_t pid = std::uint32_t(::getpid());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    // WM_NORMAL_HINTS with the user's position and size (USPosition,
    // USSize): the manager keeps the window where it is asked to be.
    std::array<std::uint32_t, 18> hints{};
    // Flags go in word 0, and words 1 to 4 are the old x, y, width and height fields. The
    // remaining words of the 18-word WM_SIZE_HINTS stay zero.
    hints[0] = 1 | 2;
    hints[1] = std::uint32_t(at.x);
    hints[2] = std::uint32_t(at.y);
    hints[3] = std::uint32_t(width);
    hints[4] = std::uint32_t(height);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        uint32_t(hints.size()), hints.data());
    // The window is mapped only after its properties are set, so a manager sees class, pid and
    // hints when it first handles the map.
    xcb_map_window(c_, w);
    // Sends the queued requests even when no manager check follows.
    xcb_flush(c_);
    // A manager takes a new window on in its own time, and drops requests
    // about a window it has not taken on yet (an activation, say): return
    // once it lists the window and the window shows, as a user would wait
    // to see it. Without a manager there is nothing to wait for.
    if (managerRunning()) {
        // After 30 seconds the window is returned whatever its state.
        const auto until = std::chrono::steady_clock::now() + kManageWait;
        auto managed = [&] {
            const auto list = stacking();
            // All three conditions must hold: listed in the stacking order, WM_STATE set, and
            // viewable. Each poll costs several round trips.
            return std::find(list.begin(), list.end(), w) != list.end() && wmState(w).has_value() && viewable(w);
        };
        while (!managed() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return w;
}

void XClient::askManager(xcb_window_t w, const char* message, std::vector<std::uint32_t> data) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = atom(message);
    // At most five 32-bit words fit in the event. Extra items are dropped, and words not given
    // stay zero from e{}.
    for (std::size_t i = 0; i < data.size() && i < 5; ++i) e.data.data32[i] = data[i];
    // Sent without propagation to the root, selecting both substructure masks, as EWMH prescribes
    // for messages meant for the manager.
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    // No reply is awaited, so this returns before the manager has acted.
    xcb_flush(c_);
}

// Data words: source indication, a current-time timestamp, and 0 for the requester's own active
// window.
void XClient::activate(xcb_window_t w) { askManager(w, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0}); }

void XClient::showDesktop(std::uint32_t index) { askManager(root_, "_NET_CURRENT_DESKTOP", {index, XCB_CURRENT_TIME}); }

void XClient::askDesktopCount(std::uint32_t count) { askManager(root_, "_NET_NUMBER_OF_DESKTOPS", {count}); }

// The test extension's FakeInput request, as its protocol lays it out; sent
// raw, so the test needs no library for the extension.
bool XClient::fakeInput(std::uint8_t type, std::uint8_t detail, XPoint at) {
    static constexpr char kName[] = "XTEST";
    // The extension is looked up on every call, which adds one round trip per injected event.
    auto ext = owned(xcb_query_extension_reply(c_, xcb_query_extension(c_, sizeof kName - 1, kName), nullptr));
    if (!ext || !ext->present) return false;
    struct {
        std::uint8_t major, minor;
        std::uint16_t length;
        std::uint8_t type, detail, pad0[2];
        std::uint32_t time, root;
        std::uint8_t pad1[8];
        std::int16_t x, y;
        std::uint8_t pad2[7], device;
    } request{};
    // 36 bytes is nine 4-byte units: the length xcb writes into the request header.
    static_assert(sizeof request == 36);
    request.minor = 2; // FakeInput
    request.type = type;
    request.detail = detail;
    request.root = root_;
    // Coordinates are cut to 16 bits; key events pass {}, so theirs are 0,0.
    request.x = std::int16_t(at.x);
    request.y = std::int16_t(at.y);
    // xcb fills in the opcode and length, and takes the two parts before ours.
    std::array<iovec, 3> parts{};
    parts[2] = {&request, sizeof request};
    // One part and no extension descriptor, so the given major opcode is used directly; isvoid 1
    // means no reply is expected.
    xcb_protocol_request_t how{1, nullptr, ext->major_opcode, 1};
    // With flags 0, a server error is not checked here and arrives later as an event in the queue.
    xcb_send_request(c_, 0, parts.data() + 2, &how);
    return true;
}

// The release is not sent if the press fails.
bool XClient::click(XPoint at) { return press(at) && release(at); }

bool XClient::sent(bool ok) {
    // A round trip: the server has handled the input when it answers.
    free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    return ok;
}

bool XClient::pointTo(XPoint at) { return sent(fakeInput(XCB_MOTION_NOTIFY, 0, at)); }

bool XClient::press(XPoint at, std::uint8_t button) {
    // The pointer is moved first so the press lands at `at`. When the move fails, && skips the
    // press, yet sent still makes its round trip.
    return sent(fakeInput(XCB_MOTION_NOTIFY, 0, at) && fakeInput(XCB_BUTTON_PRESS, button, at));
}

bool XClient::release(XPoint at, std::uint8_t button) {
    return sent(fakeInput(XCB_MOTION_NOTIFY, 0, at) && fakeInput(XCB_BUTTON_RELEASE, button, at));
}

bool XClient::typeKey(std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const std::uint8_t first = setup->min_keycode;
    // With keycodes 8 to 255 this gives 248, which fits the uint8_t count in the request.
    const int count = setup->max_keycode - first + 1;
    auto map = owned(xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, first, std::uint8_t(count)),
                                                   nullptr));
    if (!map) return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    // The keysyms form a flat table with perCode entries per keycode, scanned in order, so the
    // lowest keycode holding keysym in any column wins.
    for (int i = 0; i < count * perCode; ++i)
        if (syms[i] == keysym) {
            // With perCode 4, index 37 maps to keycode first + 9.
            const auto code = std::uint8_t(first + i / perCode);
            // No modifier is pressed around the key.
            return sent(fakeInput(XCB_KEY_PRESS, code, {}) && fakeInput(XCB_KEY_RELEASE, code, {}));
        }
    // Also false when no keycode carries the keysym.
    return false;
}

void XClient::watchAttention() {
    // pump and noteAttention compare against these cached atoms, so this must run before pump.
    netState_ = atom("_NET_WM_STATE");
    attention_ = atom("_NET_WM_STATE_DEMANDS_ATTENTION");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // SubstructureNotify on the root brings a CreateNotify for each new child of the root.
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
}

void XClient::noteAttention(xcb_window_t w) {
    // Any occurrence of the attention atom adds w. A window is never removed, and the set absorbs
    // repeats.
    for (std::uint32_t a : values(w, netState_, XCB_ATOM_ATOM))
        if (a == attention_) askedForAttention_.insert(w);
}

void XClient::pump() {
    // Non-blocking: handles only events already received and stops when the queue is empty.
    while (auto event = owned(xcb_poll_for_event(c_))) {
        // Masking with 0x7F clears the sent-event bit, so events delivered through SendEvent are
        // handled as well.
        switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            // Its state is followed from here on, and read once now for what
            // was written before the request got there.
            const xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t*>(event.get())->window;
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // Selects property changes on the new window for this client, replacing any mask it
            // had set there before.
            xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
            noteAttention(w);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            // Only a new value of _NET_WM_STATE triggers a re-read; deletions are ignored.
            if (p->atom == netState_ && p->state == XCB_PROPERTY_NEW_VALUE) noteAttention(p->window);
            break;
        }
        default:
            break;
        }
    }
    // Sends the event-mask changes made above.
    xcb_flush(c_);
}

} // namespace plyx::test
