#include "platform/desktop/ShellExtension.h"

#include "platform/desktop/DesktopGlue.h"
#include "platform/desktop/SchemeHandler.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>

#include <charconv>
#include <cstdlib>

namespace plyx::desktop {

namespace {

constexpr int kTimeoutMs = 500;
/// The first shell that loads extensions as modules, and only so.
constexpr int kFirstModulesShell = 45;

std::filesystem::path dataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return dataHome;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/") / ".local/share";
}

} // namespace

std::optional<std::string> runningShellVersion() {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    auto call = QDBusMessage::createMethodCall(glue::kShellService, glue::kShellPath,
                                               "org.freedesktop.DBus.Properties", "Get");
    call.setArguments({QString(glue::kShellInterface), QString("ShellVersion")});
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return std::nullopt;
    const QVariant v = qvariant_cast<QDBusVariant>(reply.arguments().first()).variant();
    if (v.metaType().id() != QMetaType::QString) return std::nullopt;
    return v.toString().toStdString();
}

std::optional<std::filesystem::path> installUserExtension(const std::string& shellVersion) {
    int major = 0;
    const auto [end, ec] = std::from_chars(shellVersion.data(), shellVersion.data() + shellVersion.size(), major);
    if (ec != std::errc() || major <= 0 || (end != shellVersion.data() + shellVersion.size() && *end != '.'))
        return std::nullopt;
    const QDir source(major >= kFirstModulesShell ? glue::kExtensionModulesResource : glue::kExtensionScriptsResource);
    const auto folder = dataHome() / "gnome-shell" / "extensions" / glue::kExtensionUuid;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return std::nullopt;
    const QDir target(QString::fromStdString(folder.string()));
    for (const char* name : {"extension.js", "metadata.json"}) {
        QFile file(source.filePath(name));
        // Written as every file is: a device or a FIFO in its place is left
        // as it is, never opened for writing.
        if (!file.open(QIODevice::ReadOnly) ||
            !writeFileIfChanged(target.filePath(name).toStdString(), file.readAll().toStdString()))
            return std::nullopt;
    }
    return folder;
}

} // namespace plyx::desktop
