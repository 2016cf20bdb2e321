#pragma once
// The compositors' side of screen time, faked on the session bus from a
// connection and a thread of their own, as a compositor answers from its
// process: KWin's scripting interface, and GNOME Shell with Plyx's extension.
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QThread>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace plyx::test {

/// Serves one object under one bus name from its own connection and thread.
class BusServer {
public:
    BusServer(QObject& object, const char* path, const char* service);
    ~BusServer();
    BusServer(const BusServer&) = delete;
    BusServer& operator=(const BusServer&) = delete;
    bool ok() const { return ok_; }
    QDBusConnection& bus() { return bus_; }

private:
    QString connectionName_;
    QDBusConnection bus_;
    QThread thread_;
    QString path_, service_;
    bool ok_ = false;
};

/// KWin's org.kde.kwin.Scripting: loads scripts by plugin name and, on
/// start, reads each loaded script's file as KWin does.
class FakeKWinScripting : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")
public:
    /// The text of each started script, by plugin name.
    std::map<std::string, std::string> started();
    /// The plugin names loaded now.
    std::map<std::string, std::string> loaded();
    /// How many times a script was loaded under a name already loaded.
    int loadsOverLoaded();

public slots:
    int loadScript(const QString& filePath, const QString& pluginName);
    void start();
    bool unloadScript(const QString& pluginName);
    bool isScriptLoaded(const QString& pluginName);

private:
    std::mutex mutex_;
    std::map<std::string, std::string> loaded_;  // name -> file
    std::map<std::string, std::string> started_; // name -> text
    int loadsOverLoaded_ = 0;
    int next_ = 0;
};

/// KWin with the fake scripting interface at /Scripting under org.kde.KWin.
class FakeKWin {
public:
    FakeKWin();
    bool ok() const { return server_.ok(); }
    FakeKWinScripting scripting;
    /// What the started script does on an activation: calls the bus name it
    /// names with the window's class and desktop file name.
    void activate(const std::string& windowClass, const std::string& desktopFileName);

private:
    BusServer server_;
};

/// Plyx's shell extension on the bus: answers the focused window.
class FakeShellExtensionObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.zelvanedesigns.plyx.ShellExtension")
public:
    void focus(const std::string& desktopEntry, const std::string& windowClass);

public slots:
    /// Returns the desktop entry id; the window class goes out second.
    QString FocusedWindow(QString& windowClass);

private:
    std::mutex mutex_;
    std::string entry_, class_;
};

/// GNOME Shell's own object, for its version.
class FakeShellObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell")
    Q_PROPERTY(QString ShellVersion READ shellVersion)
public:
    explicit FakeShellObject(QString version) : version_(std::move(version)) {}
    QString shellVersion() const { return version_; }

private:
    QString version_;
};

/// GNOME Shell as the bus sees it: org.gnome.Shell with its version, and,
/// when turned on, Plyx's extension under its own name.
class FakeGnomeShell {
public:
    explicit FakeGnomeShell(const std::string& version, bool extensionOn = true);
    bool ok() const;
    FakeShellExtensionObject extension;

private:
    FakeShellObject shell_;
    BusServer shellServer_;
    std::unique_ptr<BusServer> extensionServer_;
};

} // namespace plyx::test
