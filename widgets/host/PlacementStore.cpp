#include "widgets/host/PlacementStore.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/FileLock.h"
#include "platform/base/WholeFile.h"
#include "platform/coding/Coding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

Q_LOGGING_CATEGORY(lcPlacements, "com.zelvanedesigns.plyx.widgets.placements")

namespace plyx::host {

using Json = coding::Json;

namespace {

// Strict: any missing or mistyped member makes the whole file unreadable, so
// a half-understood file is set aside rather than rewritten without the rest.
// A whole-number coordinate, held to the limit: a stored 99999999999 is far
// off any screen, not a wrapped-around -6145.
int coordinate(const Json& v) {
    const std::int64_t limit = kCoordinateLimit;
    if (v.is_number_unsigned()) return int(std::min<std::uint64_t>(v.get<std::uint64_t>(), limit));
    return int(std::clamp<std::int64_t>(v.get<std::int64_t>(), -limit, limit));
}

std::optional<std::vector<Placement>> decode(std::string_view bytes) {
    auto parsed = coding::parse(bytes);
    if (!parsed) return std::nullopt;
    Json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("placements") || !doc["placements"].is_array()) return std::nullopt;
    std::vector<Placement> out;
    // Members are moved out of the parsed text, not copied: a configuration
    // may be wide.
    for (auto& item : doc["placements"]) {
        if (!item.is_object()) return std::nullopt;
        auto str = [&](const char* k) { return item.contains(k) && item[k].is_string(); };
        auto num = [&](const char* k) { return item.contains(k) && item[k].is_number_integer(); };
        if (!str("id") || !str("kind") || !num("x") || !num("y")) return std::nullopt;
        Placement p;
        p.id = item["id"].get<std::string>();
        p.kind = item["kind"].get<std::string>();
        p.x = coordinate(item["x"]);
        p.y = coordinate(item["y"]);
        if (item.contains("screen")) {
            if (!item["screen"].is_string()) return std::nullopt;
            p.screen = item["screen"].get<std::string>();
        }
        if (item.contains("configuration")) {
            if (!item["configuration"].is_object()) return std::nullopt;
            p.configuration = std::move(item["configuration"]);
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

PlacementStore::PlacementStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path PlacementStore::defaultFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (config && *config) base = config;
    else base = std::filesystem::path(QDir::homePath().toStdString()) / ".config";
    return base / "plyx" / "placements.json";
}

std::vector<Placement> PlacementStore::load() const {
    // Reading alone needs no lock, but a read may set the file aside or
    // repair it; without the lock (a read-only folder) it still reads.
    const auto lock = FileLock::acquire(file_, kLockWait);
    return loadLocked();
}

std::optional<std::string> PlacementStore::save(const std::vector<Placement>& placements) const {
    std::string problem;
    const auto lock = FileLock::acquire(file_, kLockWait, &problem);
    if (!lock) return problem;
    return saveLocked(placements);
}

std::optional<std::string>
PlacementStore::update(const std::function<std::optional<std::string>(std::vector<Placement>&)>& change,
                       std::chrono::milliseconds wait, const std::vector<Placement>* ifUnreadable) const {
    std::string problem;
    const auto lock = FileLock::acquire(file_, wait, &problem);
    if (!lock) return problem;
    // A damaged file is kept aside; the change then goes onto what the
    // caller shows rather than onto nothing, so one drag does not empty the
    // user's desktop.
    auto read = readLocked(IfUnreadable::setAside);
    auto placements = read ? std::move(*read) : ifUnreadable ? *ifUnreadable : std::vector<Placement>{};
    if (auto refused = change(placements)) return refused;
    return saveLocked(placements);
}

PlacementStore::Reading PlacementStore::loadWithin(std::chrono::milliseconds wait, IfUnreadable unreadable) const {
    Reading r;
    const auto lock = FileLock::acquire(file_, wait, &r.problem, &r.held);
    // A lock that cannot be had at all (a read-only folder) keeps no one
    // out: the file is read as load reads it.
    if (!lock && r.held) return r;
    r.held = false;
    std::string why;
    r.placements = readLocked(unreadable, &why);
    r.problem = r.placements ? std::string() : why + "; it is left as it is";
    return r;
}

std::vector<Placement> PlacementStore::loadLocked() const {
    return readLocked(IfUnreadable::setAside).value_or(std::vector<Placement>{});
}

std::optional<std::vector<Placement>> PlacementStore::readLocked(IfUnreadable unreadable, std::string* why) const {
    const QString name = QString::fromStdString(file_.string());
    // Whatever stands at the file's name is read without waiting and only
    // when it is a small regular file: a FIFO, a device or a huge file is
    // taken as a file that does not read.
    const auto whole = files::readWholeFile(file_);
    if (whole.unread == files::WholeFile::Unread::missing) {
        blocked_ = false; // nothing left unread that a save could replace
        return std::vector<Placement>{};
    }
    std::optional<std::vector<Placement>> read;
    if (whole.bytes) read = decode(*whole.bytes);
    if (read) {
        // A file that reads again (mended by hand, or set aside meanwhile)
        // may be written again.
        blocked_ = false;
        if (repairDuplicateIds(*read)) {
            qCWarning(lcPlacements) << "placements that shared an id were given new ids";
            if (auto problem = saveLocked(*read))
                qCWarning(lcPlacements).noquote() << "the repaired placements were not saved:"
                                                  << QString::fromStdString(*problem);
        }
        return read;
    }
    const std::string reason = whole.bytes ? file_.string() + " is not a list of placements" : whole.problem;
    if (why) *why = reason;
    if (unreadable == IfUnreadable::leave) return std::nullopt;
    // A second bad file in the same second gets a counter, not the first one's place.
    const QString stem = name + ".unreadable-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd'T'HHmmss'Z'");
    QString aside = stem;
    for (int n = 2; QFile::exists(aside); ++n) aside = stem + "-" + QString::number(n);
    if (QFile::rename(name, aside)) {
        blocked_ = false;
        qCWarning(lcPlacements).noquote() << QString::fromStdString(reason) + "; set aside as" << aside;
    } else {
        // Left where it is; saving must not replace it unseen.
        blocked_ = true;
        qCWarning(lcPlacements).noquote() << "placements file did not read and could not be set aside:"
                                          << QString::fromStdString(reason);
    }
    return std::nullopt;
}

std::optional<std::string> PlacementStore::saveLocked(const std::vector<Placement>& placements) const {
    if (blocked_) return "cannot write " + file_.string() + ": it did not read and could not be set aside";
    Json list = Json::array();
    for (const auto& p : placements) {
        Json item = {{"id", p.id}, {"kind", p.kind}, {"x", p.x}, {"y", p.y}};
        if (!p.screen.empty()) item["screen"] = p.screen;
        item["configuration"] = p.configuration.is_object() ? p.configuration : Json::object();
        list.push_back(std::move(item));
    }
    const std::string text = Json{{"placements", list}}.dump(2) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    return files::replaceFile(file_, text);
}

} // namespace plyx::host
