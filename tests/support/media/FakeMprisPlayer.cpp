/*
 * Serves a fake MPRIS player through a virtual object at /org/mpris/MediaPlayer2. The object lives
 * on the player's own thread and answers Properties Get and GetAll from a snapshot of the current
 * Track. It also counts each call on the player interface. The track and the counts are shared
 * between that thread and the test's thread under one mutex. announce, seek and quit act on the
 * player's named connection, which they reach by its name.
 */
#include "tests/support/media/FakeMprisPlayer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace plyx::test {

namespace {
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// Built afresh from a Track for each use. The track id is fixed, and the length and artist keys
// are left out of Metadata when the Track has none.
QVariantMap propertiesOf(const FakeMprisPlayer::Track& t) {
    QVariantMap meta;
    meta["mpris:trackid"] = QVariant::fromValue(QDBusObjectPath("/fake/track"));
    meta["xesam:title"] = t.title;
    if (t.lengthMicros) meta["mpris:length"] = *t.lengthMicros;
    if (t.artists) meta["xesam:artist"] = *t.artists;
    QVariantMap props;
    props["PlaybackStatus"] = t.status;
    props["Position"] = t.positionMicros;
    props["Metadata"] = meta;
    return props;
}
} // namespace

class FakeMprisObject : public QDBusVirtualObject {
public:
    explicit FakeMprisObject(FakeMprisPlayer& owner) : owner_(owner) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override {
        // The track is read once, under the mutex, so one reply never mixes two tracks set in the
        // meantime.
        const QVariantMap props = propertiesOf(owner_.track());
        QDBusMessage reply;
        if (m.interface() == QLatin1String(kProperties) && m.member() == QLatin1String("Get")) {
            // Get carries (interface, property); only the property name is looked at.
            const QString name = m.arguments().value(1).toString();
            if (!props.contains(name))
                reply = m.createErrorReply(QDBusError::InvalidArgs, "no such property");
            else
                reply = m.createReply(QVariant::fromValue(QDBusVariant(props.value(name))));
        } else if (m.interface() == QLatin1String(kProperties) && m.member() == QLatin1String("GetAll")) {
            reply = m.createReply(props);
        } else if (m.interface() == QLatin1String(kPlayer)) {
            // Every member of the player interface, known or not, is counted and gets an empty
            // reply.
            owner_.record(m.member());
            reply = m.createReply();
        } else {
            // Anything else is not handled here.
            return false;
        }
        return connection.send(reply);
    }

private:
    FakeMprisPlayer& owner_;
};

FakeMprisPlayer::FakeMprisPlayer(const QString& address, const QString& id, Track track)
    : connectionName_("fake-mpris-" + id), busName_("org.mpris.MediaPlayer2." + id), track_(std::move(track)) {
    thread_.start();
    // The object lives on thread_, so messages are handled there while the test's own thread may
    // be blocked in a call.
    object_ = std::make_unique<FakeMprisObject>(*this);
    object_->moveToThread(&thread_);
    // A named connection, so the other methods reach the same one by its name. onBus_ needs the
    // connection, the object and the name all in place.
    auto bus = QDBusConnection::connectToBus(address, connectionName_);
    onBus_ = bus.isConnected() && bus.registerVirtualObject(kPath, object_.get()) && bus.registerService(busName_);
}

FakeMprisPlayer::~FakeMprisPlayer() {
    {
        auto bus = QDBusConnection(connectionName_);
        // The object is unregistered before the connection closes and the thread stops.
        bus.unregisterObject(kPath);
    }
    QDBusConnection::disconnectFromBus(connectionName_);
    thread_.quit();
    thread_.wait();
}

void FakeMprisPlayer::setTrack(Track track) {
    QMutexLocker lock(&mutex_);
    track_ = std::move(track);
}

FakeMprisPlayer::Track FakeMprisPlayer::track() const {
    QMutexLocker lock(&mutex_);
    return track_;
}

void FakeMprisPlayer::record(const QString& method) {
    QMutexLocker lock(&mutex_);
    // A method seen for the first time starts at 0.
    ++calls_[method];
}

int FakeMprisPlayer::calls(const QString& method) const {
    QMutexLocker lock(&mutex_);
    const auto it = calls_.find(method);
    return it == calls_.end() ? 0 : it->second;
}

void FakeMprisPlayer::announce() {
    const QVariantMap props = propertiesOf(track());
    auto signal = QDBusMessage::createSignal(kPath, kProperties, "PropertiesChanged");
    // The arguments are the interface, the changed properties, and an empty list of invalidated
    // ones.
    signal << QString(kPlayer) << props << QStringList();
    QDBusConnection(connectionName_).send(signal);
}

void FakeMprisPlayer::seek(qlonglong positionMicros) {
    {
        QMutexLocker lock(&mutex_);
        track_.positionMicros = positionMicros;
    }
    auto signal = QDBusMessage::createSignal(kPath, kPlayer, "Seeked");
    signal << positionMicros;
    QDBusConnection(connectionName_).send(signal);
}

// Only the name is given up; the object stays registered on the connection.
void FakeMprisPlayer::quit() { QDBusConnection(connectionName_).unregisterService(busName_); }

} // namespace plyx::test
