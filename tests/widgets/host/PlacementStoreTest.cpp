// The placements file: what is written reads back, and a file that does not
// read is set aside whole, never overwritten.
#include "platform/base/FileLock.h"
#include "tests/support/TestSupport.h"
#include "widgets/host/PlacementStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <utility>

using namespace plyx;
using host::Placement;
using host::PlacementStore;

namespace {

std::vector<std::filesystem::path> setAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("placements.json.unreadable-", 0) == 0) out.push_back(e.path());
    return out;
}

} // namespace

TEST(PlacementStore, WritesAndReadsBackEveryMemberInOrder) {
    test::TempDir dir;
    const PlacementStore store(dir.path() / "plyx" / "placements.json");
    EXPECT_TRUE(store.load().empty()) << "no file yet";
    std::vector<Placement> placed = {
        {"A", "plyx.system.storage", -20, 30, "HDMI-1", {{"surface", "glass"}}},
        {"B", "plyx.clock.world", 0, 0, "", plyx::coding::Json::object()},
    };
    ASSERT_EQ(store.save(placed), std::nullopt);
    const auto back = store.load();
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].id, placed[i].id);
        EXPECT_EQ(back[i].kind, placed[i].kind);
        EXPECT_EQ(back[i].x, placed[i].x);
        EXPECT_EQ(back[i].y, placed[i].y);
        EXPECT_EQ(back[i].screen, placed[i].screen);
        EXPECT_EQ(back[i].configuration, placed[i].configuration);
    }
    EXPECT_EQ(store.defaultFile(), std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "plyx" / "placements.json");
}

TEST(PlacementStore, AFileThatDoesNotReadIsSetAsideAndTheListStartsEmpty) {
    const std::string bad[] = {
        "{not json",
        // Deep enough to exhaust the stack of anything that walks it.
        R"({"placements":[{"id":"A","kind":"k","x":1,"y":2,"configuration":{"a":)" + std::string(60000, '[') +
            std::string(60000, ']') + "}}]}",
        "[]",
        R"({"placements":{}})",
        R"({"placements":[{"id":"A","kind":"k","x":1}]})",          // no y
        R"({"placements":[{"id":"A","kind":"k","x":1.5,"y":2}]})",  // not whole
        R"({"placements":[{"id":"A","kind":"k","x":1,"y":2,"configuration":[]}]})",
        R"({"placements":[{"id":"A","kind":"k","x":1,"y":2},7]})",  // one bad element spoils all
    };
    for (const auto& content : bad) {
        SCOPED_TRACE(content.substr(0, 100));
        test::TempDir dir;
        const auto file = dir.path() / "placements.json";
        test::writeFile(file, content);
        const PlacementStore store(file);
        EXPECT_TRUE(store.load().empty());
        EXPECT_FALSE(std::filesystem::exists(file));
        const auto aside = setAside(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::readFile(aside[0]), content) << "kept whole";
        // The next save starts a new file and leaves the old one aside.
        // A placement without a configuration object still writes a file that reads.
        ASSERT_EQ(store.save({{"B", "plyx.system.storage", 0, 0, "", {}}}), std::nullopt);
        EXPECT_EQ(store.load().size(), 1u);
        EXPECT_EQ(test::readFile(aside[0]), content);
        // A second bad file in the same folder does not take the first one's place.
        test::writeFile(file, content);
        EXPECT_TRUE(store.load().empty());
        EXPECT_EQ(setAside(dir.path()).size(), 2u);
    }
}

TEST(PlacementStore, PositionsPastTheLimitAndSharedIdsAreRepairedAtLoad) {
    test::TempDir dir;
    const auto file = dir.path() / "placements.json";
    // As a hand edit or an old copy leaves it: x past what an int holds,
    // y past what an unsigned 64-bit one does not, and one id twice.
    test::writeFile(file, R"({"placements":[
        {"id":"A","kind":"plyx.system.storage","x":99999999999,"y":-99999999999},
        {"id":"A","kind":"plyx.system.monitor","x":18446744073709551615,"y":40},
        {"id":"B","kind":"plyx.clock.world","x":-20,"y":16384}]})");
    const PlacementStore store(file);
    const auto placed = store.load();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(std::pair(placed[0].x, placed[0].y), std::pair(host::kCoordinateLimit, -host::kCoordinateLimit));
    EXPECT_EQ(std::pair(placed[1].x, placed[1].y), std::pair(host::kCoordinateLimit, 40));
    EXPECT_EQ(std::pair(placed[2].x, placed[2].y), std::pair(-20, 16384));
    EXPECT_EQ(placed[0].id, "A") << "the first keeps its id";
    EXPECT_NE(placed[1].id, "A");
    EXPECT_EQ(placed[1].id.size(), 36u);
    EXPECT_EQ(placed[2].id, "B");
    // The repair is written back, so the next reader (a removal) sees the same ids.
    const auto again = store.load();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].id, placed[1].id);
}

