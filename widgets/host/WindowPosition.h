#pragma once
// Where the window system says a window is, as opposed to where the program
// last asked it to be: a window manager may refuse or delay a move, and a
// Wayland client is never told where its windows are.
#include <QPoint>

#include <optional>

class QWidget;

namespace plyx::host {

/// The top left of `window` on the desktop, in logical pixels, as the window
/// system reports it; nothing where it reports none (Wayland) or the window
/// has not been made.
std::optional<QPoint> reportedPosition(const QWidget& window);

/// `native`, a point of the screen at `origin` in device pixels, in logical
/// pixels. The toolkit keeps a screen's top left where it is and scales only
/// what lies beyond it, so screens beside a scaled one keep their places.
QPoint logicalPosition(QPoint native, QPoint origin, double ratio);

} // namespace plyx::host
