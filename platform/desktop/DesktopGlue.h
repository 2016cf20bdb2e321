#pragma once
// The names Plyx and its glue inside the compositors agree on: the shell
// extension that answers which window has the focus, and the window
// manager's script that reports each activation. The glue's own files
// (gnome-shell-extension/, kwin-script/) spell the same names.
namespace plyx::desktop::glue {

/// The shell extension's identifier: its folder under gnome-shell/extensions
/// and the name `gnome-extensions enable` takes.
inline constexpr const char* kExtensionUuid = "plyx-screen-time@zelvanedesigns.com";
/// Where the extension answers on the session bus. `FocusedWindow` returns
/// (desktop entry id, window class) of the focused window, both empty when
/// none has the focus.
inline constexpr const char* kExtensionService = "com.zelvanedesigns.plyx.ShellExtension";
inline constexpr const char* kExtensionPath = "/com/zelvanedesigns/plyx/ShellExtension";
inline constexpr const char* kExtensionInterface = "com.zelvanedesigns.plyx.ShellExtension";
inline constexpr const char* kExtensionMethod = "FocusedWindow";

/// Where the window manager's script reports activations, served by Plyx.
/// `Activated` takes (window class, desktop file name), both empty when no
/// window is active.
inline constexpr const char* kActivationService = "com.zelvanedesigns.plyx.WindowActivation";
inline constexpr const char* kActivationPath = "/com/zelvanedesigns/plyx/WindowActivation";
inline constexpr const char* kActivationInterface = "com.zelvanedesigns.plyx.WindowActivation";
inline constexpr const char* kActivationMethod = "Activated";
/// The name the script is loaded under, so a restarted Plyx replaces its own.
inline constexpr const char* kScriptName = "plyx-screen-time";

/// The window manager's scripting interface on the session bus.
inline constexpr const char* kKWinService = "org.kde.KWin";
inline constexpr const char* kKWinScriptingPath = "/Scripting";
inline constexpr const char* kKWinScriptingInterface = "org.kde.kwin.Scripting";

/// The shell's own object, whose ShellVersion tells which extension variant it loads.
inline constexpr const char* kShellService = "org.gnome.Shell";
inline constexpr const char* kShellPath = "/org/gnome/Shell";
inline constexpr const char* kShellInterface = "org.gnome.Shell";

/// The glue's files as the programs carry them (Qt resources).
inline constexpr const char* kKWinScriptResource = ":/plyx/desktop/kwin-script/screen-time.js";
inline constexpr const char* kExtensionScriptsResource = ":/plyx/desktop/gnome-shell-extension/scripts";
inline constexpr const char* kExtensionModulesResource = ":/plyx/desktop/gnome-shell-extension/modules";

} // namespace plyx::desktop::glue
