#pragma once
// Programs a test starts (X servers, window managers, compositors, the
// programs under test): each told to end with the test's thread should the
// test crash first, and stopped when the value goes.
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <csignal>
#include <string>
#include <sys/prctl.h>

namespace plyx::test {

inline bool installed(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

/// A process that gets SIGTERM when the thread that started it ends
/// (PR_SET_PDEATHSIG), and is stopped when the value goes.
class ScopedProcess : public QProcess {
public:
    ScopedProcess() {
        setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }
    ~ScopedProcess() override { stop(); }

    /// Asks it to end (SIGTERM) and makes it (SIGKILL) when it has not within
    /// five seconds.
    void stop() {
        if (state() == QProcess::NotRunning) return;
        terminate();
        if (!waitForFinished(5000)) {
            kill();
            waitForFinished();
        }
    }
};

/// A program started in `env`, its output, both channels, written to a file
/// of its own (read for failure messages).
class ChildProcess {
public:
    ChildProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::MergedChannels);
        p_.setStandardOutputFile(log());
        p_.start(program, args);
        p_.waitForStarted(10000);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return p_.state() == QProcess::Running; }
    void stop() { p_.stop(); }
    /// Everything it wrote so far.
    std::string output() const {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

private:
    QString log() const { return QString::fromStdString((dir_.path() / "output").string()); }

    TempDir dir_;
    ScopedProcess p_;
};

} // namespace plyx::test
