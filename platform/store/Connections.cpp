#include "platform/store/Connections.h"

#include "platform/store/DataFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <thread>
#include <unordered_map>
#include <utility>

namespace plyx::store {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Connection = Defaults::Connection;

namespace {

/// How long one statement waits for another process's lock before it gives
/// up. Writes here are single small rows, held for microseconds when the
/// machine is idle; on a loaded machine a holder that is descheduled keeps
/// the lock for hundreds of milliseconds, and two programs creating the file
/// at once wait for each other's set-up. Giving up then drops a tap's write,
/// or, at the first open, sends the whole program run to its own defaults;
/// only a holder stuck for seconds is worth that.
constexpr auto kBusyWait = std::chrono::seconds(2);
/// Polling the lock often keeps a waiter from being starved by a process
/// that takes the lock again and again (two processes counting at once).
constexpr auto kBusyPoll = std::chrono::milliseconds(1);
/// A thread keeps this many suites open; the least recently used is closed
/// when another one is opened.
constexpr std::size_t kOpenPerThread = 8;
/// How long a suite that could not be opened reads as the standard defaults
/// before it is tried again: a retry costs an open (tens of microseconds),
/// too much for every read of a render, and a holder that let go is noticed
/// within a refresh.
constexpr auto kRetryOpen = std::chrono::seconds(2);
/// How long a read trusts a connection's last check of the path's file: a
/// stat costs about a third of a read, and a render reads many keys at
/// once. Writes never skip the check.
constexpr auto kRecheckForReads = std::chrono::milliseconds(100);
/// An open that finds the path naming another file once it is done (the
/// file was replaced right then) starts again this many times at most.
constexpr int kOpenAttempts = 3;

constexpr const char* kMemoryURI = "file:/plyx-standard?vfs=memdb";

int onBusy(void* data, int tries) {
    auto* c = static_cast<Connection*>(data);
    if (!c->patient) return 0;
    const auto now = Clock::now();
    if (tries == 0) c->busySince = now;
    if (now - c->busySince >= kBusyWait) return 0;
    std::this_thread::sleep_for(kBusyPoll);
    return 1;
}

std::optional<FileIdentity> identityAt(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// Which file `c` opened at `path`: what the path names, once SQLite confirms
// that the file it holds is still the one there (SQLite compares the inode
// itself). Asked in this order, a file replaced in between is never taken
// for the one opened; none then, and the open starts again.
std::optional<FileIdentity> openedFile(Connection& c, const fs::path& path) {
    const auto named = c.pin(path);
    if (!named) return std::nullopt;
    int moved = 0;
    if (sqlite3_file_control(c.db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) return std::nullopt;
    return named;
}

void letGoOfAllBut(Defaults::Suite& suite, const FileIdentity& file);

enum class Opened { Done, Refused, Replaced };

// A first read that failed because the file was deleted or replaced while
// it was being opened is no reason to give up on the suite: the open starts
// again on the path's new file.
Opened refusedOrReplaced(const Connection& c, const Defaults::Suite& suite) {
    return suite.memory || identityAt(suite.path) == std::optional<FileIdentity>(c.file) ? Opened::Refused
                                                                                        : Opened::Replaced;
}

// Opens `suite` into `c`. A file is set up (WAL journal, the table) only
// while it holds no table yet, that is when it is being created; a file that
// holds anything else is refused before anything in it changes.
Opened openInto(Connection& c, Defaults::Suite& suite, bool waits) {
    c.patient = waits;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    std::string name = suite.path.string();
    if (suite.memory) {
        flags |= SQLITE_OPEN_URI;
        name = kMemoryURI;
    } else if (!makePrivateFolders(suite.path.parent_path())) {
        return Opened::Refused;
    }
    if (sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr) != SQLITE_OK) return Opened::Refused;
    sqlite3_busy_handler(c.db, &onBusy, &c);
    // A refused file must stay as it was: closing the last connection of a
    // WAL file would otherwise fold its log back into it.
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (!suite.memory) {
        // SQLite has the file open but has read nothing yet: its log and
        // index are opened by the first read, below. Should this process
        // still have the file the path named before, that one is let go of
        // first, so the old log is never read as this file's.
        const auto file = openedFile(c, suite.path);
        if (!file) return Opened::Replaced;
        c.file = *file;
        letGoOfAllBut(suite, c.file);
    }

    sqlite3_stmt* probe = nullptr;
    if (sqlite3_prepare_v2(c.db, "SELECT 1 FROM sqlite_master LIMIT 1", -1, &probe, nullptr) != SQLITE_OK)
        return refusedOrReplaced(c, suite);
    const int rc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return refusedOrReplaced(c, suite); // busy, or not a database
    c.patient = true;
    if (rc == SQLITE_DONE) {
        // WAL lets both programs read while one writes; a file system without
        // shared memory keeps the journal in memory instead.
        if (!c.exec("PRAGMA journal_mode=WAL")) c.exec("PRAGMA journal_mode=MEMORY");
        if (!c.exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
            return Opened::Refused;
    }
    if (!c.prepare()) return Opened::Refused;
    c.exec("PRAGMA synchronous=NORMAL");
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!suite.memory) {
        // In WAL mode, the files the reads above opened (or the set-up made).
        c.log = c.pin(suite.path.string() + "-wal");
        c.index = c.pin(suite.path.string() + "-shm");
    }
    return Opened::Done;
}

std::shared_ptr<Connection> openConnection(Defaults::Suite& suite, bool waits) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        auto c = std::make_shared<Connection>();
        c->suiteId = suite.id;
        switch (openInto(*c, suite, waits)) {
        case Opened::Done: return c;
        case Opened::Refused: return nullptr;
        case Opened::Replaced: break;
        }
    }
    return nullptr;
}

// The suites this thread has open, most recently used first.
std::vector<std::shared_ptr<Connection>>& threadConnections() {
    thread_local std::vector<std::shared_ptr<Connection>> mine;
    return mine;
}

// The in-memory store lives while one connection to it is open; this one is
// held for the life of the process, so values survive the threads that wrote them.
void keepMemoryStoreAlive() {
    static const struct Anchor {
        sqlite3* db = nullptr;
        Anchor() { sqlite3_open_v2(kMemoryURI, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr); }
        ~Anchor() { sqlite3_close_v2(db); }
    } anchor;
}

// Each thread has connections of its own, so sqlite's count of the memory it
// holds would be the one lock they all share: taken on every allocation, it
// queues threads that open their connections at once (a host's start). It can
// only be switched off before sqlite's first use; if something else came
// first, the count stays on.
void skipMemoryCount() {
    static const int done = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)done;
}

