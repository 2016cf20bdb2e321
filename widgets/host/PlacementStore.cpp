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
    out.reserve(doc["placements"].size());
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

// A string as JSON writes it, quotes and escapes included; most need none.
void writeString(std::string& out, const std::string& text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80;
    });
    if (!plain) {
        out += Json(text).dump();
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// One placement, on one line, or laid out as a whole document's dump(2)
// lays out an element of its list: its members on lines of their own.
void writeItem(std::string& out, const Placement& p, bool pretty) {
    const char* between = pretty ? ",\n      " : ",";
    auto member = [&](const char* key, bool first = false) {
        out += first ? (pretty ? "{\n      " : "{") : between;
        out += key;
        out += pretty ? ": " : ":";
    };
    member("\"id\"", true);
    writeString(out, p.id);
    member("\"kind\"");
    writeString(out, p.kind);
    member("\"x\"");
    out += std::to_string(p.x);
    member("\"y\"");
    out += std::to_string(p.y);
    if (!p.screen.empty()) {
        member("\"screen\"");
        writeString(out, p.screen);
    }
    member("\"configuration\"");
    if (!p.configuration.is_object() || p.configuration.empty()) {
        out += "{}";
    } else if (!pretty) {
        out += p.configuration.dump();
    } else {
        // A line break inside a string is written \n: each one here starts
        // a line of the layout, indented to the member's depth.
        for (char c : p.configuration.dump(2)) {
            out += c;
            if (c == '\n') out += "      ";
        }
    }
    out += pretty ? "\n    }" : "}";
}

// What pretty-printing adds to a placement's text at least: the lines and
// indents of its braces and of its five members always written.
constexpr std::size_t kPrettyOverhead = 50;

// The file's text: pretty-printed when that fits `limit`, else on one line;
// none when neither does. Written a placement at a time, and given up as
// soon as it passes the limit, so a list far too long costs no more than
// the limit's worth of text, and never a whole document's tree beside the
// list.
std::optional<std::string> encode(const std::vector<Placement>& placements, std::size_t limit) {
    // 1. On one line: the least room a list takes.
    std::string compact = "{\"placements\":[";
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (i) compact += ',';
        writeItem(compact, placements[i], false);
        if (compact.size() > limit) return std::nullopt;
    }
    compact += "]}\n";
    if (compact.size() > limit) return std::nullopt;
    // 2. Pretty, as people read and edit it, unless it cannot fit.
    if (compact.size() + kPrettyOverhead * placements.size() > limit) return compact;
    std::string pretty = "{\n  \"placements\": [";
    for (std::size_t i = 0; i < placements.size(); ++i) {
        pretty += i ? ",\n    " : "\n    ";
        writeItem(pretty, placements[i], true);
        if (pretty.size() > limit) return compact;
    }
    pretty += placements.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return pretty.size() <= limit ? pretty : compact;
}

} // namespace

PlacementStore::PlacementStore(std::filesystem::path file, std::size_t limit)
    : file_(std::move(file)), limit_(limit) {}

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
                       std::chrono::milliseconds wait, const std::vector<Placement>* shown,
                       std::optional<std::vector<Placement>>* now) const {
    if (now) now->reset();
    std::string problem;
    const auto lock = FileLock::acquire(file_, wait, &problem);
    if (!lock) return problem;
    // 1. The list to change: what the caller shows when the file is as this
    //    store left it (reading a long list again is most of a change's
    //    cost), else the file's. A damaged file is kept aside; the change
    //    then goes onto what the caller shows rather than onto nothing, so
    //    one drag does not empty the user's desktop.
    std::optional<std::vector<Placement>> read;
    const bool asShown = shown && unchangedSinceKnown();
    if (asShown) {
        // With room for one more: a placement added to a long list moves none.
        read.emplace();
        read->reserve(shown->size() + 1);
        read->assign(shown->begin(), shown->end());
    }
    else read = readLocked(IfUnreadable::setAside);
    auto placements = read ? std::move(*read) : shown ? *shown : std::vector<Placement>{};
    // 2. The change; a refused one leaves the list as it was given.
    if (auto refused = change(placements)) {
        if (now) *now = std::move(placements);
        return refused;
    }
    // 3. Written. After a failed write the file holds what was read (or,
    //    rarely, the new list): a list read anew here is not the caller's,
    //    so the file is read again before it is taken for what it shows.
    const auto before = known_;
    auto failed = saveLocked(placements);
    if (!failed) {
        if (now) *now = std::move(placements);
    } else if (asShown && unchangedSinceKnown(before)) {
        known_ = before;
    }
    return failed;
}

std::optional<std::vector<Placement>> PlacementStore::peek(std::string* why) const {
    const auto whole = files::readWholeFile(file_, limit_);
    if (whole.unread == files::WholeFile::Unread::missing) return std::vector<Placement>{};
    std::optional<std::vector<Placement>> read;
    if (whole.bytes) read = decode(*whole.bytes);
    if (!read && why) *why = whole.bytes ? file_.string() + " is not a list of placements" : whole.problem;
    return read;
}

PlacementStore::Stamp PlacementStore::stampOf(std::string_view bytes) {
    return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

bool PlacementStore::unchangedSinceKnown() const { return unchangedSinceKnown(known_); }

bool PlacementStore::unchangedSinceKnown(const std::optional<Stamp>& known) const {
    // The bytes, not the file's times: a program that rewrites the file in
    // place within the clock's tick leaves its size and times as they were.
    // Reading them is cheap beside parsing them.
    if (!known) return false;
    const auto now = files::readWhole(file_, limit_);
    return now && stampOf(*now) == *known;
}

PlacementStore::Reading PlacementStore::loadWithin(std::chrono::milliseconds wait, IfUnreadable unreadable,
                                                   bool skipUnchanged) const {
    Reading r;
    const auto lock = FileLock::acquire(file_, wait, &r.problem, &r.held);
    // A lock that cannot be had at all (a read-only folder) keeps no one
    // out: the file is read as load reads it.
    if (!lock && r.held) return r;
    r.held = false;
    if (skipUnchanged && unchangedSinceKnown()) {
        r.unchanged = true;
        return r;
    }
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
    known_.reset();
    const auto whole = files::readWholeFile(file_, limit_);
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
        known_ = stampOf(*whole.bytes);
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
    // Forgotten until the write has landed: whatever happens, the file is
    // then read again before it is taken to be what the caller shows.
    known_.reset();
    if (blocked_) return "cannot write " + file_.string() + ": it did not read and could not be set aside";
    const auto text = encode(placements, limit_);
    if (!text)
        return "cannot write " + file_.string() + ": " + std::to_string(placements.size()) +
               " placements take more than the " + std::to_string(limit_) + " bytes a reading takes";
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    auto failed = files::replaceFile(file_, *text, std::nullopt, limit_);
    if (!failed) known_ = stampOf(*text);
    return failed;
}

} // namespace plyx::host
