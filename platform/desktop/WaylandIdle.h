#pragma once
// Idle time from a Wayland compositor through its idle notifications
// (ext-idle-notify-v1). The protocol never says how long the user has been
// away, only that a given time has passed without input ("idled") and that
// input came back ("resumed"); so a short timeout is asked for and the idle
// time is that timeout plus the time since "idled" arrived.
#include <functional>
#include <memory>
#include <optional>

namespace plyx::desktop {

class WaylandIdle {
public:
    /// Monotonic seconds; the steady clock unless a test hands in its own.
    using Clock = std::function<double()>;

    /// The timeout asked of the compositor: the idle time's resolution.
    static constexpr unsigned kTimeoutMs = 1000;

    /// Connects to the compositor of $WAYLAND_DISPLAY. None when there is no
    /// compositor, or it offers no seat or no idle notifications. Events are
    /// read on the calling thread's event loop.
    static std::unique_ptr<WaylandIdle> connect(Clock clock = {});
    ~WaylandIdle();
    WaylandIdle(const WaylandIdle&) = delete;
    WaylandIdle& operator=(const WaylandIdle&) = delete;

    /// Seconds since the last keyboard or pointer input: 0 until the
    /// compositor reports the timeout passed; none once the compositor has
    /// gone away.
    std::optional<double> idleSeconds();

    struct State;

private:
    explicit WaylandIdle(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace plyx::desktop
