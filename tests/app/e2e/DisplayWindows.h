#pragma once
// The windows an X display shows, read with Xlib (kept apart from Qt code:
// Xlib's macros clash with Qt's names).
#include <string>
#include <vector>

namespace plyx::test {

struct DisplayWindow {
    std::string name;
    int width = 0, height = 0;
};

/// The viewable top-level windows of $DISPLAY.
std::vector<DisplayWindow> viewableWindows();
/// Those named "Plyx".
std::vector<DisplayWindow> plyxWindows();

/// What a window manager on $DISPLAY says, by its EWMH and ICCCM properties.
/// Whether one runs (it names itself on the root window).
bool windowManagerRunning();
/// The managed client window named `name`; 0 when there is none.
unsigned long clientNamed(const std::string& name);
/// The window's WM_STATE: 1 normal, 3 iconic, 0 withdrawn; -1 when unset.
long wmState(unsigned long window);
/// The window the manager says is active; 0 when none.
unsigned long activeWindow();
/// Asks the manager to minimise the window, as its minimise button does.
void iconify(unsigned long window);

} // namespace plyx::test
