/*
 * Fakes the compositors' bus services for tests on the private bus. BusServer gives each fake
 * object a named session-bus connection of its own and a thread it moves the object to, so calls
 * are answered away from the test's thread, as from another process. Because those slots run on
 * the server thread while the test reads results on its own, each fake keeps its state behind a
 * mutex and hands out copies. FakeKWin serves the scripting fake and can send the activation call
 * a started script would; FakeGnomeShell serves the shell object and, optionally, the extension.
 */
#include "tests/support/desktop/FakeCompositors.h"

#include "platform/desktop/DesktopGlue.h"

#include <QDBusMessage>
#include <QFile>

#include <atomic>

namespace plyx::test {

namespace {
// Gives each BusServer a distinct connection name, e.g. fake-compositor-0 then fake-compositor-1,
// since connectToBus hands back the existing connection for a name already in use.
std::atomic<int> gConnections{0};
}

BusServer::BusServer(QObject& object, const char* path, const char* service)
    : connectionName_(QString("fake-compositor-%1").arg(gConnections++)),
      bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)), path_(path),
      service_(service) {
    // Moved and started before registration, so the first call that arrives is delivered on this
    // thread.
    object.moveToThread(&thread_);
    thread_.start();
    // ok_ holds only when both the object and the bus name are registered; the name fails when
    // another connection already owns it.
    ok_ = bus_.registerObject(path_, &object, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) &&
          bus_.registerService(service_);
}

BusServer::~BusServer() {
    // Name and object are withdrawn before the thread stops, so no call reaches the object on a
    // stopped thread; the connection goes last.
    bus_.unregisterService(service_);
    bus_.unregisterObject(path_);
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus(connectionName_);
}

std::map<std::string, std::string> FakeKWinScripting::started() {
    // The map is copied under the lock, so the caller holds a snapshot the server thread cannot
    // change.
    std::lock_guard lock(mutex_);
    return started_;
}
std::map<std::string, std::string> FakeKWinScripting::loaded() {
    std::lock_guard lock(mutex_);
    return loaded_;
}
int FakeKWinScripting::loadsOverLoaded() {
    std::lock_guard lock(mutex_);
    return loadsOverLoaded_;
}

int FakeKWinScripting::loadScript(const QString& filePath, const QString& pluginName) {
    std::lock_guard lock(mutex_);
    // KWin refuses a second script under a name already loaded.
    if (loaded_.count(pluginName.toStdString())) {
        ++loadsOverLoaded_;
        return -1;
    }
    loaded_[pluginName.toStdString()] = filePath.toStdString();
    // Each accepted load gets the next number, starting from 0.
    return next_++;
}

void FakeKWinScripting::start() {
    std::lock_guard lock(mutex_);
    for (const auto& [name, file] : loaded_) {
        // Scripts already started are skipped, so a second start does not read their files again;
        // an unreadable file starts with empty text.
        if (started_.count(name)) continue;
        QFile f(QString::fromStdString(file));
        started_[name] = f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
}

bool FakeKWinScripting::unloadScript(const QString& pluginName) {
    std::lock_guard lock(mutex_);
    // The started text is dropped as well, so loading and starting again reads the file afresh.
    started_.erase(pluginName.toStdString());
    return loaded_.erase(pluginName.toStdString()) > 0;
}

bool FakeKWinScripting::isScriptLoaded(const QString& pluginName) {
    std::lock_guard lock(mutex_);
    return loaded_.count(pluginName.toStdString()) > 0;
}

// scripting is declared before server_, so the object exists when the server registers it.
FakeKWin::FakeKWin() : server_(scripting, desktop::glue::kKWinScriptingPath, desktop::glue::kKWinService) {}

// Sent from the fake's own connection, so the receiver sees it come from another sender than the
// test.
void FakeKWin::activate(const std::string& windowClass, const std::string& desktopFileName) {
    auto call = QDBusMessage::createMethodCall(desktop::glue::kActivationService, desktop::glue::kActivationPath,
                                               desktop::glue::kActivationInterface, desktop::glue::kActivationMethod);
    call.setArguments({QString::fromStdString(windowClass), QString::fromStdString(desktopFileName)});
    // KWin's callDBus does not wait for the answer.
    server_.bus().send(call);
}

void FakeShellExtensionObject::focus(const std::string& desktopEntry, const std::string& windowClass) {
    std::lock_guard lock(mutex_);
    entry_ = desktopEntry;
    class_ = windowClass;
}

// The non-const reference is exported as a second, outgoing D-Bus argument.
QString FakeShellExtensionObject::FocusedWindow(QString& windowClass) {
    std::lock_guard lock(mutex_);
    windowClass = QString::fromStdString(class_);
    return QString::fromStdString(entry_);
}

FakeGnomeShell::FakeGnomeShell(const std::string& version, bool extensionOn)
    : shell_(QString::fromStdString(version)),
      shellServer_(shell_, desktop::glue::kShellPath, desktop::glue::kShellService) {
    // Without the extension no second server exists, and ok() then checks only the shell's.
    if (extensionOn)
        extensionServer_ = std::make_unique<BusServer>(extension, desktop::glue::kExtensionPath,
                                                       desktop::glue::kExtensionService);
}

bool FakeGnomeShell::ok() const { return shellServer_.ok() && (!extensionServer_ || extensionServer_->ok()); }

} // namespace plyx::test
