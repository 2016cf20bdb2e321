// The notes as the application edits them: every change lands in the file in
// list order, and a file that does not read is never lost to a save.
#include "shared/stores/NotesStore.h"

#include "shared/models/NoteItem.h"
#include "shared/stores/NotesFile.h"
#include "shared/storage/SharedStorage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plyx {
namespace {

std::vector<std::string> texts(const std::vector<NoteItem>& notes) {
    std::vector<std::string> out;
    for (const auto& n : notes) out.push_back(n.text);
    return out;
}

class NotesStoreTest : public ::testing::Test {
protected:
    test::FreshStorage storage;
    test::FakeClock clock{Date{820'000'000.5}};
    int announced = 0;

    void watch(NotesStore& s) {
        QObject::connect(&s, &NotesStore::notesChanged, [this] { ++announced; });
    }
};

TEST_F(NotesStoreTest, AddingPutsTheNewestFirstInListAndFile) {
    NotesStore store;
    watch(store);
    EXPECT_TRUE(store.notes().empty());
    store.add("a");
    clock.advance(60);
    store.add("b");
    EXPECT_EQ(texts(store.notes()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(store.notes()[0].edited, Date{820'000'060.5});
    EXPECT_FALSE(store.notes()[0].pinned);
    EXPECT_NE(store.notes()[0].id, store.notes()[1].id);
    EXPECT_EQ(NotesFile::read(NotesStore::fileURL().value()), store.notes());
    EXPECT_EQ(announced, 2);

    // A new store reads the same list back, in stored order.
    NotesStore again;
    EXPECT_EQ(again.notes(), store.notes());
}

TEST_F(NotesStoreTest, DeletingAndPinning) {
    NotesStore store;
    store.add("a");
    store.add("b");
    const NoteItem a = store.notes()[1];
    const NoteItem stranger{Uuid::random(), "elsewhere", Date{1}, false};

    // Deleting a note that is not there still rewrites the file.
    test::writeFile(NotesStore::fileURL().value(), "[]");
    store.remove(stranger);
    EXPECT_EQ(texts(store.notes()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(NotesFile::read(NotesStore::fileURL().value()), store.notes());

    // Pinning one that is not there changes and writes nothing.
    test::writeFile(NotesStore::fileURL().value(), "[]");
    watch(store);
    store.togglePin(stranger);
    EXPECT_EQ(test::readFile(NotesStore::fileURL().value()), "[]");
    EXPECT_EQ(announced, 0);

    // Pinning flips the flag in place, twice restores it; the date stays.
    store.togglePin(a);
    EXPECT_TRUE(store.notes()[1].pinned);
    EXPECT_EQ(store.notes()[1].edited, a.edited);
    EXPECT_EQ(NotesFile::read(NotesStore::fileURL().value()), store.notes());
    store.togglePin(a);
    EXPECT_EQ(store.notes()[1], a);

    store.remove(a);
    EXPECT_EQ(texts(store.notes()), (std::vector<std::string>{"b"}));
    EXPECT_EQ(texts(NotesFile::read(NotesStore::fileURL().value())), (std::vector<std::string>{"b"}));

    // Setting the list announces it but does not save.
    store.setNotes({});
    EXPECT_TRUE(store.notes().empty());
    EXPECT_EQ(texts(NotesFile::read(NotesStore::fileURL().value())), (std::vector<std::string>{"b"}));
}

TEST_F(NotesStoreTest, AnUnreadableFileIsMovedAsideBeforeTheFirstSave) {
    const auto file = NotesStore::fileURL().value();
    const auto aside = file.string() + ".unreadable";
    const std::string broken = R"([{"id":"00000000-0000-4000-8000-00000000000A","text":"keep me","edited":1}])";
    test::writeFile(aside, "an older one");
    test::writeFile(file, broken);

    NotesStore store;
    EXPECT_TRUE(store.notes().empty());
    EXPECT_EQ(test::readFile(file), broken);  // loading leaves it alone
    store.add("new");
    EXPECT_EQ(texts(NotesFile::read(file)), (std::vector<std::string>{"new"}));
    // The earlier kept copy is not replaced: this one takes the next name.
    EXPECT_EQ(test::readFile(aside), "an older one");
    EXPECT_EQ(test::readFile(aside + ".1"), broken);

    // Later saves write over the now readable list only.
    store.add("newer");
    EXPECT_EQ(test::readFile(aside + ".1"), broken);
    EXPECT_FALSE(std::filesystem::exists(aside + ".2"));
    EXPECT_EQ(texts(NotesFile::read(file)), (std::vector<std::string>{"newer", "new"}));
}

// A user who keeps the notes elsewhere and links them in keeps the link when
// the linked file is damaged: its contents are kept aside beside it and the
// link's target gets the new list.
TEST_F(NotesStoreTest, ADamagedLinkedFileIsKeptAsideAndTheLinkStays) {
    const auto file = NotesStore::fileURL().value();
    const auto synced = storage.dataHome() / "Synced";
    const auto target = synced / "my-notes.json";
    test::writeFile(target, "{damaged");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(target, file);

    NotesStore store;
    ASSERT_TRUE(store.add("new"));
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(file)));
    EXPECT_EQ(std::filesystem::read_symlink(file), target);
    EXPECT_EQ(texts(NotesFile::read(target)), (std::vector<std::string>{"new"}));
    EXPECT_EQ(test::readFile(target.string() + NotesStore::kUnreadableSuffix), "{damaged");
    EXPECT_FALSE(std::filesystem::exists(file.string() + NotesStore::kUnreadableSuffix));
}

// A full disk during the first save over a damaged file: the save fails and
// leaves the file where and as it was, which is what the log says; the next
// save with room keeps it aside as usual.
TEST_F(NotesStoreTest, AFailedSaveOverADamagedFileLeavesItInPlace) {
    const auto file = NotesStore::fileURL().value();
    const std::string damaged = "[" + std::string(4000, ' ') + "{damaged";
    test::writeFile(file, damaged);
    NotesStore store;
    {
        test::LogCapture log;
        test::ScopedFileSizeLimit full(16);
        EXPECT_FALSE(store.add(std::string(100, 'x')));
        EXPECT_NE(log.text().find("stays as it was"), std::string::npos) << log.text();
    }
    EXPECT_TRUE(store.notes().empty());
    EXPECT_EQ(test::readFile(file), damaged);
    EXPECT_FALSE(std::filesystem::exists(file.string() + NotesStore::kUnreadableSuffix));

    ASSERT_TRUE(store.add("room again"));
    EXPECT_EQ(test::readFile(file.string() + NotesStore::kUnreadableSuffix), damaged);
    EXPECT_EQ(texts(NotesFile::read(file)), (std::vector<std::string>{"room again"}));
}

// The notes folder is the user's and may be made unreadable (mode 000): an
// add then fails and says why, nothing is thrown, and once the folder reads
// again the same store saves. Root reads any folder whatever its mode, so
// the store runs as an ordinary user (nobody) in a child process; the exit
// status tells what went wrong.
TEST_F(NotesStoreTest, AnAddInAFolderThatCannotBeReadFailsAndTheStoreGoesOn) {
    const auto folder = NotesStore::fileURL().value().parent_path();
    const auto plyx = folder.parent_path();
    ASSERT_EQ(plyx.parent_path(), storage.dataHome());
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        ASSERT_EQ(::chmod(storage.dataHome().c_str(), 0755), 0);
        ASSERT_EQ(::chown(plyx.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0), 0);
    enum Outcome { fine, threw, noUser, addSaved, listChanged, noReason, notMended, mendedNotSaved };
    const char* const said[] = {"",
                                "the store threw",
                                "could not become an ordinary user",
                                "the add was reported saved",
                                "the list changed",
                                "the log gave no reason",
                                "the folder could not be made readable again",
                                "the add after the folder was mended was not saved"};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Whatever happens, the child ends here: it must not go on to run
        // the rest of the suite.
        try {
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(noUser);
            NotesStore store;
            {
                test::LogCapture log;
                if (store.add("lost")) ::_exit(addSaved);
                if (!store.notes().empty()) ::_exit(listChanged);
                if (!log.contains(folder.string()) || !log.contains(std::strerror(EACCES))) ::_exit(noReason);
            }
            if (::chmod(folder.c_str(), 0700) != 0) ::_exit(notMended);
            if (!store.add("kept") || texts(store.notes()) != std::vector<std::string>{"kept"})
                ::_exit(mendedNotSaved);
            ::_exit(fine);
        } catch (...) {
            ::_exit(threw);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status)) << "the store ended with signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code >= 0 && code < int(std::size(said))) << code;
    EXPECT_EQ(code, fine) << said[code];
    EXPECT_EQ(texts(NotesFile::read(NotesStore::fileURL().value())), (std::vector<std::string>{"kept"}));
}

// A device, a FIFO or a folder where notes.json is (or where its link leads)
// is not the user's notes file and not ours to move or replace: the add fails
// saying why, and it is left as it was (the same inode, of the same type),
// with nothing kept aside.
TEST_F(NotesStoreTest, ANotesFileThatIsNotARegularFileIsLeftAndTheAddFails) {
    const auto file = NotesStore::fileURL().value();
    test::TempDir scratch;
    const auto special = test::makeSpecialFiles(scratch.path());
    for (const auto& kind : special.kinds) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (linked ? " through a link" : ""));
            std::filesystem::remove(file);
            // Directly: the thing itself is renamed to the notes file's name.
            const auto thing = linked ? kind.path : file;
            if (linked) std::filesystem::create_symlink(kind.path, file);
            else std::filesystem::rename(kind.path, file);
            const auto before = test::nodeIdentity(thing);
            ASSERT_TRUE(before);
            NotesStore store;
            {
                test::LogCapture log;
                EXPECT_FALSE(store.add("new"));
                EXPECT_TRUE(log.contains(thing.string() + " " + kind.says)) << log.text();
            }
            EXPECT_TRUE(store.notes().empty());
            EXPECT_EQ(test::nodeIdentity(thing), before);
            EXPECT_FALSE(std::filesystem::exists(
                std::filesystem::symlink_status(thing.string() + NotesStore::kUnreadableSuffix)));
            if (!linked) std::filesystem::rename(file, kind.path);
        }
    }
    if (!special.device) GTEST_SKIP() << "mknod is refused here: the device node was not tried";
}

