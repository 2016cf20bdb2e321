#include "platform/store/DataFolders.h"
#include "platform/store/Defaults.h"
#include "shared/storage/SharedStorage.h"
#include "tests/support/SuiteLock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plyx {
namespace {

using store::Defaults;

TEST(Defaults, TypedValuesAndAbsentDefaults) {
    test::FreshStorage fresh;
    auto d = Defaults::suite("test.suite");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->integer("k"), 0);
    EXPECT_FALSE(d->boolean("k"));
    EXPECT_EQ(d->real("k"), 0.0);
    EXPECT_FALSE(d->data("k"));
    EXPECT_FALSE(d->string("k"));
    EXPECT_FALSE(d->contains("k"));

    const std::string blob("a\0b\xff", 4);
    d->setData("blob", blob);
    d->setInteger("int", -42);
    d->setBool("flag", true);
    d->setDouble("real", 2.5);
    d->setString("text", "hello");
    EXPECT_EQ(*d->data("blob"), blob);
    EXPECT_EQ(d->integer("int"), -42);
    EXPECT_TRUE(d->boolean("flag"));
    EXPECT_EQ(d->real("real"), 2.5);
    EXPECT_EQ(*d->string("text"), "hello");
    // A value of another kind is not data, and an integer reads a double truncated.
    EXPECT_FALSE(d->data("int"));
    EXPECT_TRUE(d->holdsOtherThanData("int"));
    EXPECT_FALSE(d->holdsOtherThanData("blob"));
    EXPECT_FALSE(d->holdsOtherThanData("absent"));
    // A copy keeps the value's type: text stays text.
    EXPECT_TRUE(d->copy("text", "text.copy"));
    EXPECT_EQ(d->string("text.copy"), "hello");
    EXPECT_FALSE(d->data("text.copy"));
    EXPECT_FALSE(d->copy("absent", "absent.copy"));
    EXPECT_FALSE(d->contains("absent.copy"));
    EXPECT_EQ(d->integer("real"), 2);
    EXPECT_EQ(d->integer("blob"), 0);

    d->remove("int");
    EXPECT_FALSE(d->contains("int"));
    EXPECT_EQ(d->integer("int"), 0);

    // Another handle on the same suite sees the values at once.
    EXPECT_EQ(*Defaults::suite("test.suite")->string("text"), "hello");
    EXPECT_TRUE(std::filesystem::exists(fresh.dataHome() / "plyx" / "test.suite" / "defaults.sqlite"));
}

