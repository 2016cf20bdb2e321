#pragma once
// What every Wayland desktop shares: the idle time, from the compositor's
// idle notifications where it offers them (KWin, wlroots compositors), else
// from the desktop's idle monitor on the session bus (GNOME's Mutter), and a
// place to say once why no application can be named.
#include "platform/desktop/Desktop.h"
#include "platform/desktop/WaylandIdle.h"

#include <memory>
#include <string>

namespace plyx::desktop {

class WaylandDesktop : public Desktop {
public:
    WaylandDesktop();
    std::optional<double> idleSeconds() override;

protected:
    /// Logs why no frontmost application is named, the first time only.
    void explainOnce(const std::string& reason);

private:
    std::unique_ptr<WaylandIdle> idle_;
    bool explained_ = false;
};

} // namespace plyx::desktop
