#pragma once
// A desktop session for the host to be tried in: the session's folders and
// bus, and widgets placed as a user places them. The programs of the session
// (a window manager, a compositor, the host itself) are ChildProcesses.
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>

namespace plyx::test {

/// Places a widget as a user does, with the host's command line; its id, or
/// nothing when that failed.
inline std::string placeWidget(const QProcessEnvironment& env, int x, int y) {
    QProcess add;
    add.setProcessEnvironment(env);
    add.start(PLYX_WIDGETS_EXE, {"--add", "plyx.clock.analogClassic", "--at", QString("%1,%2").arg(x).arg(y)});
    if (!add.waitForFinished(30000) || add.exitStatus() != QProcess::NormalExit || add.exitCode() != 0) return {};
    return add.readAllStandardOutput().trimmed().toStdString();
}

/// A session's folders: its runtime folder (XDG_RUNTIME_DIR, its owner's
/// alone), settings and data, and its session bus; and the environment that
/// names them, where the host keeps its placements. The bus starts no
/// service: what a desktop starts on demand (a window manager's global
/// shortcuts, a portal) is not what is tried here, and would outlive the test.
class Session {
public:
    Session() {
        std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        bus_ = std::make_unique<ChildProcess>(
            "dbus-daemon", QStringList{"--config-file=" PLYX_TEST_BUS_CONFIG, "--nofork", "--print-address=1"},
            QProcessEnvironment::systemEnvironment());
        // The daemon prints its address once it listens.
        waitFor([&] { return bus_->output().find('\n') != std::string::npos || !bus_->running(); });
        const auto out = bus_->output();
        busAddress_ = QString::fromStdString(out.substr(0, out.find('\n')));
    }

    bool ready() const { return !busAddress_.isEmpty(); }

    QProcessEnvironment env() const {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.path().string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString(data_.path().string()));
        return env;
    }

private:
    TempDir runtime_, config_, data_;
    std::unique_ptr<ChildProcess> bus_;
    QString busAddress_;
};

} // namespace plyx::test
