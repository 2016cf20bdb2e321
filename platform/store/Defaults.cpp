/*
 * Turns suite names into Defaults values and reads and writes typed values through this thread's
 * connection. Each reader takes a Read use and passes a column decoder to lookup; an absent row or
 * an unopenable suite gives the decoder's empty result. Each writer goes through write, which
 * takes a Write use, runs the operation and repeats it while the path no longer names the
 * connection's file. update and updateInteger wrap their read and store in one immediate
 * transaction inside that loop, so their function may run once per attempt.
 */
#include "platform/store/Defaults.h"

#include "platform/base/Numbers.h"
#include "platform/store/Connections.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plyx::store {

namespace fs = std::filesystem;
using connections::Use;
using Connection = Defaults::Connection;

namespace {

// A name with a slash, "." or ".." would name a folder other than its own under the data root, so
// it is refused before any path is built.
bool validSuiteName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Function statics are made on first call, so the standard name can be set or read while other
// statics start up.
std::mutex& nameMutex() {
    static std::mutex m;
    return m;
}
std::string& standardNameStorage() {
    static std::string name;
    return name;
}

} // namespace

// A name that resolves but cannot be opened on this thread gives nothing rather than a value whose
// reads would all be empty.
std::optional<Defaults> Defaults::suite(const std::string& name) {
    if (!validSuiteName(name)) return std::nullopt;
    auto s = connections::resolve(name);
    if (!s || !connections::opens(*s)) return std::nullopt;
    return Defaults(std::move(s));
}

Defaults Defaults::suiteOrStandard(const std::string& name) {
    if (auto s = suite(name)) return *s;
    Defaults standIn = standard();
    standIn.standIn_ = true;
    return standIn;
}

Defaults Defaults::standard() {
    if (auto s = suite(standardName())) return *s;
    // The empty path with memory set names the process's one in-memory suite, so each thread's
    // fallback shares its values.
    return Defaults(connections::registered({}, true));
}

void Defaults::setStandardName(const std::string& name) {
    std::lock_guard lock(nameMutex());
    standardNameStorage() = name;
}

// Returns a copy taken under the lock, so a concurrent setStandardName never changes the string
// while it is read.
std::string Defaults::standardName() {
    std::lock_guard lock(nameMutex());
    return standardNameStorage();
}

const fs::path& Defaults::path() const { return suite_->path; }

namespace {

// Only a blob counts as data. An empty blob gives a null pointer, hence the "" with length 0.
std::optional<std::string> dataOf(sqlite3_stmt* s) {
    if (!s || sqlite3_column_type(s, 0) != SQLITE_BLOB) return std::nullopt;
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, 0));
    return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
}

// A float is truncated, giving 0 when it does not fit; text is read by strtoll as a leading
// decimal number, so "42abc" gives 42 and "abc" gives 0.
std::int64_t integerOf(sqlite3_stmt* s) {
    if (!s) return 0;
    switch (sqlite3_column_type(s, 0)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(s, 0);
    case SQLITE_FLOAT: return num::truncatedInt64(sqlite3_column_double(s, 0)).value_or(0);
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return t ? std::strtoll(t, nullptr, 10) : 0;
    }
    default: return 0;
    }
}

double realOf(sqlite3_stmt* s) {
    if (!s) return 0;
    const int t = sqlite3_column_type(s, 0);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_column_double(s, 0);
    // SQLite reads a text's leading number itself, with a full stop in every
    // locale (strtod would want the process locale's decimal comma).
    if (t == SQLITE_TEXT) return sqlite3_column_double(s, 0);
    return 0;
}

// SQLite turns a number into text here, so an integer 7 reads as "7"; a blob or null reads as
// none.
std::optional<std::string> stringOf(sqlite3_stmt* s) {
    if (!s) return std::nullopt;
    const int t = sqlite3_column_type(s, 0);
    if (t == SQLITE_BLOB || t == SQLITE_NULL) return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
}

} // namespace

// A suite that this thread cannot open reads as empty and drops writes; the
// standard defaults standing in for a suite drop the writes that wait.

bool Defaults::write(const std::function<bool(Connection&)>& op) {
    if (refusesWrite()) return false;
    // A file replaced while the write ran took the write with it: it is made
    // again on the file the path names now, so a write reported done is
    // there. (A file replaced after this check was replaced after the write.)
    constexpr int kAttempts = 3;
    // Each attempt takes a fresh Write use, which checks the path and reopens a replaced file.
    // After three replaced files in a row it returns false even though op succeeded each time.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Use c = connections::use(*suite_, waits_, connections::Purpose::Write);
        if (!c || !op(*c)) return false;
        if (connections::stillNamed(*suite_, *c)) return true;
    }
    return false;
}

Defaults Defaults::withoutWaiting() const {
    Defaults d = *this;
    d.waits_ = false;
    return d;
}

std::optional<std::string> Defaults::data(const std::string& key) const {
    Use c = connections::use(*suite_, waits_, connections::Purpose::Read);
    // The Use lives until the return, so no other thread closes the connection while lookup steps
    // and resets.
    return c ? c->lookup(key, dataOf) : std::nullopt;
}

