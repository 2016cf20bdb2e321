#include "widgets/host/HostBus.h"

#include "widgets/host/DesktopHost.h"

#include "platform/bus/Bus.h"
#include "platform/coding/Coding.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace plyx::host {

namespace {

// A running host gives up on a change when another program has held the
// placements file for PlacementStore::kLockWait, and then changes nothing.
// The command line waits far longer than that, so what it prints is what the
// host did, on a slow machine too: never a timeout for a widget then placed.
constexpr auto kCallTimeout = PlacementStore::kLockWait + std::chrono::seconds(25);

// Qt's connection thread hands an error reply to the waiting caller and only
// then announces the failed call, copying the error as a type Qt registered at
// run time. The command line ends right after it prints the refusal: were the
// registry of those types torn down first, Qt would print warnings of its own
// ("Trying to construct an instance of an invalid type") after ours. A round
// trip after an error lets that thread finish with it first.
constexpr int kSettleTimeoutMs = 5000;

HostBus::Answer call(const QString& method, const QVariantList& args) {
    HostBus::Answer a;
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(HostBus::kService)) return a;
    auto msg = QDBusMessage::createMethodCall(HostBus::kService, HostBus::kPath, HostBus::kInterface, method);
    msg.setArguments(args);
    const QDBusMessage reply = bus.call(msg, QDBus::Block, int(kCallTimeout.count()));
    a.reached = true;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        a.text = reply.errorMessage().toStdString();
        bus::roundTrip(bus, kSettleTimeoutMs);
        return a;
    }
    a.ok = true;
    if (!reply.arguments().isEmpty()) {
        const QVariant v = reply.arguments().front();
        if (v.typeId() == QMetaType::Bool) a.ok = v.toBool();
        else a.text = v.toString().toStdString();
    }
    return a;
}

} // namespace

HostBus::Answer HostBus::add(const std::string& kind, const std::string& configJson, std::optional<QPoint> at) {
    return call("Add", {QString::fromStdString(kind), QString::fromStdString(configJson), at.has_value(),
                        at ? at->x() : 0, at ? at->y() : 0});
}

HostBus::Answer HostBus::remove(const std::string& id) { return call("Remove", {QString::fromStdString(id)}); }

QString HostBusObject::Add(const QString& kind, const QString& config, bool placed, int x, int y) {
    // Answered once the host has placed the widget or given up; meanwhile
    // the host goes on.
    const auto giveUpAt = PlacedWidgets::Clock::now() + PlacementStore::kLockWait;
    setDelayedReply(true);
    auto bus = connection();
    const QDBusMessage call = message();
    host_.add(
        kind.toStdString(), config.toStdString(), placed ? std::optional<QPoint>(QPoint(x, y)) : std::nullopt,
        [bus, call](const std::optional<std::string>& id, const std::string& problem) mutable {
            // The caller prints the problem as its own one line.
            bus.send(id ? call.createReply(QString::fromStdString(*id))
                        : call.createErrorReply(QDBusError::InvalidArgs, QString::fromStdString(problem)));
        },
        giveUpAt);
    return {};
}

bool HostBusObject::Remove(const QString& id) {
    // No id is this long; nothing of it is looked at.
    if (std::size_t(id.size()) > coding::kMaxPassedText) return false;
    const auto giveUpAt = PlacedWidgets::Clock::now() + PlacementStore::kLockWait;
    setDelayedReply(true);
    auto bus = connection();
    const QDBusMessage call = message();
    host_.remove(
        id.toStdString(),
        [bus, call](bool removed, const std::optional<std::string>& problem) mutable {
            // The caller prints the problem as its own one line.
            bus.send(problem ? call.createErrorReply(QDBusError::Failed, QString::fromStdString(*problem))
                             : call.createReply(removed));
        },
        giveUpAt);
    return false;
}

bool publishHost(DesktopHost& host, QObject* owner) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return true;
    if (!bus.registerService(HostBus::kService)) return false;
    auto* object = new HostBusObject(host, owner);
    bus.registerObject(HostBus::kPath, object, QDBusConnection::ExportScriptableSlots);
    return true;
}

} // namespace plyx::host