TEST(Defaults, UpdateIsAReadModifyWrite) {
    test::FreshStorage fresh;
    auto d = *Defaults::suite("test.suite");
    EXPECT_TRUE(d.update("list", [](std::optional<std::string> v) {
        EXPECT_FALSE(v);
        return std::optional<std::string>("a");
    }));
    d.update("list", [](const std::optional<std::string>& v) -> std::optional<std::string> {
        return v.value_or("?") + "b";
    });
    EXPECT_EQ(d.data("list").value_or(""), "ab");
    d.update("list", [](const std::optional<std::string>&) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_FALSE(d.contains("list"));
    EXPECT_EQ(d.updateInteger("n", [](std::int64_t v) { return v + 5; }), 5);
    // A throwing modifier leaves the value as it was.
    EXPECT_THROW(d.updateInteger("n", [](std::int64_t) -> std::int64_t { throw 1; }), int);
    EXPECT_EQ(d.integer("n"), 5);
    // A modifier that reads more suites than a thread keeps open: the
    // update's own connection stays open under it and the write lands.
    const auto other = [](int i) { return *Defaults::suite("other." + std::to_string(i)); };
    for (int i = 0; i < 12; ++i) other(i).setInteger("k", i);
    const auto sumOfOthers = [&](std::int64_t v) {
        for (int i = 0; i < 12; ++i) v += other(i).integer("k");
        return v;
    };
    EXPECT_EQ(d.updateInteger("n", sumOfOthers), 5 + 66);
    EXPECT_EQ(d.integer("n"), 5 + 66);
}

TEST(Defaults, AnUnopenableSuiteReadsThroughTheStandardDefaultsAndRefusesTheUsersWrites) {
    test::FreshStorage fresh;
    // A folder where the database file should be makes the suite unopenable.
    std::filesystem::create_directories(fresh.dataHome() / "plyx" / StorageKeys::kSuiteName / "defaults.sqlite");
    EXPECT_FALSE(Defaults::suite(StorageKeys::kSuiteName));
    ASSERT_TRUE(Defaults::standard().setInteger(StorageKeys::waterGoal, 12));
    auto standIn = Defaults::suiteOrStandard(StorageKeys::kSuiteName);
    EXPECT_EQ(SharedStorage::integer(StorageKeys::waterGoal), 12) << "reading falls back";

    // The other program reads the suite: a write that cannot reach it fails
    // and is kept nowhere else, so nothing reads as if it had landed.
    const std::pair<const char*, std::function<bool()>> writes[] = {
        {"setInteger", [&] { return standIn.setInteger(StorageKeys::waterGoal, 13); }},
        {"setBool", [&] { return standIn.setBool(StorageKeys::waterGoal, false); }},
        {"setDouble", [&] { return standIn.setDouble(StorageKeys::waterGoal, 1.5); }},
        {"setString", [&] { return standIn.setString(StorageKeys::waterGoal, "x"); }},
        {"setData", [&] { return standIn.setData(StorageKeys::waterGoal, "x"); }},
        {"remove", [&] { return standIn.remove(StorageKeys::waterGoal); }},
        {"copy", [&] { return standIn.copy(StorageKeys::waterGoal, "copied"); }},
        {"update", [&] { return standIn.update("record", [](auto) { return std::optional<std::string>("x"); }); }},
        {"updateInteger", [&] { return standIn.updateInteger("n", [](std::int64_t v) { return v + 1; }).has_value(); }},
        {"SharedStorage::setInteger", [] { return SharedStorage::setInteger(StorageKeys::waterGoal, 13); }},
        {"SharedStorage::write", [] { return SharedStorage::write(StorageKeys::focus, std::string("x")); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(write());
        EXPECT_EQ(Defaults::standard().integer(StorageKeys::waterGoal), 12);
        for (const char* key : {"copied", "record", "n", StorageKeys::focus})
            EXPECT_FALSE(Defaults::standard().contains(key)) << key;
    }
    // Caches and samples, which the next refresh writes again, are kept for
    // this program meanwhile.
    EXPECT_TRUE(SharedStorage::writeIfFree("plyx.cache", std::string("fresh")));
    EXPECT_EQ(SharedStorage::read<std::string>("plyx.cache"), "fresh");
}

TEST(Defaults, TwoProcessesIncrementingNeverLoseAWrite) {
    test::FreshStorage fresh;
    constexpr int kEach = 400;
    auto d = *Defaults::suite("shared.suite");
    d.setInteger("hammer.count", 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(STORE_HAMMER, STORE_HAMMER, "shared.suite", std::to_string(kEach).c_str(), nullptr);
        ::_exit(127);
    }
    // This process writes from a fresh thread, so its connection is its own.
    std::thread mine([&] {
        auto s = *Defaults::suite("shared.suite");
        for (int i = 0; i < kEach; ++i) {
            s.updateInteger("hammer.count", [](std::int64_t v) { return v + 1; });
            s.setInteger("hammer.mine", i);
        }
    });
    mine.join();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(d.integer("hammer.count"), 2 * kEach);
    EXPECT_EQ(d.integer("hammer.mine"), kEach - 1);
}

// Another program holding the write lock for a while (descheduled on a busy
// machine) delays a tap's read-modify-write; it must not drop it.
TEST(Defaults, AWriteBehindALockHeldForHalfASecondStillLands) {
    test::FreshStorage fresh;
    auto d = *Defaults::suite("slow.suite");
    d.setInteger("count", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(d.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Joined on every way out: making the writer's thread below can throw.
    std::jthread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::optional<std::int64_t> seen;
    std::thread([&] {
        auto s = *Defaults::suite("slow.suite");
        seen = s.updateInteger("count", [](std::int64_t v) { return v + 1; });
        EXPECT_TRUE(s.update("text", [](auto) { return std::optional<std::string>("kept"); }));
    }).join();
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(d.integer("count"), 2);
    EXPECT_EQ(d.data("text"), "kept");
}

// Caches and samples give up at once while another program writes the suite;
// the user's data waits for it, and every write says whether it landed.
TEST(Defaults, AValueWithoutWaitingGivesUpAtOnceWhileTheWaitingOneLands) {
    test::FreshStorage fresh;
    auto d = *Defaults::suite("held.suite");
    d.setInteger("count", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(d.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // While the lock is held (and it is released only after these return):
    // nothing written, each write says so, and reads still see the suite.
    auto cache = d.withoutWaiting();
    EXPECT_FALSE(cache.setData("sample", "x"));
    EXPECT_FALSE(cache.setInteger("count", 5));
    EXPECT_FALSE(cache.remove("count"));
    EXPECT_FALSE(cache.update("sample", [](auto) { return std::optional<std::string>("y"); }));
    EXPECT_EQ(cache.updateInteger("count", [](std::int64_t v) { return v + 1; }), std::nullopt);
    EXPECT_EQ(cache.integer("count"), 1);

    // Joined on every way out: making the writer's thread below can throw.
    std::jthread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::optional<std::int64_t> tapped;
    std::thread([&] { tapped = Defaults::suite("held.suite")->updateInteger("count", [](std::int64_t v) { return v + 1; }); })
        .join();
    holder.join();
    sqlite3_close(other);
    EXPECT_EQ(tapped, 2);
    EXPECT_EQ(d.integer("count"), 2);
    EXPECT_FALSE(d.contains("sample"));
    // Free again, the value that does not wait writes as any other.
    EXPECT_TRUE(cache.setData("sample", "x"));
    EXPECT_EQ(d.data("sample"), "x");
}

TEST(Defaults, ContainerFolderOrWhyItCannotBeMade) {
    test::FreshStorage fresh;
    const auto dir = SharedStorage::container();
    EXPECT_EQ(dir, fresh.dataHome() / "plyx" / StorageKeys::kSuiteName);
    EXPECT_TRUE(dir && std::filesystem::is_directory(*dir));
    // Something in the way of the container or of the data folder above it:
    // no folder at all (never a stand-in such as the temporary folder, which
    // every user shares), the reason naming the container, and what is in
    // the way left as it is.
    test::TempDir other;
    test::ScopedEnv env("XDG_DATA_HOME", other.path().string());
    const auto container = other.path() / "plyx" / "blocked";
    const auto nowhere = other.path() / "nowhere";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a file as the container", [&] { test::writeFile(container, "x"); }},
        {"a file as the data folder", [&] { test::writeFile(container.parent_path(), "x"); }},
        {"a dangling link as the container",
         [&] {
             std::filesystem::create_directories(container.parent_path());
             std::filesystem::create_symlink(nowhere, container);
         }},
    };
    for (const auto& [name, block] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(other.path() / "plyx");
        block();
        std::string why;
        EXPECT_EQ(store::appGroupContainer("blocked", &why), std::nullopt);
        EXPECT_EQ(why, "cannot make " + container.string() + ": " + std::strerror(ENOTDIR));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(nowhere)));
    }
}

TEST(Defaults, OneValueUsedFromEightThreadsAtOnce) {
    test::FreshStorage fresh;
    // One value, made on this thread and used by all: each thread must work
    // through a connection of its own, or the statements of one thread reset
    // another's mid-step.
    auto d = *Defaults::suite("threads.suite");
    constexpr int kThreads = 8, kEach = 150;
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::jthread> threads; // joined too when making one of them throws
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&d, &wrong, t] {
            const std::string mine = "thread." + std::to_string(t);
            const auto copy = d; // a copy made on the worker behaves the same
            for (int i = 0; i < kEach; ++i) {
                const std::string value = mine + ":" + std::to_string(i) + std::string(200, 'x');
                d.setData(mine, value);
                if (copy.data(mine) != value) ++wrong[t];
                d.updateInteger("count", [](std::int64_t v) { return v + 1; });
                if (copy.integer("count") < 1) ++wrong[t];
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
    EXPECT_EQ(d.integer("count"), kThreads * kEach);
    EXPECT_EQ(d.data("thread.7").value_or("").substr(0, 12), "thread.7:149");
}

// Writes a database of someone else's making with the sqlite3 library.
void makeDatabase(const std::filesystem::path& file, const char* sql) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(Defaults, AFileItRefusesStaysByteForByteAsItWas) {
    test::FreshStorage fresh;
    const struct {
        const char* what;
        const char* sql; // nothing: a file that is not a database
    } cases[] = {
        {"kv of another layout", "CREATE TABLE kv (name TEXT, data BLOB); INSERT INTO kv VALUES ('a', x'01')"},
        {"another program's tables", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"},
        {"not a database", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("refused.") + std::to_string(&c - cases);
        const auto file = fresh.dataHome() / "plyx" / name / "defaults.sqlite";
        if (c.sql) makeDatabase(file, c.sql);
        else test::writeFile(file, std::string(4096, 'z'));
        const std::string before = test::readFile(file);

        EXPECT_FALSE(Defaults::suite(name));
        EXPECT_EQ(test::readFile(file), before);
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
    // An empty file is one being made: it becomes a suite.
    const auto empty = fresh.dataHome() / "plyx" / "empty" / "defaults.sqlite";
    test::writeFile(empty, "");
    auto made = Defaults::suite("empty");
    ASSERT_TRUE(made);
    made->setInteger("k", 3);
    EXPECT_EQ(Defaults::suite("empty")->integer("k"), 3);
}

// The key-value pairs of the file at `file`, read as another program would.
std::map<std::string, std::int64_t> integersIn(const std::filesystem::path& file) {
    std::map<std::string, std::int64_t> found;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            found[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return found;
}

// A backup of a suite file, as a backup tool keeps it: a WAL-mode database
// holding 'restored' = 1.
std::filesystem::path makeBackup(const test::FreshStorage& fresh) {
    const auto backup = fresh.dataHome() / "backup" / "defaults.sqlite";
    makeDatabase(backup, "PRAGMA journal_mode=WAL;"
                         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO kv VALUES ('restored', 1)");
    return backup;
}

// The backup copied beside `file` and renamed over it, as a restore does.
void restoreOver(const std::filesystem::path& file, const std::filesystem::path& backup) {
    std::filesystem::copy_file(backup, file.string() + ".restoring");
    std::filesystem::rename(file.string() + ".restoring", file);
}

// `file` deleted and the backup put back in its place, as a new file. The
// program using the suite makes a fresh one at the path as soon as it finds
// it gone, so the path may be taken again before the backup is in: that
// file is deleted too. The backup is copied beside the path first and linked
// in whole, so the program never opens it half written.
void deleteAndPutBack(const std::filesystem::path& file, const std::filesystem::path& backup) {
    namespace fs = std::filesystem;
    const fs::path whole = file.string() + ".restoring";
    fs::copy_file(backup, whole);
    std::error_code taken;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::remove(file);
        fs::create_hard_link(whole, file, taken);
        if (taken != std::errc::file_exists) break;
    }
    if (taken) throw fs::filesystem_error("cannot put the backup back", whole, file, taken);
    fs::remove(whole);
}

// Another program replaces the suite file under a program that keeps
// tapping: a backup renamed over it, or the file deleted and copied back.
// Every tap made after that and reported done is in the file the path names,
// from whichever thread, by a plain write or a read-modify-write.
TEST(Defaults, TapsAfterTheFileIsReplacedLandInTheFileThePathNames) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*replace)(const fs::path& file, const fs::path& backup);
        bool restored; // whether the backup is the file afterwards
    } ways[] = {
        {"renamed over", restoreOver, true},
        {"deleted and made again", deleteAndPutBack, true},
        {"deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        test::FreshStorage fresh;
        const auto backup = makeBackup(fresh);
        auto suite = *Defaults::suite("tapped");
        ASSERT_TRUE(suite.setInteger("before", 1)); // this thread has it open too

        constexpr int kMost = 200000;
        std::vector<std::atomic<bool>> done(kMost);
        std::atomic<int> next{0};
        // Joined on every way out, so a failure here ends the test, not the run.
        std::vector<std::jthread> tappers;
        for (int t = 0; t < 2; ++t)
            tappers.emplace_back([&, t](std::stop_token stop) {
                for (int i = next++; i < kMost && !stop.stop_requested(); i = next++) {
                    const std::string key = "tap." + std::to_string(i);
                    done[i] = t == 0 ? suite.setInteger(key, i)
                                     : suite.updateInteger(key, [i](std::int64_t) { return i; }).has_value();
                }
            });
        const auto waitForTaps = [&](int count) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (next < count && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        waitForTaps(50);
        way.replace(suite.path(), backup);
        const int after = next; // taps from here on began once the file was replaced
        waitForTaps(after + 200);
        for (auto& t : tappers) t.request_stop();
        for (auto& t : tappers) t.join();

        const auto inFile = integersIn(suite.path());
        int landed = 0, lost = 0;
        for (int i = after; i < std::min<int>(next, kMost); ++i) {
            if (!done[i]) continue;
            const auto it = inFile.find("tap." + std::to_string(i));
            (it != inFile.end() && it->second == i ? landed : lost)++;
        }
        EXPECT_EQ(lost, 0) << landed << " landed";
        EXPECT_GE(landed, 100);
        EXPECT_EQ(inFile.count("restored"), way.restored ? 1u : 0u);
        // This thread's connection, opened before, follows the file as well:
        // its reads soon after (they check the file now and then), its
        // writes at once.
        if (way.restored) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (suite.integer("restored") != 1 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(suite.integer("restored"), 1) << "reads never followed the file";
        }
        EXPECT_TRUE(suite.setInteger("after", 2));
        EXPECT_EQ(integersIn(suite.path()).count("after"), 1u);
    }
}

// The same with the taps made by another program, while this one has the old
// file open too: both let go of it, and neither takes the other's new log
// for the old one.
TEST(Defaults, AnotherProgramsTapsAfterTheFileIsReplacedLandInTheNewFile) {
    test::FreshStorage fresh;
    const auto backup = makeBackup(fresh);
    auto suite = *Defaults::suite("tapped");
    ASSERT_TRUE(suite.setInteger("hammer.count", 0));
    constexpr int kTaps = 4000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(STORE_HAMMER, STORE_HAMMER, "tapped", std::to_string(kTaps).c_str(), nullptr);
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (suite.integer("hammer.count") < 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    restoreOver(suite.path(), backup);
    ASSERT_TRUE(suite.setInteger("mine", 7)); // this program writes into the new file too

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto inFile = integersIn(suite.path());
    EXPECT_EQ(inFile.count("restored"), 1u);
    EXPECT_EQ(inFile.count("mine"), 1u);
    const auto last = inFile.find("hammer.other." + std::to_string(child));
    ASSERT_NE(last, inFile.end()) << "the other program's taps are not in the file";
    EXPECT_EQ(last->second, kTaps - 1);
    EXPECT_LT(inFile.at("hammer.count"), kTaps) << "counted on in the new file, not the old one";
}

TEST(Defaults, ASuiteHeldByAnotherProgramIsUsedAgainOnceItIsLetGo) {
    test::FreshStorage fresh;
    // Made by us on a thread that has ended (and closed it), then held by
    // someone else while this process first opens it.
    std::thread([] { Defaults::suite("held")->setInteger("k", 1); }).join();
    {
        test::SuiteLock lock(fresh.dataHome() / "plyx" / "held" / "defaults.sqlite");
        EXPECT_FALSE(Defaults::suite("held"));
        EXPECT_EQ(Defaults::suiteOrStandard("held").path(), Defaults::standard().path());
        EXPECT_FALSE(Defaults::suiteOrStandard("held").setInteger("k", 2)) << "refused while held";
        std::thread([] { EXPECT_FALSE(Defaults::suite("held")); }).join();
    }
    // Let go: a few seconds later this thread and a new one both use the
    // file again, and a write lands where the other program reads it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Defaults::suite("held") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto again = Defaults::suiteOrStandard("held");
    ASSERT_NE(again.path(), Defaults::standard().path()) << "never used again";
    EXPECT_EQ(again.integer("k"), 1);
    EXPECT_TRUE(again.setInteger("k", 3));
    std::thread([] { EXPECT_EQ(Defaults::suite("held")->integer("k"), 3); }).join();
}

TEST(Defaults, WithoutHomeTheDataRootIsInTheAccountsHome) {
    test::ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_TRUE(pw && pw->pw_dir);
    const std::filesystem::path account = pw->pw_dir;
    for (const std::optional<std::string>& home : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>("relative/home")}) {
        test::ScopedEnv env("HOME", home);
        EXPECT_EQ(store::dataRoot(), account / ".local" / "share" / "plyx") << home.value_or("(unset)");
    }
    test::ScopedEnv env("HOME", "/home/someone");
    EXPECT_EQ(store::dataRoot(), std::filesystem::path("/home/someone/.local/share/plyx"));
    test::ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(store::dataRoot(), std::filesystem::path("/data/plyx"));
}

TEST(Defaults, FoldersItMakesAreTheOwnersAlone) {
    test::TempDir dir;
    test::ScopedEnv env("XDG_DATA_HOME", (dir.path() / "new" / "data").string());
    const ::mode_t oldMask = ::umask(0); // even where the user's mask would share them
    Defaults::suite("private.suite")->setInteger("k", 1);
    const auto container = store::appGroupContainer("group.id").value();
    ::umask(oldMask);
    for (const auto& p : {dir.path() / "new", dir.path() / "new" / "data", dir.path() / "new" / "data" / "plyx",
                          dir.path() / "new" / "data" / "plyx" / "private.suite", container}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
}

} // namespace
} // namespace plyx