void keepTrackOf(Defaults::Suite& suite, const std::shared_ptr<Connection>& c) {
    std::lock_guard lock(suite.liveMutex);
    std::erase_if(suite.live, [](const std::weak_ptr<Connection>& w) { return w.expired(); });
    suite.live.push_back(c);
}

// Closes every connection of this process to `old`, the file the suite's path
// named before. The path's next file must never be open beside it here: both
// share the -wal and -shm names, and SQLite, which tells processes apart by
// their locks, would take this process's own connections to the old file for
// none and start that shared state afresh under them. (SQLite leaves a moved
// file's log where it is on closing; removeOldLog takes it off the path.)
// A thread busy with one of them finishes its statement first.
void closeAllTo(Defaults::Suite& suite, const FileIdentity& old) {
    std::lock_guard lock(suite.liveMutex);
    for (auto& weak : suite.live) {
        const auto c = weak.lock();
        if (!c) continue;
        std::lock_guard busy(c->inUse);
        if (!c->closed() && c->file == old) c->close();
    }
    std::erase_if(suite.live, [](const std::weak_ptr<Connection>& w) { return w.expired(); });
}

// The old file's write-ahead log and index stay at the path when the file is
// replaced: SQLite leaves them when a connection to a moved file closes, and
// would take them up for the path's next file, reading the old file's pages
// over it. They are removed, once, while they are still the very files the
// old connection used. Programs that find the replacement at once take turns
// (a lock on the folder), so none removes what another one's connection to
// the new file has just made. Connections to the old file keep theirs open.
void removeOldLog(const Defaults::Suite& suite, std::optional<FileIdentity> log, std::optional<FileIdentity> index) {
    if (!log && !index) return;
    const int folder = ::open(suite.path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    if (::flock(folder, LOCK_EX) == 0) {
        for (const auto& [suffix, was] : {std::pair{"-wal", log}, std::pair{"-shm", index}}) {
            const fs::path path = suite.path.string() + suffix;
            if (was && identityAt(path) == was) ::unlink(path.c_str());
        }
    }
    ::close(folder);
}

// One of this process's open connections to another file than `file`.
std::shared_ptr<Connection> anyToAnotherFile(Defaults::Suite& suite, const FileIdentity& file) {
    std::lock_guard lock(suite.liveMutex);
    for (auto& weak : suite.live) {
        auto c = weak.lock();
        if (!c) continue;
        std::lock_guard busy(c->inUse);
        if (!c->closed() && c->file != file) return c;
    }
    return nullptr;
}

// The path names another file than `old` has open: this process lets go of
// the old file everywhere and the path is cleared for the new one.
void leave(Defaults::Suite& suite, const Connection& old) {
    const FileIdentity file = old.file;
    const auto log = old.log, index = old.index; // `old` is closed next
    closeAllTo(suite, file);
    removeOldLog(suite, log, index);
}

void letGoOfAllBut(Defaults::Suite& suite, const FileIdentity& file) {
    while (const auto stale = anyToAnotherFile(suite, file)) leave(suite, *stale);
}

// This thread's connection to `suite` if it has one, moved to the front.
std::shared_ptr<Connection>* findOpen(Defaults::Suite& suite) {
    auto& open = threadConnections();
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i]->suiteId != suite.id) continue;
        if (i > 0) std::swap(open[0], open[i]);
        return &open[0];
    }
    return nullptr;
}

