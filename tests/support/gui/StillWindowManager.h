#pragma once
// A window manager that maps every window and moves none, as one does that
// keeps a program from placing its own windows: it takes the requests of the
// display's top-level windows (substructure redirect on the root), carries out
// their changes of size and stacking, drops their moves and tells them
// nothing. Runs on the thread's event loop; start it before the windows map.
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace plyx::test {

class StillWindowManager {
public:
    /// On $DISPLAY; `running()` says whether it took the display's windows
    /// (another window manager may have them).
    StillWindowManager() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        if (xcb_generic_error_t* e =
                xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask))) {
            std::free(e);
            return;
        }
        running_ = true;
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { handle(); });
    }
    ~StillWindowManager() {
        notifier_.reset();
        xcb_disconnect(c_);
    }
    StillWindowManager(const StillWindowManager&) = delete;
    StillWindowManager& operator=(const StillWindowManager&) = delete;

    bool running() const { return running_; }

private:
    void handle() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7f) {
            case XCB_MAP_REQUEST:
                xcb_map_window(c_, reinterpret_cast<xcb_map_request_event_t*>(e)->window);
                break;
            case XCB_CONFIGURE_REQUEST: {
                const auto* r = reinterpret_cast<xcb_configure_request_event_t*>(e);
                // The values come in the order of their mask bits; x and y are left out.
                std::uint32_t values[5];
                std::uint16_t mask = 0;
                int n = 0;
                if (r->value_mask & XCB_CONFIG_WINDOW_WIDTH) mask |= XCB_CONFIG_WINDOW_WIDTH, values[n++] = r->width;
                if (r->value_mask & XCB_CONFIG_WINDOW_HEIGHT) mask |= XCB_CONFIG_WINDOW_HEIGHT, values[n++] = r->height;
                if (r->value_mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
                    mask |= XCB_CONFIG_WINDOW_BORDER_WIDTH, values[n++] = r->border_width;
                if (r->value_mask & XCB_CONFIG_WINDOW_SIBLING) mask |= XCB_CONFIG_WINDOW_SIBLING, values[n++] = r->sibling;
                if (r->value_mask & XCB_CONFIG_WINDOW_STACK_MODE)
                    mask |= XCB_CONFIG_WINDOW_STACK_MODE, values[n++] = r->stack_mode;
                if (mask) xcb_configure_window(c_, r->window, mask, values);
                break;
            }
            default:
                break;
            }
            std::free(e);
        }
        xcb_flush(c_);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    bool running_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace plyx::test
