/*
 * Shows one 64x64 grey toplevel window as a plain Wayland client. The constructor connects, binds
 * the compositor, shared memory and xdg_wm_base through one registry roundtrip, builds surface,
 * xdg surface and toplevel, and commits once without content. The compositor's configure is
 * answered by attaching a shared-memory buffer, which maps the window. The test must call pump so
 * that pings and later configures get answered. Any failure sets failed, which ok() and pump
 * report from then on.
 */
#include "tests/support/wayland/TestWindow.h"

#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <cstring>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace plyx::test {

namespace {
constexpr int kSize = 64;
}

struct TestWindow::State {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* xdgSurface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_buffer* buffer = nullptr;
    bool failed = false;

    // Children are destroyed before the objects they were made from, and the connection last.
    ~State() {
        if (toplevel) xdg_toplevel_destroy(toplevel);
        if (xdgSurface) xdg_surface_destroy(xdgSurface);
        if (surface) wl_surface_destroy(surface);
        if (buffer) wl_buffer_destroy(buffer);
        if (wmBase) xdg_wm_base_destroy(wmBase);
        if (shm) wl_shm_destroy(shm);
        if (compositor) wl_compositor_destroy(compositor);
        if (registry) wl_registry_destroy(registry);
        if (display) wl_display_disconnect(display);
    }

    /// One opaque buffer in shared memory.
    wl_buffer* makeBuffer() {
        // 64 pixels of 4 bytes a row: a stride of 256 and 16384 bytes in all.
        const int stride = kSize * 4, bytes = stride * kSize;
        const int fd = ::memfd_create("plyx-test-window", MFD_CLOEXEC);
        if (fd < 0 || ::ftruncate(fd, bytes) != 0) return nullptr;
        void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (data != MAP_FAILED) {
            // Every byte is 0x80: each XRGB pixel a mid grey, its X byte unused.
            std::memset(data, 0x80, bytes);
            ::munmap(data, bytes);
        }
        // The pool shares the memfd with the compositor. The pool and the fd can go as soon as the
        // buffer is made, since the buffer keeps the memory.
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, bytes);
        wl_buffer* b = wl_shm_pool_create_buffer(pool, 0, kSize, kSize, stride, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        ::close(fd);
        return b;
    }
};

namespace {

using State = TestWindow::State;

// Only the compositor, shared memory and xdg_wm_base are bound; other globals are ignored.
void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* s = static_cast<State*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        s->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        s->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        s->wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry{onGlobal, onGlobalRemove};

// A ping must be answered, or the compositor may deem the client unresponsive.
void onPing(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBase{onPing};

// The first configure is answered with the window's content, which maps it.
void onConfigure(void* data, xdg_surface* surface, uint32_t serial) {
    // The configure is acked before the commit. The buffer is made once, then attached and fully
    // damaged again on every later configure.
    auto* s = static_cast<State*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (!s->buffer) s->buffer = s->makeBuffer();
    wl_surface_attach(s->surface, s->buffer, 0, 0);
    wl_surface_damage(s->surface, 0, 0, kSize, kSize);
    wl_surface_commit(s->surface);
}
const xdg_surface_listener kXdgSurface{onConfigure};

// Toplevel events are ignored: the window stays 64x64 whatever size is suggested.
void onToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void onClose(void*, xdg_toplevel*) {}
void onBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void onCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevel{onToplevelConfigure, onClose, onBounds, onCapabilities};

} // namespace

TestWindow::TestWindow(const std::string& appId) : state_(std::make_unique<State>()) {
    State& s = *state_;
    // Connects to WAYLAND_DISPLAY, or to the default display when it is unset.
    s.display = wl_display_connect(nullptr);
    if (!s.display) {
        s.failed = true;
        return;
    }
    s.registry = wl_display_get_registry(s.display);
    wl_registry_add_listener(s.registry, &kRegistry, &s);
    // One roundtrip delivers every global; if any of the three needed is missing, the window
    // fails.
    if (wl_display_roundtrip(s.display) < 0 || !s.compositor || !s.shm || !s.wmBase) {
        s.failed = true;
        return;
    }
    xdg_wm_base_add_listener(s.wmBase, &kWmBase, &s);
    s.surface = wl_compositor_create_surface(s.compositor);
    s.xdgSurface = xdg_wm_base_get_xdg_surface(s.wmBase, s.surface);
    xdg_surface_add_listener(s.xdgSurface, &kXdgSurface, &s);
    s.toplevel = xdg_surface_get_toplevel(s.xdgSurface);
    xdg_toplevel_add_listener(s.toplevel, &kToplevel, &s);
    xdg_toplevel_set_title(s.toplevel, appId.c_str());
    xdg_toplevel_set_app_id(s.toplevel, appId.c_str());
    // The first commit, without content, asks for the first configure.
    wl_surface_commit(s.surface);
    // Events arriving during this roundtrip are dispatched, so the first configure may already
    // have mapped the window.
    if (wl_display_roundtrip(s.display) < 0) s.failed = true;
}

TestWindow::~TestWindow() = default;

bool TestWindow::ok() const { return !state_->failed; }

// Never blocks. Queued events are dispatched until a read can be prepared, requests are flushed,
// and the socket is polled with zero timeout. The read is then done or cancelled, since each
// prepare must end in one of them. The new events are dispatched and answers such as pongs and
// acks flushed. Once an error is seen, pump keeps returning false.
bool TestWindow::pump() {
    State& s = *state_;
    if (s.failed) return false;
    while (wl_display_prepare_read(s.display) != 0) wl_display_dispatch_pending(s.display);
    wl_display_flush(s.display);
    pollfd p{wl_display_get_fd(s.display), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) {
        if (wl_display_read_events(s.display) < 0) s.failed = true;
    } else {
        wl_display_cancel_read(s.display);
    }
    if (wl_display_dispatch_pending(s.display) < 0) s.failed = true;
    wl_display_flush(s.display);
    return !s.failed;
}

} // namespace plyx::test