// Opens a connection to `suite` for this thread, unless the suite failed to
// open a moment ago; nothing when it cannot be opened. `replaced` is this
// thread's connection to the file the path named before, if it found one.
connections::Use openFor(Defaults::Suite& suite, bool waits, std::shared_ptr<Connection> replaced) {
    const auto now = Clock::now().time_since_epoch().count();
    const auto failedAt = suite.failedAt.load(std::memory_order_relaxed);
    skipMemoryCount();
    if (suite.memory) keepMemoryStoreAlive();
    std::shared_ptr<Connection> c;
    std::unique_lock<std::recursive_mutex> busy;
    {
        // One thread at a time lets go of an old file and opens the new one,
        // so no connection here is opened to the old file while another is
        // opened to the new one. (Opens are a thread's first use; one that
        // waits for another program's lock keeps the others waiting too,
        // which they would do anyway.)
        std::lock_guard opening(suite.openMutex);
        if (replaced) leave(suite, *replaced);
        if (failedAt != 0 && now - failedAt < Clock::duration(kRetryOpen).count()) return {};
        c = openConnection(suite, failedAt == 0);
        if (c) {
            // Held from before another thread can see it, so none closes it
            // before this thread's first use.
            busy = std::unique_lock(c->inUse);
            if (!suite.memory) keepTrackOf(suite, c);
        }
    }
    if (!suite.memory) suite.failedAt.store(c ? 0 : now, std::memory_order_relaxed);
    if (!c) return {};
    c->patient = waits;
    c->checkedAt = Clock::now();
    auto& open = threadConnections();
    if (open.size() >= kOpenPerThread) {
        // The least recently used one that no use on this thread holds: an
        // update's function may read other suites, and the connection under
        // the update must outlive it.
        const auto idle = std::find_if(open.rbegin(), open.rend(), [](const auto& o) { return o->uses == 0; });
        if (idle != open.rend()) open.erase(std::next(idle).base());
    }
    open.insert(open.begin(), std::move(c));
    return connections::Use(open.front().get(), std::move(busy));
}

} // namespace

Connection::~Connection() {
    close();
    for (int fd : pins) ::close(fd);
}