// A change its caller refuses (an unknown id to remove) leaves the file as it was.
TEST(PlacementStore, AChangeRefusedByItsCallerWritesNothing) {
    test::TempDir dir;
    const PlacementStore store(dir.path() / "placements.json");
    ASSERT_EQ(store.update([](std::vector<Placement>& list) -> std::optional<std::string> {
        list.push_back({"A", "plyx.system.storage", 0, 0, "", plyx::coding::Json::object()});
        return std::nullopt;
    }), std::nullopt);
    const auto refused = store.update([](std::vector<Placement>& list) -> std::optional<std::string> {
        list.clear();
        return "no";
    });
    EXPECT_EQ(refused, "no");
    EXPECT_EQ(store.load().size(), 1u);
}

// Another program holds the lock past the wait: a reading or a change
// gives up, and the change is never run. A lock that cannot be had at all
// (its file cannot be opened) keeps no one from reading.
TEST(PlacementStore, AReadingOrChangeGivesUpOnAnotherHoldersLockAndTouchesNothing) {
    test::TempDir dir;
    const auto file = dir.path() / "placements.json";
    const PlacementStore store(file);
    ASSERT_FALSE(store.save({{"A", "plyx.system.storage", 0, 0, "", plyx::coding::Json::object()}}));
    const std::string before = test::readFile(file);
    {
        const auto held = FileLock::acquire(file, std::chrono::milliseconds(0));
        ASSERT_TRUE(held);
        const auto reading = store.loadWithin(std::chrono::milliseconds(0));
        EXPECT_FALSE(reading.placements);
        EXPECT_TRUE(reading.held);
        EXPECT_EQ(reading.problem, file.string() + " is held by another program");
        bool ran = false;
        const auto refused = store.update(
            [&](std::vector<Placement>&) -> std::optional<std::string> {
                ran = true;
                return std::nullopt;
            },
            std::chrono::milliseconds(0));
        EXPECT_EQ(refused, file.string() + " is held by another program");
        EXPECT_FALSE(ran);
        EXPECT_EQ(test::readFile(file), before);
    }
    auto read = store.loadWithin(std::chrono::milliseconds(0));
    ASSERT_TRUE(read.placements) << read.problem;
    EXPECT_EQ(read.placements->at(0).id, "A");

    // A folder where the lock file goes: it cannot be opened as one.
    std::filesystem::remove(FileLock::lockFileFor(file));
    std::filesystem::create_directory(FileLock::lockFileFor(file));
    read = store.loadWithin(std::chrono::milliseconds(0));
    ASSERT_TRUE(read.placements) << read.problem;
    EXPECT_EQ(read.placements->size(), 1u);
}

