/*
 * Runs a small Wayland server on a thread of its own. Server holds the display, the live
 * idle-notification resources and the last timeout a client asked for. serve alternates between
 * running commands queued by the test and dispatching client requests for up to 5 ms. Test-side
 * calls go through onServer, which queues the work and blocks for its result, so the notification
 * list is touched only on the server thread while it runs. stop joins the thread and closes the
 * clients. The destructor then destroys the display, restores the environment and removes the
 * folder.
 */
#include "tests/support/wayland/IdleCompositor.h"

#include "tests/support/TestSupport.h"

#include "ext-idle-notify-v1-server-protocol.h"

#include <wayland-server.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plyx::test {

namespace {

constexpr const char* kSocket = "plyx-idle-0";

} // namespace

struct IdleCompositor::Server {
    wl_display* display = nullptr;
    std::filesystem::path runtimeDir;
    // Pointed at this compositor while it runs, as they were afterwards.
    std::optional<ScopedEnv> runtimeDirEnv, displayEnv;
    std::vector<wl_resource*> notifications;
    std::optional<unsigned> requestedTimeout;
    std::mutex mutex;
    std::deque<std::function<void()>> commands;
    std::atomic<bool> stopping{false};
    std::thread thread;
    bool listening = false;

    /// Runs `f` on the server's thread and waits for it.
    template <class F> auto onServer(F f) -> decltype(f()) {
        // Once stopped, nothing else touches the server: it is asked directly.
        if (!thread.joinable()) return f();
        // The queued lambda holds the task by reference. The task stays alive because this call
        // waits in result.get() until the server thread has run it.
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        {
            std::lock_guard lock(mutex);
            commands.emplace_back([&task] { task(); });
        }
        return result.get();
    }

    void serve() {
        wl_event_loop* loop = wl_display_get_event_loop(display);
        // stopping is read once per round, so stop waits for at most one round: the queued
        // commands plus a 5 ms dispatch.
        while (!stopping) {
            std::deque<std::function<void()>> due;
            {
                std::lock_guard lock(mutex);
                // Commands are taken out under the lock and run outside it, so a test thread can
                // queue more while they run.
                due.swap(commands);
            }
            for (auto& c : due) c();
            // Flushing before the dispatch sends what the commands produced (idled, resumed) at
            // once; flushing after it sends what the dispatch produced.
            wl_display_flush_clients(display);
            wl_event_loop_dispatch(loop, 5);
            wl_display_flush_clients(display);
        }
    }

    // Returns whether any notification existed when the command ran.
    bool sendToAll(void (*send)(wl_resource*)) {
        return onServer([this, send] {
            for (wl_resource* r : notifications) send(r);
            return !notifications.empty();
        });
    }
};

namespace {

using Server = IdleCompositor::Server;

// Seat requests are accepted and ignored.
void seatGetPointer(wl_client*, wl_resource*, uint32_t) {}
void seatGetKeyboard(wl_client*, wl_resource*, uint32_t) {}
void seatGetTouch(wl_client*, wl_resource*, uint32_t) {}
const struct wl_seat_interface kSeat{seatGetPointer, seatGetKeyboard, seatGetTouch, nullptr};

void bindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_seat_interface, int(version), id);
    wl_resource_set_implementation(r, &kSeat, nullptr, nullptr);
}

void destroyResource(wl_client*, wl_resource* r) { wl_resource_destroy(r); }
const struct ext_idle_notification_v1_interface kNotification{destroyResource};

// The destructor of every notification resource. Removing it from the list keeps sendToAll from
// sending to a destroyed one, whether the client destroyed it or went away.
void notificationGone(wl_resource* r) {
    auto* s = static_cast<Server*>(wl_resource_get_user_data(r));
    std::erase(s->notifications, r);
}

// The seat argument is not looked at; each request overwrites the recorded timeout.
void getIdleNotification(wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout, wl_resource*) {
    auto* s = static_cast<Server*>(wl_resource_get_user_data(notifier));
    wl_resource* r = wl_resource_create(client, &ext_idle_notification_v1_interface, 1, id);
    wl_resource_set_implementation(r, &kNotification, s, notificationGone);
    s->notifications.push_back(r);
    s->requestedTimeout = timeout;
}
const struct ext_idle_notifier_v1_interface kNotifier{destroyResource, getIdleNotification};

void bindNotifier(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* r = wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id);
    wl_resource_set_implementation(r, &kNotifier, data, nullptr);
}

} // namespace

// If the temporary folder cannot be made, nothing starts: there is no display and no thread, and
// ok() is false.
IdleCompositor::IdleCompositor(bool offerIdleNotifier) : server_(std::make_unique<Server>()) {
    Server& s = *server_;
    const char* tmp = std::getenv("PLYX_TEST_TMP");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/wayland-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    s.runtimeDir = pattern;
    // Set before the socket is added, since libwayland places the socket in XDG_RUNTIME_DIR.
    s.runtimeDirEnv.emplace("XDG_RUNTIME_DIR", s.runtimeDir.string());
    s.displayEnv.emplace("WAYLAND_DISPLAY", kSocket);

    s.display = wl_display_create();
    wl_global_create(s.display, &wl_seat_interface, 1, &s, bindSeat);
    if (offerIdleNotifier) wl_global_create(s.display, &ext_idle_notifier_v1_interface, 1, &s, bindNotifier);
    // The thread is started even when the socket could not be added.
    s.listening = wl_display_add_socket(s.display, kSocket) == 0;
    // s stays at one address, inside the unique_ptr, for as long as the thread runs.
    s.thread = std::thread([&s] { s.serve(); });
}

IdleCompositor::~IdleCompositor() {
    // The thread must be joined before the display it serves is destroyed.
    stop();
    Server& s = *server_;
    if (s.display) wl_display_destroy(s.display);
    // Resetting gives back the variables as they were before.
    s.displayEnv.reset();
    s.runtimeDirEnv.reset();
    std::error_code ec;
    // The error_code form does not throw, here inside a destructor.
    if (!s.runtimeDir.empty()) std::filesystem::remove_all(s.runtimeDir, ec);
}

bool IdleCompositor::ok() const { return server_->listening; }

std::optional<unsigned> IdleCompositor::requestedTimeoutMs() {
    // Read on the server thread, where getIdleNotification writes it.
    return server_->onServer([this] { return server_->requestedTimeout; });
}

bool IdleCompositor::sendIdled() { return server_->sendToAll(ext_idle_notification_v1_send_idled); }
bool IdleCompositor::sendResumed() { return server_->sendToAll(ext_idle_notification_v1_send_resumed); }

void IdleCompositor::stop() {
    Server& s = *server_;
    // A second stop, or one after a failed start, does nothing.
    if (!s.thread.joinable()) return;
    s.stopping = true;
    s.thread.join();
    // Closing every client's connection is what a compositor's exit does.
    wl_display_destroy_clients(s.display);
}

} // namespace plyx::test
