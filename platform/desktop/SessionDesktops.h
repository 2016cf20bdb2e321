#pragma once
// The desktops sessionDesktop() chooses from, one file each. Kept free of Qt
// names so the Xlib code can include it.
#include "platform/desktop/Desktop.h"

#include <memory>

namespace plyx::desktop {

/// X11: the window manager's active window; none when no display opens.
std::unique_ptr<Desktop> x11Desktop();
/// KDE Plasma on Wayland: activations reported by a script loaded into KWin.
std::unique_ptr<Desktop> kwinDesktop();
/// GNOME on Wayland: the focused window as Plyx's shell extension tells it.
std::unique_ptr<Desktop> gnomeShellDesktop();
/// A Wayland session with no source of the focused window: it names none and
/// says once why.
std::unique_ptr<Desktop> waylandDesktopWithoutSource();
/// A session with neither an X display nor Wayland: the same, for its own reason.
std::unique_ptr<Desktop> desktopWithoutDisplay();

} // namespace plyx::desktop
