#pragma once
// Where each widget's window is shown on the screens there are now. A window
// stays at its stored place while one screen shows all of it; while enough of
// it is on a screen to be seen and dragged, it is shown moved just far enough
// to be wholly on the screen that shows the most of it; one that is not is
// shown inside, clear of the others. Each goes back to its stored place when
// a screen shows it whole again. The stored places never
// change here: only a drag or a new placement changes them.
//
// The geometry is plain functions; ScreenWatcher and placeWindows are the
// glue to the screens Qt knows and the windows it shows.
#include <QObject>
#include <QPoint>
#include <QRect>

#include <vector>

class QScreen;
class QWidget;

namespace plyx::host {

/// The top left each window is shown at, for windows covering `placed` (each
/// at its stored place, in the order of the placements) on `screens`. Those a
/// screen shows stay, moved wholly onto the screen showing the most of them
/// where they cross its edge; the others are moved in, each where none of the windows
/// shown before it lies (next to its nearest screen's edge if that is free,
/// else the first free spot of that screen, else of another), and onto its
/// nearest screen's edge when no screen has room. Unchanged without screens.
std::vector<QPoint> shownPositions(const std::vector<QRect>& placed, const std::vector<QRect>& screens);

/// The parts of the screens Qt knows where windows may go.
std::vector<QRect> screenAreas();

/// A shown window and the top left of its stored place.
struct PlacedWindow {
    QWidget* window = nullptr;
    QPoint stored;
    /// The user has it in hand (a drag not yet stored): it stays where it is.
    bool held = false;
};

/// Moves each window to where `shownPositions` shows it on the screens now;
/// a held one keeps its place, and its stored place still counts for the others.
void placeWindows(const std::vector<PlacedWindow>& windows);

/// Says once, after the event that started it, that the screens changed: one
/// added or removed, or the size, place or free area of one. A resolution
/// change raises several of Qt's signals at once; they make one `changed`.
class ScreenWatcher : public QObject {
    Q_OBJECT
public:
    explicit ScreenWatcher(QObject* parent = nullptr);

signals:
    void changed();

private:
    void follow(QScreen* screen);
    void schedule();
    bool scheduled_ = false;
};

} // namespace plyx::host