TEST(PlacementStore, AWriteTheDiskRefusesNamesTheFileAndTheReasonAndKeepsTheOldFileByteForByte) {
    test::TempDir dir;
    const auto file = dir.path() / "plyx" / "placements.json";
    const PlacementStore store(file);
    ASSERT_EQ(store.save({{"A", "plyx.system.storage", 5, 5, "", {{"surface", "glass"}}}}), std::nullopt);
    const std::string before = test::readFile(file);
    const Placement added{"B", "plyx.clock.world", 40, 60, "", plyx::coding::Json::object()};
    const std::pair<const char*, std::function<std::optional<std::string>()>> changes[] = {
        {"save", [&] { return store.save({added}); }},
        {"update", [&] {
             return store.update([&](std::vector<Placement>& list) -> std::optional<std::string> {
                 list.push_back(added);
                 return std::nullopt;
             });
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        std::optional<std::string> problem;
        {
            test::ScopedFileSizeLimit full(16);
            problem = change();
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(file.string()), std::string::npos) << *problem;
        EXPECT_NE(problem->find(std::strerror(EFBIG)), std::string::npos) << *problem;
        EXPECT_EQ(test::readFile(file), before);
        ASSERT_EQ(store.load().size(), 1u);
        EXPECT_EQ(store.load()[0].id, "A");
        // No half-written copy is left beside it: only the file and its lock.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"placements.json", "placements.json.lock"}));
    }
}

// Whatever stands at the file's name that is not a small regular file is a
// file that does not read: read without waiting, and set aside unread.
TEST(PlacementStore, WhatIsNoSmallRegularFileDoesNotReadAndIsSetAsideWhole) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a link to an endless device",
         [](const auto& f) { std::filesystem::create_symlink(test::makeEndlessDevice(f.parent_path()), f); }},
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const auto& f) { std::filesystem::create_directories(f); }},
        // Sparse: it takes no room, but says it is larger than any list.
        {"a file past the bound", [](const auto& f) {
             test::writeFile(f, "{\"placements\":[]}");
             std::filesystem::resize_file(f, (std::uintmax_t(16) << 20) + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "placements.json";
        c.make(file);
        const PlacementStore store(file);
        const auto left = store.loadWithin(std::chrono::milliseconds(0), PlacementStore::IfUnreadable::leave);
        EXPECT_FALSE(left.placements) << "not taken for an empty list";
        EXPECT_NE(left.problem.find(file.string() + ": "), std::string::npos) << left.problem;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file))) << "left where it is";
        EXPECT_TRUE(store.load().empty());
        ASSERT_EQ(setAside(dir.path()).size(), 1u) << "set aside as it was";
        EXPECT_EQ(std::filesystem::symlink_status(setAside(dir.path())[0]).type() ==
                      std::filesystem::file_type::symlink,
                  std::string(c.name) == "a link to an endless device");
        EXPECT_EQ(store.save({{"B", "plyx.system.storage", 0, 0, "", {}}}), std::nullopt);
        EXPECT_EQ(store.load().size(), 1u);
    }
}

// A folder that stops reading (here a file in its place, which stops root
// as well as anyone) is not a folder without placements: the reading says
// so and changes nothing.
TEST(PlacementStore, AFolderThatStopsReadingGivesNoListAtAll) {
    test::TempDir dir;
    const auto folder = dir.path() / "plyx";
    const PlacementStore store(folder / "placements.json");
    ASSERT_EQ(store.save({{"A", "plyx.system.storage", 0, 0, "", {}}}), std::nullopt);
    std::filesystem::rename(folder, dir.path() / "away");
    test::writeFile(folder, "not a folder");
    const auto r = store.loadWithin(std::chrono::milliseconds(0), PlacementStore::IfUnreadable::leave);
    EXPECT_FALSE(r.placements);
    EXPECT_NE(r.problem.find(std::strerror(ENOTDIR)), std::string::npos) << r.problem;
    EXPECT_EQ(test::readFile(folder), "not a folder");
}

// A damaged file that could not be set aside blocks changes only while it
// stays so: once mended, the next change lands, with no new store. (As root
// a read-only folder does not stop a rename; a path that leaves no room for
// the longer name does, for anyone.)
TEST(PlacementStore, AChangeBlockedByAFileThatCouldNotBeSetAsideLandsOnceItIsMended) {
    test::TempDir dir;
    // The file's path is a few bytes under the system's limit: the file, its
    // lock and its temporary copy fit, the name it would be set aside under
    // does not.
    auto folder = dir.path();
    const std::size_t length = 4075 - std::string("/placements.json").size();
    while (folder.string().size() < length) {
        const std::size_t room = length - folder.string().size() - 1;
        folder /= std::string(std::min<std::size_t>(room, 200), 'd');
    }
    std::filesystem::create_directories(folder);
    const auto file = folder / "placements.json";
    ASSERT_EQ(file.string().size(), 4075u);
    test::writeFile(file, "{\"placements\": [");
    const PlacementStore store(file);
    const auto add = [](const char* id) {
        return [id](std::vector<Placement>& list) -> std::optional<std::string> {
            list.push_back({id, "plyx.system.storage", 0, 0, "", {}});
            return std::nullopt;
        };
    };
    const auto refused = store.update(add("A"));
    ASSERT_TRUE(refused) << "the damaged file could not be set aside and is not overwritten";
    EXPECT_EQ(test::readFile(file), "{\"placements\": [");

    test::writeFile(file, "{\"placements\": []}");
    EXPECT_EQ(store.update(add("B")), std::nullopt);
    const auto saved = store.load();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, "B");
}

