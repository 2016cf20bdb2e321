#pragma once
// An X display whose screen changes size while a test runs, as a laptop's
// does when its resolution changes or it leaves its dock: a nested X server
// (Xephyr) inside this process's own Xvfb, resized through RandR (xrandr), and
// the application on it. Xephyr offers the usual sizes (800x600, 1024x768,
// 1280x1024, 1600x1200, ...) besides the one it starts with.
#include "tests/support/gui/DisplayApp.h"
#include "tests/support/gui/XServer.h"

#include <QApplication>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace plyx::test {

/// The application on a resizable display of this process; nothing when no
/// X server could be started (the caller skips). `size` counts only on the
/// first call.
inline QApplication* resizableDisplayApp(const char* size = "1280x1024") {
    static XServer* outer = nullptr;
    static QProcess* nested = nullptr;
    static QApplication* app = nullptr;
    if (outer) return app;
    outer = new XServer("1600x1200x24"); // kept for the process; it ends with it
    if (outer->display().isEmpty()) return nullptr;
    nested = new QProcess;
    nested->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -displayfd 1: the server writes the number of the display it took.
    nested->start("Xephyr", {"-displayfd", "1", "-screen", size, "-resizeable", "-nolisten", "tcp"});
    if (!nested->waitForStarted(10000) || !nested->waitForReadyRead(20000)) return nullptr;
    const QByteArray display = ":" + nested->readLine().trimmed();
    ::setenv("DISPLAY", display.constData(), 1);
    app = x11App();
    return app;
}

/// Gives the display's screen another size ("800x600"); whether RandR took it.
inline bool resizeScreen(const char* size) {
    QProcess xrandr;
    xrandr.start("xrandr", {"-s", size});
    return xrandr.waitForFinished(20000) && xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
}

} // namespace plyx::test
