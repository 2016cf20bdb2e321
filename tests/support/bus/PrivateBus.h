#pragma once
// A session bus of the test's own: a dbus-daemon started for one test process
// and stopped with it. DBUS_SESSION_BUS_ADDRESS points at it, so this process
// and every program it starts share it, and nothing else hears them. It starts
// no service by activation (session-bus.conf): only what a test puts on it
// answers.
#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>

namespace plyx::test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    /// The bus's address; empty when the daemon could not be started.
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

/// The address of the private bus of this test process (started before the
/// first test); empty when it could not be started.
const std::string& privateBusAddress();

/// A core application for tests that need an event loop (made once, kept).
QCoreApplication& coreApp();

/// Runs the event loop until `done()` holds or about `wait` has passed.
/// Returns `done()`.
template <class F> bool spinUntil(F done, std::chrono::milliseconds wait = std::chrono::seconds(10));
bool spinOnce();

template <class F> bool spinUntil(F done, std::chrono::milliseconds wait) {
    // A turn of the loop lasts about 10 ms.
    for (auto turns = wait.count() / 10; turns > 0 && !done(); --turns) spinOnce();
    return done();
}

} // namespace plyx::test
