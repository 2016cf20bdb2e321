#pragma once
// Plyx's GNOME Shell extension in the user's own extensions folder, where the
// shell finds it for `gnome-extensions enable`: the programs carry both
// variants (plain scripts for shells before 45, modules from 45 on) and
// write the one the running shell loads.
#include <filesystem>
#include <optional>
#include <string>

namespace plyx::desktop {

/// The running shell's version ("43.9"), from its ShellVersion property on
/// the session bus; none when no shell answers.
std::optional<std::string> runningShellVersion();

/// Writes the extension's variant for `shellVersion` into
/// $XDG_DATA_HOME/gnome-shell/extensions/<uuid>/ (or ~/.local/share/...),
/// leaving files that already hold the same text untouched. Returns the
/// folder; none when the version's major number does not read or the files
/// cannot be written.
std::optional<std::filesystem::path> installUserExtension(const std::string& shellVersion);

} // namespace plyx::desktop
