/*
 * Connects to the Wayland compositor, binds the seat and idle notifier the registry announces, and
 * asks for an idle notification with a kTimeoutMs timeout. State owns every protocol object and
 * the socket notifier, and its listeners record when "idled" arrived and clear that on "resumed".
 * Events are read both when the event loop sees the socket readable and at the start of each
 * idleSeconds call, through the same non-blocking readEvents. After a failed read or dispatch,
 * State stays lost and idleSeconds answers none.
 */
#include "platform/desktop/WaylandIdle.h"

#include "ext-idle-notify-v1-client-protocol.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <poll.h>

namespace plyx::desktop {

struct WaylandIdle::State {
    Clock clock;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    std::unique_ptr<QSocketNotifier> readable;
    /// When "idled" arrived, by `clock`; none while the user is active.
    std::optional<double> idledAt;
    bool lost = false;

    // Teardown runs in reverse order of creation: the socket notifier goes first so no read fires
    // on a closed display, and the display is disconnected last, after the proxies made from it.
    ~State() {
        readable.reset();
        if (notification) ext_idle_notification_v1_destroy(notification);
        if (notifier) ext_idle_notifier_v1_destroy(notifier);
        if (seat) wl_seat_destroy(seat);
        if (registry) wl_registry_destroy(registry);
        if (display) wl_display_disconnect(display);
    }

    /// Reads and handles what the compositor sent, without waiting. A read
    /// error or a closed socket means the compositor is gone for good.
    void readEvents() {
        if (lost) return;
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd p{wl_display_get_fd(display), POLLIN, 0};
        // A zero timeout makes the poll return at once; when no data is waiting, the prepared read
        // must be cancelled.
        if (::poll(&p, 1, 0) > 0) {
            if (wl_display_read_events(display) < 0) return markLost();
        } else {
            wl_display_cancel_read(display);
        }
        if (wl_display_dispatch_pending(display) < 0 || wl_display_get_error(display) != 0) markLost();
    }

    // Disabling the notifier stops the event loop from calling readEvents on a connection that
    // will not recover.
    void markLost() {
        lost = true;
        idledAt.reset();
        if (readable) readable->setEnabled(false);
    }
};

namespace {

// Only the first seat and the first idle notifier announced are bound; later ones are ignored.
void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* s = static_cast<WaylandIdle::State*>(data);
    // Version 1 of each is all that is used; a later one still offers it.
    if (!s->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        s->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!s->notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        s->notifier = static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onIdled(void* data, ext_idle_notification_v1*) {
    auto* s = static_cast<WaylandIdle::State*>(data);
    s->idledAt = s->clock();
}
void onResumed(void* data, ext_idle_notification_v1*) { static_cast<WaylandIdle::State*>(data)->idledAt.reset(); }
const ext_idle_notification_v1_listener kNotificationListener{onIdled, onResumed};

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::unique_ptr<WaylandIdle> WaylandIdle::connect(Clock clock) {
    auto s = std::make_unique<State>();
    s->clock = clock ? std::move(clock) : Clock(steadySeconds);
    s->display = wl_display_connect(nullptr);
    if (!s->display) return nullptr;
    s->registry = wl_display_get_registry(s->display);
    wl_registry_add_listener(s->registry, &kRegistryListener, s.get());
    // The roundtrip waits until the compositor has announced its globals, so a missing seat or
    // notifier is known here; returning null destroys State and whatever it bound.
    if (wl_display_roundtrip(s->display) < 0 || !s->seat || !s->notifier) return nullptr;
    s->notification = ext_idle_notifier_v1_get_idle_notification(s->notifier, kTimeoutMs, s->seat);
    ext_idle_notification_v1_add_listener(s->notification, &kNotificationListener, s.get());
    if (wl_display_flush(s->display) < 0) return nullptr;
    s->readable = std::make_unique<QSocketNotifier>(wl_display_get_fd(s->display), QSocketNotifier::Read);
    // The lambda keeps a raw pointer, which is sound because State owns the notifier and resets it
    // first when destroyed.
    State* raw = s.get();
    QObject::connect(s->readable.get(), &QSocketNotifier::activated, [raw] { raw->readEvents(); });
    return std::unique_ptr<WaylandIdle>(new WaylandIdle(std::move(s)));
}

WaylandIdle::WaylandIdle(std::unique_ptr<State> state) : state_(std::move(state)) {}
WaylandIdle::~WaylandIdle() = default;

std::optional<double> WaylandIdle::idleSeconds() {
    // Events the event loop has not yet handled are taken in first.
    state_->readEvents();
    if (state_->lost) return std::nullopt;
    if (!state_->idledAt) return 0.0;
    // Suppose "idled" arrived at clock 100.0 and the clock now reads 103.5: the idle time is 1.0 +
    // 3.5 = 4.5 seconds.
    return kTimeoutMs / 1000.0 + (state_->clock() - *state_->idledAt);
}

} // namespace plyx::desktop
