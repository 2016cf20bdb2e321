/*
 * Follows media players on the session bus through MPRIS and serves them as a MusicPlayer. Each
 * read or command first picks one player with followedPlayer. It lists the bus names with the
 * MPRIS prefix and asks each one for its PlaybackStatus. When none is playing it falls back to
 * lastPlaying_, then to the first name. Reads go through the standard Properties interface as
 * blocking calls capped at kCallTimeoutMs, and the helpers peel off the bus's variant wrappers
 * before converting. The signal slots keep lastPlaying_ current and emit changed, so callers read
 * again.
 */
#include "platform/media/MprisPlayer.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>

#include <algorithm>

namespace plyx::media {
namespace {

Q_LOGGING_CATEGORY(lcMedia, "com.zelvanedesigns.plyx.media.mpris")

constexpr int kCallTimeoutMs = 1000;
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// A variant as the bus hands it over: nested maps arrive still marshalled.
QVariantMap toMap(const QVariant& v) {
    // Nested maps, such as Metadata inside a GetAll reply, come still marshalled as a
    // QDBusArgument and must be demarshalled with qdbus_cast; a plain variant map is simply
    // converted.
    if (v.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(v.value<QDBusArgument>());
    return v.toMap();
}

QVariant unwrap(const QVariant& v) {
    // Property values arrive wrapped in a D-Bus variant; this takes out the inner value, and a
    // value that is not wrapped passes through unchanged.
    if (v.canConvert<QDBusVariant>()) return v.value<QDBusVariant>().variant();
    return v;
}

std::string joinedArtists(const QVariant& v) {
    QStringList artists;
    // xesam:artist usually comes as a marshalled string list; a bare string is accepted too, so
    // "A" gives "A" and ["A","B"] gives "A, B".
    if (v.canConvert<QDBusArgument>()) artists = qdbus_cast<QStringList>(v.value<QDBusArgument>());
    else if (v.typeId() == QMetaType::QString) artists = {v.toString()};
    else artists = v.toStringList();
    return artists.join(QStringLiteral(", ")).toStdString();
}

// MPRIS counts time in microseconds, as a signed or unsigned 64-bit integer.
double microsToSeconds(const QVariant& v) {
    bool ok = false;
    const double us = v.toDouble(&ok);
    return ok && us > 0 ? us / 1e6 : 0;
}

PlaybackState stateOf(const QString& s) {
    if (s == QLatin1String("Playing")) return PlaybackState::Playing;
    if (s == QLatin1String("Paused")) return PlaybackState::Paused;
    // Any other text, including the empty string that a failed playbackStatus read returns, counts
    // as stopped.
    return PlaybackState::Stopped;
}

} // namespace

MprisPlayer::MprisPlayer(QObject* parent) : MusicPlayer(parent), bus_(QDBusConnection::sessionBus()) {
    // Without a bus no signals are hooked up, and players() returns empty, so every later call
    // finds no player.
    if (!bus_.isConnected()) {
        qCInfo(lcMedia) << "no session bus: no music player can be followed";
        return;
    }
    // An empty service name takes the signal from any sender, so every player on the bus reaches
    // the slot.
    bus_.connect(QString(), kMprisPath, kProperties, "PropertiesChanged", this,
                 SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    // A seek is announced by Seeked alone: PropertiesChanged never carries
    // the position, which moves on its own while playing.
    bus_.connect(QString(), kMprisPath, kMprisPlayerInterface, "Seeked", this, SLOT(onSeeked(qlonglong)));
    bus_.connect("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged", this,
                 SLOT(onNameOwnerChanged(QString, QString, QString)));
}

QStringList MprisPlayer::players() {
    if (!bus_.isConnected()) return {};
    const auto reply = bus_.interface()->registeredServiceNames();
    if (!reply.isValid()) return {};
    QStringList found;
    for (const QString& name : reply.value())
        if (name.startsWith(QLatin1String(kMprisPrefix))) found << name;
    // Sorting keeps the "first by name" fallback the same from call to call.
    found.sort();
    return found;
}

QString MprisPlayer::playbackStatus(const QString& player) {
    auto call = QDBusMessage::createMethodCall(player, kMprisPath, kProperties, "Get");
    call << QString(kMprisPlayerInterface) << QStringLiteral("PlaybackStatus");
    const auto reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return unwrap(reply.arguments().first()).toString();
}

QString MprisPlayer::followedPlayer() {
    const QStringList all = players();
    if (all.isEmpty()) return {};
    // This is one blocking Get per player, each allowed up to a second, so a few hung players add
    // up.
    for (const QString& p : all) {
        if (playbackStatus(p) == QLatin1String("Playing")) {
            lastPlaying_ = p;
            return p;
        }
    }
    // lastPlaying_ is used only while its name is still registered; otherwise the first sorted
    // name is taken.
    if (all.contains(lastPlaying_)) return lastPlaying_;
    return all.first();
}

bool MprisPlayer::isRunning() { return !players().isEmpty(); }

std::optional<PlayerStatus> MprisPlayer::status() {
    const QString player = followedPlayer();
    if (player.isEmpty()) return std::nullopt;
    auto call = QDBusMessage::createMethodCall(player, kMprisPath, kProperties, "GetAll");
    call << QString(kMprisPlayerInterface);
    const auto reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCWarning(lcMedia) << "player" << player << "did not answer:" << reply.errorMessage();
        return std::nullopt;
    }
    // GetAll answers with one map of every player property; Metadata inside it is itself a variant
    // holding a map.
    const QVariantMap props = toMap(reply.arguments().first());
    const QVariantMap meta = toMap(unwrap(props.value("Metadata")));
    PlayerStatus s;
    s.state = stateOf(unwrap(props.value("PlaybackStatus")).toString());
    s.positionSeconds = microsToSeconds(unwrap(props.value("Position")));
    s.durationSeconds = microsToSeconds(unwrap(meta.value("mpris:length")));
    s.title = unwrap(meta.value("xesam:title")).toString().toStdString();
    s.artist = joinedArtists(unwrap(meta.value("xesam:artist")));
    return s;
}

std::optional<double> MprisPlayer::position() {
    const QString player = followedPlayer();
    if (player.isEmpty()) return std::nullopt;
    auto call = QDBusMessage::createMethodCall(player, kMprisPath, kProperties, "Get");
    call << QString(kMprisPlayerInterface) << QStringLiteral("Position");
    const auto reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    bool ok = false;
    // Here a zero or negative position is returned as it is, not turned into 0 as status() does.
    const double us = unwrap(reply.arguments().first()).toDouble(&ok);
    if (!ok) return std::nullopt;
    return us / 1e6;
}

bool MprisPlayer::command(const char* method) {
    const QString player = followedPlayer();
    if (player.isEmpty()) return false;
    const auto call = QDBusMessage::createMethodCall(player, kMprisPath, kMprisPlayerInterface, method);
    const auto reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    // Only a reply counts as accepted; an error reply or a timeout gives false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool MprisPlayer::playPause() { return command("PlayPause"); }
bool MprisPlayer::next() { return command("Next"); }
bool MprisPlayer::previous() { return command("Previous"); }

void MprisPlayer::onPropertiesChanged(const QString& interface, const QVariantMap& props, const QStringList&) {
    if (interface != QLatin1String(kMprisPlayerInterface)) return;
    // The sender is a unique name; remember which player it is when it starts
    // playing, so a later pause still follows it.
    if (unwrap(props.value("PlaybackStatus")).toString() == QLatin1String("Playing")) {
        // The sender is a unique connection name, so each MPRIS name's owner is looked up to find
        // the matching well-known name, one blocking call per player.
        const QString sender = message().service();
        for (const QString& p : players()) {
            if (bus_.interface()->serviceOwner(p).value() == sender) {
                lastPlaying_ = p;
                break;
            }
        }
    }
    // Emitted for any change on the player interface, whether or not the sender is the followed
    // player.
    emit this->changed();
}

void MprisPlayer::onSeeked(qlonglong) { emit changed(); }

void MprisPlayer::onNameOwnerChanged(const QString& name, const QString&, const QString&) {
    // The owner arguments are ignored, so both a player appearing and one quitting emit changed.
    if (name.startsWith(QLatin1String(kMprisPrefix))) emit changed();
}

} // namespace plyx::media
