#pragma once
// Window-manager hints for a desktop widget on X11 (also under XWayland):
// an ordinary window, never a tool window (window managers hide those while
// another application is active), below other windows, out of the task bar,
// pager and window switcher, on every workspace, never taking the keyboard
// focus nor asking for attention, and optionally
// the blur-behind region a compositor may honour. Elsewhere (a Wayland
// session without X, offscreen) it does nothing.
class QWidget;

namespace plyx::host {

/// The hints as the window's initial state: call before it is mapped.
void applyDesktopWidgetHints(QWidget& window);
/// Keeps them once the window manager has the window: give it every native
/// event of the window. Asks again, on mapping, for the workspaces and state
/// a manager may have decided otherwise when it took the window in. (The
/// attention flag a manager may still set on a window it would not activate
/// is taken back apart from the toolkit's thread, from the moment the hints
/// are applied.)
void keepDesktopWidgetHints(QWidget& window, const void* xcbEvent);
/// Asks the compositor to blur what lies behind the whole window, or stops asking.
void setBlurBehind(QWidget& window, bool blur);

} // namespace plyx::host
