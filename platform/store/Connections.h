#pragma once
// Keeping, opening and checking the SQLite connections behind Defaults.
//
// Each thread has a connection of its own to each suite it uses, opened on
// first use and kept. Before every write, and before a read once the last
// check is a moment old, the connection is checked against the file the
// suite's path names now (device and inode): a file renamed over it
// (a restore, a sync tool, a user mending it) or deleted and made again is
// opened afresh. This process's other connections to the old file are
// closed first, and the old file's -wal and -shm are taken off the path,
// because both files share those names and SQLite would read the old file's
// log as the new one's.
// A write whose file stopped being the path's while it ran is made again on
// the new file, so a write reported done is in the file the path names.
#include "platform/store/Defaults.h"

#include <sqlite3.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plyx::store {

/// Which file an open connection has: its device and inode.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What every copy of a value shares: the file and what the process has
// learned about it. Never an SQLite connection.
struct Defaults::Suite {
    std::uint64_t id = 0;
    std::filesystem::path path;
    bool memory = false;
    /// When the file last could not be opened (steady clock, 0 while it
    /// opens). It is tried again after a short while, without waiting for
    /// another program's lock: a holder that keeps it costs a render one
    /// wait, not one per read, and the suite is used again soon after the
    /// holder lets go.
    std::atomic<std::chrono::steady_clock::rep> failedAt{0};
    /// Every thread's open connection to this file, so that one thread that
    /// finds the file replaced can close them all before opening the new one.
    std::mutex liveMutex;
    std::vector<std::weak_ptr<Connection>> live;
    /// Held while a thread opens a connection to the file.
    std::mutex openMutex;
};

// One thread's open database and its prepared statements.
struct Defaults::Connection {
    std::uint64_t suiteId = 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    std::chrono::steady_clock::time_point busySince{};
    /// Whether the statement under way waits for another program's lock.
    bool patient = true;
    /// When a use last found the path naming this connection's file.
    std::chrono::steady_clock::time_point checkedAt{};
    /// The file this connection has open, and its write-ahead log and
    /// shared-memory index as they were when it opened it (none in another
    /// journal mode).
    FileIdentity file;
    std::optional<FileIdentity> log, index;
    /// Path-only descriptors of those files, kept for the connection's life
    /// (closed or not): a file held so cannot be freed, so its device and
    /// inode are never another new file's while they are compared with.
    /// (Path-only descriptors take no part in SQLite's locks.)
    std::vector<int> pins;
    /// Held by the owning thread while it works (again by a read made inside
    /// an update's function), and by another thread that closes the
    /// connection because its file was replaced.
    std::recursive_mutex inUse;
    /// How many uses of the owning thread hold it now: a use inside another
    /// one takes the connection as it is, never replacing it under the outer.
    int uses = 0;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Closes the database; the connection then reads as closed.
    void close();
    bool closed() const { return db == nullptr; }

    /// Holds the file at `path` for the connection's life; its identity,
    /// none when there is no regular file there.
    std::optional<FileIdentity> pin(const std::filesystem::path& path);

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool prepare();

    /// Runs `read` on the stored value (or with no row), then resets.
    template <class F> auto lookup(const std::string& key, F&& read) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const bool row = sqlite3_step(get) == SQLITE_ROW;
        auto result = read(row ? get : nullptr);
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return result;
    }

    template <class Bind> bool store(const std::string& key, Bind&& bind) {
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        bind(put);
        const bool done = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        return done;
    }

    bool erase(const std::string& key);
};

namespace connections {

/// This thread's connection to a suite, held for one read or write: no other
/// thread closes it meanwhile. Empty when the suite cannot be opened.
class Use {
public:
    Use() = default;
    Use(Defaults::Connection* c, std::unique_lock<std::recursive_mutex> lock) : c_(c), lock_(std::move(lock)) {
        ++c_->uses;
    }
    ~Use() {
        if (c_) --c_->uses;
    }
    Use(Use&& o) noexcept : c_(std::exchange(o.c_, nullptr)), lock_(std::move(o.lock_)) {}
    Use& operator=(Use&&) = delete;
    explicit operator bool() const { return c_ != nullptr; }
    Defaults::Connection* operator->() const { return c_; }
    Defaults::Connection& operator*() const { return *c_; }

private:
    Defaults::Connection* c_ = nullptr;
    std::unique_lock<std::recursive_mutex> lock_;
};

/// What a connection is taken for. A write checks the path's file every
/// time; a read checks it when the connection's last check is more than a
/// moment old (a stat costs about a third of a read), so reads follow a
/// replaced file within that moment and writes at once.
enum class Purpose { Read, Write };

/// This thread's connection to `suite`, checked against the file its path
/// names now and opened (again) when needed; `waits` says whether its
/// statements wait for another program's lock.
Use use(Defaults::Suite& suite, bool waits, Purpose purpose);
/// Whether this thread has, or can open, a connection to `suite`; a
/// connection already open is not checked against the path here (the use
/// that follows checks it).
bool opens(Defaults::Suite& suite);
/// Whether the file `c` has open is still the one `suite`'s path names.
bool stillNamed(const Defaults::Suite& suite, const Defaults::Connection& c);

/// The suite for the file `path` (or the in-memory store), one per file in
/// the process, so every value naming it shares what the process learns.
std::shared_ptr<Defaults::Suite> registered(const std::filesystem::path& path, bool memory);
/// The suite `name` under the data root of the current environment; none
/// without a data root.
std::shared_ptr<Defaults::Suite> resolve(const std::string& name);

} // namespace connections
} // namespace plyx::store
