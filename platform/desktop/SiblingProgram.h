#pragma once
// The other program of this installation: the two programs are installed in
// one folder, and in a build tree each sits in its own folder side by side.
#include <QString>

namespace plyx::desktop {

/// The canonical path of the executable `name` beside the running program,
/// else in the build tree's `buildFolder` next to the running program's
/// folder; empty when neither holds one.
QString siblingProgram(const QString& name, const QString& buildFolder);

} // namespace plyx::desktop