// A file where the data folder goes: the notes have no folder. An add fails
// saying why and the note is not shown as kept, and nothing goes anywhere
// else: the temporary folder, which every user shares, stays empty. Once the
// folder is back, a notes file found there is kept aside, never replaced by
// a list this store could not read.
TEST_F(NotesStoreTest, WithoutItsFolderAnAddFailsSayingWhyAndNothingGoesToTheTemporaryFolder) {
    test::TempDir tmp;
    const test::ScopedEnv tmpdir("TMPDIR", tmp.path().string());
    const auto plyx = storage.dataHome() / "plyx";
    test::writeFile(plyx, "not a folder");
    NotesStore store;
    watch(store);
    {
        test::LogCapture log;
        EXPECT_FALSE(store.add("typed"));
        EXPECT_TRUE(log.contains("the notes were not saved: cannot make " + (plyx / StorageKeys::kSuiteName).string() +
                                 ": " + std::strerror(ENOTDIR)))
            << log.text();
    }
    EXPECT_TRUE(store.notes().empty());
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    EXPECT_EQ(test::readFile(plyx), "not a folder");

    std::filesystem::remove(plyx);
    const auto file = plyx / StorageKeys::kSuiteName / StorageKeys::notesFileName;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(NotesFile::write(file, {NoteItem{Uuid::random(), "there all along", Date{1}, false}}));
    EXPECT_TRUE(store.add("new"));
    EXPECT_EQ(texts(NotesFile::read(file)), (std::vector<std::string>{"new"}));
    EXPECT_EQ(texts(NotesFile::read(file.string() + NotesStore::kUnreadableSuffix)),
              (std::vector<std::string>{"there all along"}));
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST_F(NotesStoreTest, InvalidJsonLoadsEmptyAndAMissingFileIsNotMovedAnywhere) {
    test::writeFile(NotesStore::fileURL().value(), "{not json");
    EXPECT_TRUE(NotesStore().notes().empty());

    std::filesystem::remove(NotesStore::fileURL().value());
    NotesStore store;
    store.add("a");
    EXPECT_FALSE(std::filesystem::exists(NotesStore::fileURL().value().string() + ".unreadable"));
}

} // namespace
} // namespace plyx
