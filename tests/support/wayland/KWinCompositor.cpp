/*
 * Starts kwin_wayland from a private copy in a temporary owner-only folder. It runs on its own
 * socket there and is watched until both the socket and its name on the session bus appear. Each
 * failing step sets problem_ and returns, so WAYLAND_DISPLAY is set only once KWin is up. The
 * destructor ends the process and then gives back the environment.
 */
#include "tests/support/wayland/KWinCompositor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace plyx::test {

namespace {

constexpr const char* kSocket = "plyx-kwin-0";

bool kwinOnBus() {
    auto bus = QDBusConnection::sessionBus();
    // value() waits for the bus's answer.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered("org.kde.KWin").value();
}

} // namespace

KWinCompositor::KWinCompositor() {
    const QString installed = QStandardPaths::findExecutable("kwin_wayland");
    if (installed.isEmpty()) {
        problem_ = "kwin_wayland is not installed";
        return;
    }
    // Owner-only access, as a runtime folder must have.
    if (!dir_.isValid() || !QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner)) {
        problem_ = "no runtime folder";
        return;
    }
    // The installed program carries file capabilities (to raise its own
    // priority), which a container without them refuses to run; a copy
    // carries none and runs the same.
    const QString program = dir_.filePath("kwin_wayland");
    if (!QFile::copy(installed, program)) {
        problem_ = "kwin_wayland could not be copied";
        return;
    }
    // The copy is made readable and executable by its owner only.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // Set before the environment is copied for the child, so KWin puts its socket in this folder.
    runtimeDirEnv_.emplace("XDG_RUNTIME_DIR", dir_.path().toStdString());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the test's environment without any outer display or Qt platform choice.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    kwin_.setProcessEnvironment(env);
    kwin_.setProcessChannelMode(QProcess::MergedChannels);
    // Output and errors go to kwin.log, which log() reads.
    kwin_.setStandardOutputFile(dir_.filePath("kwin.log"));
    // The child gets SIGTERM if the test process dies first.
    kwin_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    kwin_.start(program, {"--virtual", "--no-lockscreen", "--no-global-shortcuts", "--socket", kSocket, "--width",
                          "800", "--height", "600"});
    if (!kwin_.waitForStarted(10000)) {
        problem_ = "kwin_wayland did not start: " + kwin_.errorString().toStdString();
        return;
    }
    // Ready once it listens and has its name on the bus.
    const QString socket = dir_.filePath(kSocket);
    // Up to 300 waits of 50 ms, 15 s in all, stopped early when KWin exits.
    for (int i = 0; i < 300 && !(QFileInfo::exists(socket) && kwinOnBus()); ++i) {
        if (kwin_.state() != QProcess::Running) break;
        QThread::msleep(50);
    }
    if (!QFileInfo::exists(socket) || !kwinOnBus()) {
        problem_ = "kwin_wayland did not come up: " + log();
        return;
    }
    displayEnv_.emplace("WAYLAND_DISPLAY", kSocket);
}

std::string KWinCompositor::log() const {
    QFile log(dir_.filePath("kwin.log"));
    // The last 3000 bytes, or empty if the log cannot be opened.
    return log.open(QIODevice::ReadOnly) ? log.readAll().right(3000).toStdString() : std::string();
}

KWinCompositor::~KWinCompositor() {
    // A polite end first, with 5 s to go, then a kill.
    if (kwin_.state() != QProcess::NotRunning) {
        kwin_.terminate();
        if (!kwin_.waitForFinished(5000)) {
            kwin_.kill();
            kwin_.waitForFinished(2000);
        }
    }
    // WAYLAND_DISPLAY goes first, the reverse of the order they were set in.
    displayEnv_.reset();
    runtimeDirEnv_.reset();
}

} // namespace plyx::test