// No write makes a file its own reading would refuse: a list is laid out as
// people read it while that fits the bound, on one line when only that
// fits, and refused, the file byte for byte, when neither does.
TEST(PlacementStore, AListIsWrittenOnlyAsLongAsAReadingTakes) {
    const std::vector<Placement> two = {
        {"A", "plyx.system.storage", -20, 30, "HDMI-1", {{"surface", "glass"}, {"n", {{"e", plyx::coding::Json::object()}}}}},
        {"B\"", "plyx.clock.world", 0, 0, "", {}},
    };
    const std::string pretty = R"({
  "placements": [
    {
      "id": "A",
      "kind": "plyx.system.storage",
      "x": -20,
      "y": 30,
      "screen": "HDMI-1",
      "configuration": {
        "surface": "glass",
        "n": {
          "e": {}
        }
      }
    },
    {
      "id": "B\"",
      "kind": "plyx.clock.world",
      "x": 0,
      "y": 0,
      "configuration": {}
    }
  ]
}
)";
    const std::string compact =
        R"({"placements":[{"id":"A","kind":"plyx.system.storage","x":-20,"y":30,"screen":"HDMI-1",)"
        R"("configuration":{"surface":"glass","n":{"e":{}}}},)"
        R"({"id":"B\"","kind":"plyx.clock.world","x":0,"y":0,"configuration":{}}]})"
        "\n";
    const std::string old = "{\"placements\": []}";
    struct Case {
        const char* name;
        std::size_t limit;
        std::optional<std::string> written; // none: refused
    };
    const Case cases[] = {
        {"laid out at the bound", pretty.size(), pretty},
        {"on one line just under it", pretty.size() - 1, compact},
        {"on one line at the bound", compact.size(), compact},
        {"refused just under that", compact.size() - 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "placements.json";
        const PlacementStore store(file, c.limit);
        const std::pair<const char*, std::function<std::optional<std::string>()>> writes[] = {
            {"save", [&] { return store.save(two); }},
            {"update", [&] {
                 return store.update([&](std::vector<Placement>& list) -> std::optional<std::string> {
                     list = two;
                     return std::nullopt;
                 });
             }},
        };
        for (const auto& [how, write] : writes) {
            SCOPED_TRACE(how);
            test::writeFile(file, old);
            const auto problem = write();
            if (!c.written) {
                ASSERT_TRUE(problem);
                EXPECT_EQ(*problem, "cannot write " + file.string() + ": 2 placements take more than the " +
                                        std::to_string(c.limit) + " bytes a reading takes");
                EXPECT_EQ(test::readFile(file), old);
                EXPECT_TRUE(setAside(dir.path()).empty());
                continue;
            }
            ASSERT_EQ(problem, std::nullopt);
            EXPECT_EQ(test::readFile(file), *c.written);
            const auto back = store.load();
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[0].configuration, two[0].configuration);
            EXPECT_EQ(back[1].id, "B\"");
        }
    }
}

// What a caller shows stands in for the file only while the file is byte for
// byte as this store left it: one rewritten in place at the same length, in
// the same tick of the clock, is read again, and the change goes onto it.
TEST(PlacementStore, AChangeGoesOntoTheFileAsAnotherProgramLeftIt) {
    test::TempDir dir;
    const auto file = dir.path() / "placements.json";
    const PlacementStore store(file);
    ASSERT_EQ(store.save({{"A", "plyx.system.storage", 40, 40, "", {}}}), std::nullopt);
    const auto shown = store.load();
    std::string text = test::readFile(file);
    text.replace(text.find("\"x\": 40"), 7, "\"x\": 47");
    test::writeFile(file, text);
    std::optional<std::vector<Placement>> now;
    ASSERT_EQ(store.update(
                  [](std::vector<Placement>& list) -> std::optional<std::string> {
                      list.push_back({"B", "plyx.system.storage", 0, 0, "", {}});
                      return std::nullopt;
                  },
                  std::chrono::milliseconds(0), &shown, &now),
              std::nullopt);
    ASSERT_TRUE(now);
    ASSERT_EQ(now->size(), 2u);
    EXPECT_EQ(now->at(0).x, 47);
    EXPECT_EQ(store.load().at(0).x, 47);
}
