/*
 * Sends timeline reload requests as session-bus signals and hears them through a listener object.
 * The path and interface live in one function-local static that setBusNames fills; both sending
 * and listening check that both are non-empty and the bus is connected. The listener connects its
 * two slots on construction, records success in `listening_`, and disconnects in its destructor
 * only when that flag is set. Handlers get the kind, or nullopt for all.
 */
#include "platform/widgetkit/WidgetCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace plyx::widgetkit {

namespace {
// The name Qt gives the process's own session bus connection: asked for by
// name, it is found once made, and nothing is made when it is not.
constexpr const char* kQtSessionConnection = "qt_default_session_bus";

WidgetCenter::BusNames& names() {
    static WidgetCenter::BusNames n;
    return n;
}
bool configured() { return !names().path.empty() && !names().interface.empty(); }
QString path() { return QString::fromStdString(names().path); }
QString interface() { return QString::fromStdString(names().interface); }

// Returns false with no names or no bus, otherwise whatever the bus reports for the send.
bool send(const char* signal, const QVariantList& args) {
    if (!configured()) return false;
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    auto msg = QDBusMessage::createSignal(path(), interface(), signal);
    msg.setArguments(args);
    return bus.send(msg);
}
} // namespace

void WidgetCenter::setBusNames(BusNames n) { names() = std::move(n); }

const WidgetCenter::BusNames& WidgetCenter::busNames() { return names(); }

bool WidgetCenter::reloadTimelines(const std::string& kind) {
    return send(kReloadKindSignal, {QString::fromStdString(kind)});
}

bool WidgetCenter::reloadAllTimelines() { return send(kReloadAllSignal, {}); }

WidgetReloadListener::WidgetReloadListener(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    auto bus = QDBusConnection::sessionBus();
    if (!configured() || !bus.isConnected()) return;
    // An empty service name hears the signal from any sender.
    const bool kind = bus.connect(QString(), path(), interface(),
                                  WidgetCenter::kReloadKindSignal, this, SLOT(onReloadKind(QString)));
    const bool all = bus.connect(QString(), path(), interface(),
                                 WidgetCenter::kReloadAllSignal, this, SLOT(onReloadAll()));
    listening_ = kind && all;
}

bool WidgetReloadListener::sessionBusReached() {
    // Looks up the named connection rather than calling sessionBus(), so asking opens nothing.
    return QDBusConnection(QString::fromLatin1(kQtSessionConnection)).isConnected();
}

WidgetReloadListener::~WidgetReloadListener() {
    auto bus = QDBusConnection::sessionBus();
    if (!listening_ || !bus.isConnected()) return;
    bus.disconnect(QString(), path(), interface(), WidgetCenter::kReloadKindSignal,
                   this, SLOT(onReloadKind(QString)));
    bus.disconnect(QString(), path(), interface(), WidgetCenter::kReloadAllSignal,
                   this, SLOT(onReloadAll()));
}

void WidgetReloadListener::onReloadKind(const QString& kind) {
    if (handler_) handler_(kind.toStdString());
}

void WidgetReloadListener::onReloadAll() {
    if (handler_) handler_(std::nullopt);
}

} // namespace plyx::widgetkit
