#pragma once
// A compositor that offers only what idle notifications need (a seat and
// ext_idle_notifier_v1), on a socket of its own in a temporary runtime
// folder, served from a thread of its own. WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR point at it while it lives, so a client that connects the
// usual way finds it. The test decides when the user goes idle or comes back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plyx::test {

class IdleCompositor {
public:
    /// `offerIdleNotifier` false: a compositor without idle notifications.
    explicit IdleCompositor(bool offerIdleNotifier = true);
    ~IdleCompositor();
    IdleCompositor(const IdleCompositor&) = delete;
    IdleCompositor& operator=(const IdleCompositor&) = delete;

    /// Whether the socket listens.
    bool ok() const;
    /// The timeout of the most recent idle notification a client asked for.
    std::optional<unsigned> requestedTimeoutMs();
    /// Sends "idled" to every idle notification; false when there is none.
    bool sendIdled();
    /// Sends "resumed" to every idle notification; false when there is none.
    bool sendResumed();
    /// Stops serving and closes every client's connection.
    void stop();

    struct Server;

private:
    std::unique_ptr<Server> server_;
};

} // namespace plyx::test
