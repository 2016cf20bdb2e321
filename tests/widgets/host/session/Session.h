#pragma once
// The pieces of a desktop session the host is tried in: programs the test
// starts (a window manager, a compositor, the host itself) and stops, a
// runtime folder, and waiting for what they do with a deadline.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <chrono>
#include <csignal>
#include <filesystem>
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

/// A session's runtime folder (XDG_RUNTIME_DIR): its owner's alone.
class RuntimeDir {
public:
    RuntimeDir() {
        std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    QString path() const { return QString::fromStdString(dir_.path().string()); }

private:
    TempDir dir_;
};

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

    bool running() const { return p_.state() == QProcess::Running; }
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

} // namespace plyx::test