std::optional<FileIdentity> Connection::pin(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    pins.push_back(fd);
    return FileIdentity{st.st_dev, st.st_ino};
}

void Connection::close() {
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    get = put = del = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
}

bool Connection::prepare() {
    auto one = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return one("SELECT value FROM kv WHERE key = ?1", &get) &&
           one("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", &put) &&
           one("DELETE FROM kv WHERE key = ?1", &del);
}

bool Connection::erase(const std::string& key) {
    sqlite3_bind_text(del, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool done = sqlite3_step(del) == SQLITE_DONE;
    sqlite3_reset(del);
    sqlite3_clear_bindings(del);
    return done;
}

namespace connections {

bool stillNamed(const Defaults::Suite& suite, const Connection& c) {
    // The file may be replaced at any moment by another program; a use that
    // missed it would read the old file's values or write where no one reads
    // them again.
    return suite.memory || identityAt(suite.path) == std::optional<FileIdentity>(c.file);
}

Use use(Defaults::Suite& suite, bool waits, Purpose purpose) {
    if (auto* found = findOpen(suite)) {
        Connection* c = found->get();
        std::unique_lock lock(c->inUse);
        if (c->uses > 0 && !c->closed()) return Use(c, std::move(lock)); // inside an update on this thread
        const auto now = Clock::now();
        const bool checkedLately = purpose == Purpose::Read && now - c->checkedAt < kRecheckForReads;
        if (!c->closed() && (checkedLately || stillNamed(suite, *c))) {
            if (!checkedLately) c->checkedAt = now;
            c->patient = waits;
            return Use(c, std::move(lock));
        }
        // Replaced, deleted, or closed by another thread that found it so:
        // opened again, on the file the path names now.
        std::shared_ptr<Connection> replaced;
        if (!c->closed()) replaced = *found;
        lock.unlock();
        auto& open = threadConnections();
        open.erase(open.begin());
        return openFor(suite, waits, std::move(replaced));
    }
    return openFor(suite, waits, nullptr);
}

bool opens(Defaults::Suite& suite) {
    if (auto* found = findOpen(suite)) {
        std::lock_guard lock((*found)->inUse);
        if (!(*found)->closed()) return true;
    }
    return static_cast<bool>(use(suite, true, Purpose::Read));
}

std::shared_ptr<Defaults::Suite> registered(const fs::path& path, bool memory) {
    static std::mutex m;
    static std::unordered_map<std::string, std::shared_ptr<Defaults::Suite>> suites;
    static std::uint64_t nextId = 1;
    std::lock_guard lock(m);
    auto& s = suites[memory ? std::string() : path.string()];
    if (!s) {
        s = std::make_shared<Defaults::Suite>();
        s->id = nextId++;
        s->path = memory ? fs::path(":memory:") : path;
        s->memory = memory;
    }
    return s;
}

namespace {

// Naming a suite reads the environment, builds a path and looks it up; each
// thread remembers its last few answers while the environment they came from
// stays the same.
struct Resolution {
    std::string name, xdg, home;
    bool xdgSet = false, homeSet = false;
    std::shared_ptr<Defaults::Suite> suite;

    bool matches(const std::string& n, const char* x, const char* h) const {
        return suite && name == n && xdgSet == (x != nullptr) && homeSet == (h != nullptr) &&
               (!x || xdg == x) && (!h || home == h);
    }
};

} // namespace

std::shared_ptr<Defaults::Suite> resolve(const std::string& name) {
    thread_local Resolution recent[4];
    thread_local unsigned next = 0;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    for (const auto& r : recent)
        if (r.matches(name, xdg, home)) return r.suite;

    const auto root = dataRoot();
    if (!root) return nullptr;
    Resolution& r = recent[next++ % 4];
    r.name = name;
    r.xdgSet = xdg != nullptr;
    r.xdg = xdg ? xdg : "";
    r.homeSet = home != nullptr;
    r.home = home ? home : "";
    r.suite = registered(*root / name / "defaults.sqlite", false);
    return r.suite;
}

} // namespace connections
} // namespace plyx::store
