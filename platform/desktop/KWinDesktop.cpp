// KDE Plasma on Wayland: KWin tells no program which window is active, but it
// runs scripts. A small script of ours (kwin-script/screen-time.js), loaded
// through KWin's scripting interface on the session bus, reports the active
// window's class and desktop file name at start and on every activation to a
// bus name served here, for Wayland and X11 windows alike.
#include "platform/desktop/ApplicationNames.h"
#include "platform/desktop/DesktopGlue.h"
#include "platform/desktop/SessionDesktops.h"
#include "platform/desktop/WaylandDesktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <utility>

namespace plyx::desktop {

namespace {

/// KWin may be slow to answer while the session starts: the script is
/// loaded without blocking, each step on the answer to the one before.
constexpr int kLoadTimeoutMs = 15000;
/// Unloading at quit waits, but not for long.
constexpr int kUnloadTimeoutMs = 1000;

/// The bus object the script calls; holds the latest activation.
class ActivationReceiver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.zelvanedesigns.plyx.WindowActivation")
public:
    /// (window class, desktop file name) of the latest activation; none
    /// before the first.
    std::optional<std::pair<std::string, std::string>> latest;

public slots:
    void Activated(const QString& windowClass, const QString& desktopFileName) {
        latest = std::make_pair(windowClass.toStdString(), desktopFileName.toStdString());
    }
};

QDBusMessage scriptingCall(const char* method, const QList<QVariant>& args) {
    auto call = QDBusMessage::createMethodCall(glue::kKWinService, glue::kKWinScriptingPath,
                                               glue::kKWinScriptingInterface, method);
    call.setArguments(args);
    return call;
}

class KWinDesktop final : public WaylandDesktop {
public:
    KWinDesktop() {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.registerObject(glue::kActivationPath, &receiver_, QDBusConnection::ExportAllSlots) ||
            !bus.registerService(glue::kActivationService)) {
            problem_ = "the bus name KWin's script reports to (" + std::string(glue::kActivationService) +
                       ") is taken: " + bus.lastError().message().toStdString();
            return;
        }
        registered_ = true;
        const QString script = writeScript();
        if (script.isEmpty()) {
            problem_ = "the script for KWin could not be written to a temporary folder.";
            return;
        }
        // A script of the same name left by an earlier run is replaced, so
        // activations are reported once; whatever KWin answers, ours is
        // loaded next, then started.
        const QString name = glue::kScriptName;
        then(scriptingCall("unloadScript", {name}), [this, script, name](const QDBusMessage&) {
            then(scriptingCall("loadScript", {script, name}), [this](const QDBusMessage& loaded) {
                const bool ok = loaded.type() == QDBusMessage::ReplyMessage && loaded.arguments().size() == 1 &&
                                loaded.arguments().first().toInt() >= 0;
                if (!ok) {
                    problem_ = "KWin did not load its script: " +
                               (loaded.type() == QDBusMessage::ErrorMessage
                                    ? loaded.errorMessage().toStdString()
                                    : std::string("it answered no script number."));
                    return;
                }
                loaded_ = true;
                then(scriptingCall("start", {}), [this](const QDBusMessage& started) {
                    if (started.type() == QDBusMessage::ErrorMessage)
                        problem_ = "KWin did not start its script: " + started.errorMessage().toStdString();
                });
            });
        });
    }

    ~KWinDesktop() override {
        if (loaded_)
            QDBusConnection::sessionBus().call(scriptingCall("unloadScript", {QString(glue::kScriptName)}),
                                               QDBus::Block, kUnloadTimeoutMs);
        if (registered_) {
            auto bus = QDBusConnection::sessionBus();
            bus.unregisterService(glue::kActivationService);
            bus.unregisterObject(glue::kActivationPath);
        }
    }

    std::optional<FrontmostApplication> frontmostApplication() override {
        if (!problem_.empty()) explainOnce(problem_);
        if (!receiver_.latest) return std::nullopt;
        const auto& [windowClass, desktopFileName] = *receiver_.latest;
        return names_.application(desktopFileName, windowClass);
    }

private:
    /// Sends `call` and hands its answer (or error) to `next` on this
    /// thread; nothing is handed over once the desktop is gone.
    template <class F> void then(const QDBusMessage& call, F next) {
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kLoadTimeoutMs),
                                                    &receiver_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [watcher, next](QDBusPendingCallWatcher*) {
                             watcher->deleteLater();
                             next(watcher->reply());
                         });
    }

    /// KWin reads the script from a file, when it starts it.
    QString writeScript() {
        if (!dir_.isValid()) return {};
        QFile source(glue::kKWinScriptResource);
        QFile out(dir_.filePath("screen-time.js"));
        if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return {};
        if (out.write(source.readAll()) < 0) return {};
        return out.fileName();
    }

    ActivationReceiver receiver_;
    QTemporaryDir dir_;
    ApplicationNames names_;
    std::string problem_;
    bool registered_ = false;
    bool loaded_ = false;
};

} // namespace

std::unique_ptr<Desktop> kwinDesktop() { return std::make_unique<KWinDesktop>(); }

} // namespace plyx::desktop

#include "KWinDesktop.moc"
