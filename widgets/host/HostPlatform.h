#pragma once
// The windowing platform the desktop host runs on. Only an X11 client can
// place its windows, keep them below others and out of the task bar: a
// Wayland client can do none of it, the compositor decides. So the host is
// an X11 client wherever an X display answers, XWayland in a Wayland session
// included, unless the user named a platform in QT_QPA_PLATFORM.
namespace plyx::host {

/// The platform to hand the application object at its making: "xcb" when
/// QT_QPA_PLATFORM names none, the toolkit might make the host a Wayland
/// client (a Wayland session) and the display in DISPLAY accepts a
/// connection; else nothing, and the toolkit's own choice stands. Outside a
/// Wayland session that is X11 already, so no connection is tried there.
const char* desktopPlatform();

/// Whether the running application is a Wayland client.
bool onWayland();

/// What the host says, once, when it runs as a Wayland client.
inline constexpr const char* kUnplacedNotice =
    "widgets cannot be placed in this session without XWayland: they are shown where the compositor puts them";

} // namespace plyx::host
