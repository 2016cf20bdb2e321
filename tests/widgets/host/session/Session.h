#pragma once
// A desktop session for the host to be tried in: the programs the test
// starts (a window manager, a compositor, the host itself) and stops, the
// session's folders and bus, and waiting, with a deadline, for what they do.
#include "tests/support/ProcessEnd.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/prctl.h>
#include <thread>

namespace plyx::test {

/// Polls `done` until it holds or `limit` has passed; gives `done()`.
template <class F> bool waitFor(F done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline bool installed(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

/// Places a widget as a user does, with the host's command line; its id, or
/// nothing when that failed.
inline std::string placeWidget(const QProcessEnvironment& env, int x, int y,
                               const QString& kind = "plyx.clock.analogClassic") {
    QProcess add;
    add.setProcessEnvironment(env);
    add.start(PLYX_WIDGETS_EXE, {"--add", kind, "--at", QString("%1,%2").arg(x).arg(y)});
    if (!add.waitForFinished(30000) || add.exitStatus() != QProcess::NormalExit || add.exitCode() != 0) return {};
    return add.readAllStandardOutput().trimmed().toStdString();
}

/// The focus session the widgets' buttons start and stop, as stored in the
/// shared suite under the session's data folder; empty while none is stored.
inline std::string storedFocusSession(const QProcessEnvironment& env) {
    QDirIterator files(env.value("XDG_DATA_HOME"), {"defaults.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
    std::string value;
    while (files.hasNext() && value.empty()) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(files.next().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* get = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'plyx.focus.v1'", -1, &get, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(get) == SQLITE_ROW)
                value.assign(static_cast<const char*>(sqlite3_column_blob(get, 0)),
                             std::size_t(sqlite3_column_bytes(get, 0)));
            sqlite3_finalize(get);
        }
        sqlite3_close(db);
    }
    return value;
}

/// A program of the session, its output written to a file of its own (read
/// for failure messages), stopped when the value goes, and told to end with
/// the test's thread should the test crash first.
class Child {
public:
    Child(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
        p_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::MergedChannels);
        p_.setStandardOutputFile(log());
        p_.start(program, args);
        p_.waitForStarted(10000);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool running() { return stillRunning(p_); }
    /// For a failure message: whether it still runs, else how it ended,
    /// with the last lines it wrote.
    std::string how() { return howItEnded(p_, output()); }
    void stop() {
        if (p_.state() == QProcess::NotRunning) return;
        p_.terminate();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    /// Everything it wrote so far, both channels.
    std::string output() const {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

private:
    QString log() const { return QString::fromStdString((dir_.path() / "output").string()); }

    TempDir dir_;
    QProcess p_;
};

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
        const auto config = runtime_.path() / "bus.conf";
        QFile f(QString::fromStdString(config.string()));
        if (f.open(QIODevice::WriteOnly))
            f.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</"
                    "listen><auth>EXTERNAL</auth>"
                    "<policy context=\"default\"><allow send_destination=\"*\" "
                    "eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        f.close();
        bus_ = std::make_unique<Child>("dbus-daemon",
                                       QStringList{"--config-file=" + f.fileName(), "--nofork", "--print-address=1"},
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
    /// The environment of an X11 session: no Wayland display to prefer.
    QProcessEnvironment x11Env() const {
        auto env = this->env();
        env.remove("WAYLAND_DISPLAY");
        env.remove("XDG_SESSION_TYPE");
        return env;
    }

private:
    TempDir runtime_, config_, data_;
    std::unique_ptr<Child> bus_;
    QString busAddress_;
};

} // namespace plyx::test
