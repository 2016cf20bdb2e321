#pragma once
// What the user's desktop tells about the user: the application in front and
// how long since the last input. On X11 both come from the display server,
// the idle time from the desktop's idle monitor on the session bus where the
// server cannot tell. On Wayland each compositor has its own channel: KWin
// runs a script of ours, GNOME Shell an extension of ours; the idle time
// comes from the compositor's idle notifications or the idle monitor.
// Without an answer callers skip what needs one.
#include <memory>
#include <optional>
#include <string>

namespace plyx::desktop {

/// The application whose window is active.
struct FrontmostApplication {
    /// The name users know it by; none when the desktop gives none.
    std::optional<std::string> localizedName;
    /// The class of its active window (X11's WM_CLASS, a Wayland window's
    /// application id); empty when unknown.
    std::string windowClass = {};
};

class Desktop {
public:
    virtual ~Desktop() = default;
    /// The frontmost application; none when no window is active or the
    /// desktop cannot say.
    virtual std::optional<FrontmostApplication> frontmostApplication() = 0;
    /// Seconds since the last keyboard or pointer input; none when unknown.
    virtual std::optional<double> idleSeconds() = 0;
};

/// The session's desktop. In a Wayland session ($WAYLAND_DISPLAY, or
/// $XDG_SESSION_TYPE "wayland"): KWin's when KWin is on the session bus,
/// GNOME Shell's when the shell (or its Plyx extension) is, else one that
/// names no frontmost application and logs once why. Otherwise X11 when a
/// display can be opened ($DISPLAY), else one that names none either.
std::unique_ptr<Desktop> sessionDesktop();

} // namespace plyx::desktop
