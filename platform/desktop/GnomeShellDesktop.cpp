// GNOME on Wayland: GNOME Shell tells ordinary programs nothing about its
// windows, so Plyx's own shell extension answers which window has the focus
// (its desktop entry and window class) on the session bus. It is asked at
// each sample, so turning the extension on later takes effect at once; the
// extension is written where the shell looks for the user's extensions.
#include "platform/desktop/ApplicationNames.h"
#include "platform/desktop/DesktopGlue.h"
#include "platform/desktop/SessionDesktops.h"
#include "platform/desktop/ShellExtension.h"
#include "platform/desktop/WaylandDesktop.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace plyx::desktop {

namespace {

/// The usage sample waits on this call; an extension slower than this is none.
constexpr int kTimeoutMs = 500;

class GnomeShellDesktop final : public WaylandDesktop {
public:
    GnomeShellDesktop() {
        if (const auto version = runningShellVersion()) installUserExtension(*version);
    }

    std::optional<FrontmostApplication> frontmostApplication() override {
        const auto call = QDBusMessage::createMethodCall(glue::kExtensionService, glue::kExtensionPath,
                                                         glue::kExtensionInterface, glue::kExtensionMethod);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            explainOnce(std::string("Plyx's GNOME Shell extension does not answer (") +
                        reply.errorMessage().toStdString() + "). Turn it on with: gnome-extensions enable " +
                        glue::kExtensionUuid + " (log out and in first if GNOME does not list it yet).");
            return std::nullopt;
        }
        const auto args = reply.arguments();
        if (args.size() != 2 || args[0].metaType().id() != QMetaType::QString ||
            args[1].metaType().id() != QMetaType::QString)
            return std::nullopt;
        return names_.application(args[0].toString().toStdString(), args[1].toString().toStdString());
    }

private:
    ApplicationNames names_;
};

} // namespace

std::unique_ptr<Desktop> gnomeShellDesktop() { return std::make_unique<GnomeShellDesktop>(); }

} // namespace plyx::desktop
