#include "platform/desktop/WaylandDesktop.h"

#include "platform/desktop/DesktopGlue.h"
#include "platform/desktop/IdleMonitor.h"
#include "platform/desktop/SessionDesktops.h"

#include <QLoggingCategory>

#include <utility>

namespace plyx::desktop {

Q_LOGGING_CATEGORY(lcDesktop, "com.zelvanedesigns.plyx.desktop")

WaylandDesktop::WaylandDesktop() : idle_(WaylandIdle::connect()) {}

std::optional<double> WaylandDesktop::idleSeconds() {
    if (idle_)
        if (auto seconds = idle_->idleSeconds()) return seconds;
    return idleMonitorSeconds();
}

void WaylandDesktop::explainOnce(const std::string& reason) {
    if (explained_) return;
    explained_ = true;
    qCInfo(lcDesktop).noquote() << "screen time is not counted:" << QString::fromStdString(reason);
}

namespace {

/// A session whose compositor tells no one which window has the focus.
/// X11's active window would name only the applications running through
/// XWayland, a part passed off as the whole: nothing is named.
class WithoutSource final : public WaylandDesktop {
public:
    explicit WithoutSource(std::string reason) : reason_(std::move(reason)) {}
    std::optional<FrontmostApplication> frontmostApplication() override {
        explainOnce(reason_);
        return std::nullopt;
    }

private:
    std::string reason_;
};

} // namespace

std::unique_ptr<Desktop> waylandDesktopWithoutSource() {
    return std::make_unique<WithoutSource>(
        std::string("this Wayland session names the focused window to no other program. In GNOME, turn on Plyx's "
                    "shell extension (gnome-extensions enable ") +
        glue::kExtensionUuid + "); in KDE Plasma, KWin's scripting interface must be on the session bus.");
}

std::unique_ptr<Desktop> desktopWithoutDisplay() {
    return std::make_unique<WithoutSource>("there is no X display and no Wayland session to ask for the focused window.");
}

} // namespace plyx::desktop
