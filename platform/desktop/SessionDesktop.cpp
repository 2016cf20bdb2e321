// Which desktop the session has. A Wayland session is asked through its
// compositor's own channels, never through XWayland's active window, which
// knows only the X11 applications.
#include "platform/desktop/DesktopGlue.h"
#include "platform/desktop/SessionDesktops.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdlib>
#include <string_view>

namespace plyx::desktop {

namespace {

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (type && std::string_view(type) == "wayland");
}

bool onBus(const char* service) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    return bus.interface()->isServiceRegistered(QString(service)).value();
}

} // namespace

std::unique_ptr<Desktop> sessionDesktop() {
    if (!waylandSession()) {
        if (auto x11 = x11Desktop()) return x11;
        return desktopWithoutDisplay();
    }
    if (onBus(glue::kKWinService)) return kwinDesktop();
    if (onBus(glue::kShellService) || onBus(glue::kExtensionService)) return gnomeShellDesktop();
    return waylandDesktopWithoutSource();
}

} // namespace plyx::desktop
