/*
 * Places widgets on the desktop by running the widgets program as "--add <kind>" without waiting
 * for it, then reports each result through the placed signal: the trimmed output on success, or a
 * problem text on failure. When no host was running before the add and none is running after it
 * succeeds, the host is started detached so it can pick up what was written. widgetsProgram
 * prefers the installed sibling program and otherwise uses the bare name.
 */
#include "app/window/gallerykit/DesktopPlacer.h"

#include "platform/desktop/SiblingProgram.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLoggingCategory>
#include <QProcess>

namespace plyx {

namespace {

Q_LOGGING_CATEGORY(lcPlace, "com.zelvanedesigns.plyx.window")

/// The host's name on the session bus; one host holds it per session.
constexpr const char* kHostService = "com.zelvanedesigns.plyx.widgets.Host";
constexpr const char* kProgramName = "PlyxWidgets";

bool hostRunning() {
    auto bus = QDBusConnection::sessionBus();
    // Without a session bus connection, this counts as no host running.
    return bus.isConnected() && bus.interface()->isServiceRegistered(kHostService).value();
}

class LiveDesktopPlacer : public DesktopPlacer {
public:
    explicit LiveDesktopPlacer(QString program) : program_(std::move(program)) {}

    void place(const std::string& kind) override {
        const QString k = QString::fromStdString(kind);
        // "--add" goes to a running host over the bus; with none it writes
        // the placement, and the host started afterwards reads it.
        const bool running = hostRunning();
        // The process belongs to this placer. Whichever handler ends the attempt, finished or a
        // failed start, schedules its deletion.
        auto* add = new QProcess(this);
        add->setProcessChannelMode(QProcess::SeparateChannels);
        connect(add, &QProcess::finished, this, [this, add, k, running](int code, QProcess::ExitStatus status) {
            add->deleteLater();
            const QString out = QString::fromUtf8(add->readAllStandardOutput()).trimmed();
            // A result counts as success only with a normal exit, code 0 and some output; anything
            // else reports stderr or a fallback text.
            if (status != QProcess::NormalExit || code != 0 || out.isEmpty()) {
                QString problem = QString::fromUtf8(add->readAllStandardError()).trimmed();
                if (problem.isEmpty()) problem = "the desktop host could not place the widget";
                qCWarning(lcPlace) << "placing" << k << "failed:" << problem;
                emit placed(k, {}, problem);
                return;
            }
            // The bus is checked again because a host may have come up while the add ran; this
            // avoids starting a second one.
            if (!running && !hostRunning() && !QProcess::startDetached(program_, {}))
                qCWarning(lcPlace) << "could not start the desktop host" << program_;
            emit placed(k, out, {});
        });
        connect(add, &QProcess::errorOccurred, this, [this, add, k](QProcess::ProcessError error) {
            // Other process errors are left to the finished handler, so each attempt reports
            // through placed only once.
            if (error != QProcess::FailedToStart) return;
            add->deleteLater();
            qCWarning(lcPlace) << "could not run" << program_;
            emit placed(k, {}, "could not run " + program_);
        });
        add->start(program_, {"--add", k});
    }

private:
    QString program_;
};

} // namespace

std::unique_ptr<DesktopPlacer> DesktopPlacer::live(QString widgetsProgram) {
    return std::make_unique<LiveDesktopPlacer>(std::move(widgetsProgram));
}

QString DesktopPlacer::widgetsProgram() {
    const QString installed = desktop::siblingProgram(kProgramName, "widgets");
    // Without a sibling path, the bare name is used, and QProcess looks it up on the search path.
    return installed.isEmpty() ? QString(kProgramName) : installed;
}

} // namespace plyx