bool Defaults::setData(const std::string& key, const std::string& bytes) {
    return write([&](Connection& c) {
        return c.store(key, [&](sqlite3_stmt* s) {
            // SQLITE_STATIC binds without a copy; bytes stays alive until store has stepped and
            // cleared the bindings.
            sqlite3_bind_blob(s, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        });
    });
}

std::int64_t Defaults::integer(const std::string& key) const {
    Use c = connections::use(*suite_, waits_, connections::Purpose::Read);
    return c ? c->lookup(key, integerOf) : 0;
}

bool Defaults::setInteger(const std::string& key, std::int64_t v) {
    return write([&](Connection& c) { return c.store(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, v); }); });
}

// Any nonzero integer reading counts: 2 is true, a float 0.5 truncates to 0 and is false, and the
// text "yes" reads as 0.
bool Defaults::boolean(const std::string& key) const { return integer(key) != 0; }

bool Defaults::setBool(const std::string& key, bool v) { return setInteger(key, v ? 1 : 0); }

double Defaults::real(const std::string& key) const {
    Use c = connections::use(*suite_, waits_, connections::Purpose::Read);
    return c ? c->lookup(key, realOf) : 0;
}

bool Defaults::setDouble(const std::string& key, double v) {
    return write([&](Connection& c) { return c.store(key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, v); }); });
}

std::optional<std::string> Defaults::string(const std::string& key) const {
    Use c = connections::use(*suite_, waits_, connections::Purpose::Read);
    return c ? c->lookup(key, stringOf) : std::nullopt;
}

bool Defaults::setString(const std::string& key, const std::string& v) {
    return write([&](Connection& c) {
        return c.store(key, [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        });
    });
}

bool Defaults::contains(const std::string& key) const {
    Use c = connections::use(*suite_, waits_, connections::Purpose::Read);
    // A row whose value is null still counts as present.
    return c && c->lookup(key, [](sqlite3_stmt* s) { return s != nullptr; });
}

bool Defaults::holdsOtherThanData(const std::string& key) const {
    Use c = connections::use(*suite_, waits_, connections::Purpose::Read);
    return c && c->lookup(key, [](sqlite3_stmt* s) { return s && sqlite3_column_type(s, 0) != SQLITE_BLOB; });
}

bool Defaults::copy(const std::string& from, const std::string& to) {
    return write([&](Connection& c) {
        // One statement keeps the value's type and bytes exactly as they were.
        sqlite3_stmt* s = nullptr;
        // Prepared on each call, not kept with the connection's statements. With no row under
        // from, the SELECT inserts nothing, sqlite3_changes is 0 and copy returns false.
        if (sqlite3_prepare_v2(c.db, "INSERT OR REPLACE INTO kv (key, value) SELECT ?2, value FROM kv WHERE key = ?1",
                               -1, &s, nullptr) != SQLITE_OK)
            return false;
        sqlite3_bind_text(s, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(c.db) > 0;
        sqlite3_finalize(s);
        return done;
    });
}

bool Defaults::remove(const std::string& key) {
    return write([&](Connection& c) { return c.erase(key); });
}

namespace {

// Runs `change` in one immediate transaction: BEGIN IMMEDIATE takes the write
// lock before the read, so no other process can slip a write between our
// read and our write. A throwing `change` rolls back and the exception goes on.
bool inTransaction(Connection& c, const std::function<bool()>& change) {
    // When BEGIN fails, for example when the lock stays busy, change never runs and the write
    // reports false.
    if (!c.exec("BEGIN IMMEDIATE")) return false;
    bool written = false;
    try {
        written = change();
    } catch (...) {
        c.exec("ROLLBACK");
        throw;
    }
    // A false change is rolled back too, so nothing it stored before failing is kept.
    if (!written || !c.exec("COMMIT")) {
        c.exec("ROLLBACK");
        return false;
    }
    return true;
}

} // namespace

bool Defaults::update(const std::string& key,
                      const std::function<std::optional<std::string>(std::optional<std::string>)>& fn) {
    return write([&](Connection& c) {
        return inTransaction(c, [&] {
            // fn sees data only: text or a number under key reads as none, and a returned value
            // replaces it with a blob.
            auto next = fn(c.lookup(key, dataOf));
            if (!next) return c.erase(key);
            return c.store(key, [&](sqlite3_stmt* s) {
                sqlite3_bind_blob(s, 2, next->data(), static_cast<int>(next->size()), SQLITE_STATIC);
            });
        });
    });
}

std::optional<std::int64_t> Defaults::updateInteger(const std::string& key,
                                                    const std::function<std::int64_t(std::int64_t)>& fn) {
    std::int64_t next = 0;
    const bool written = write([&](Connection& c) {
        return inTransaction(c, [&] {
            // next is captured by reference, so after a repeated attempt it holds the last run's
            // value, the one written to the file the path names.
            next = fn(c.lookup(key, integerOf));
            return c.store(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, next); });
        });
    });
    // A false write can follow an fn that already ran, so its result is dropped rather than
    // returned.
    if (!written) return std::nullopt;
    return next;
}

} // namespace plyx::store
