// A file replaced whole keeps what links lead to it: the link stays a link and
// its target gets the new contents.
#include "platform/base/AtomicFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plyx {
namespace {
namespace fs = std::filesystem;

TEST(AtomicFile, AReplacementGoesThroughLinksAndKeepsThem) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "elsewhere");
    fs::create_directories(dir.path() / "here");
    const auto target = dir.path() / "elsewhere" / "notes.json";
    struct Case {
        const char* name;
        fs::path link;            // what the link points to
        std::vector<fs::path> chain; // further links the first leads through
    } cases[] = {
        {"absolute link", target, {}},
        {"relative link", fs::path("..") / "elsewhere" / "notes.json", {}},
        {"link to a link", dir.path() / "here" / "middle", {dir.path() / "here" / "middle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        for (const auto& p : c.chain) {
            fs::remove(p);
            fs::create_symlink(target, p);
        }
        const auto file = dir.path() / "here" / "notes.json";
        fs::remove(file);
        fs::create_symlink(c.link, file);
        // Once while the target is missing (a dangling link), once over it.
        for (const std::string contents : {"first", "second"}) {
            EXPECT_EQ(files::replaceFile(file, contents, 0644), std::nullopt);
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
            EXPECT_EQ(fs::read_symlink(file), c.link);
            EXPECT_EQ(test::readFile(target), contents);
        }
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }
    // Nothing is left beside either end.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path() / "elsewhere")) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndNamesTheReason) {
    test::TempDir dir;
    const auto file = dir.path() / "file";
    test::writeFile(file, "old");
    const auto error = files::replaceFile(file, [](int) -> std::optional<std::string> { return "no space"; });
    EXPECT_EQ(error, "no space");
    EXPECT_EQ(test::readFile(file), "old");
    // A link into a folder that is not there names the folder it could not write in.
    fs::create_symlink(dir.path() / "gone" / "file", dir.path() / "link");
    const auto missing = files::replaceFile(dir.path() / "link", std::string_view("new"));
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find((dir.path() / "gone").string()), std::string::npos) << *missing;
    EXPECT_NE(missing->find("No such file or directory"), std::string::npos) << *missing;
}

// Nothing is put in place that its readers would refuse: new bytes past the
// bound they read to fail, given whole or written by a fill, and the old
// file stays byte for byte with nothing beside it; bytes at the bound are written.
TEST(AtomicFile, AFilePastTheBoundItIsReadToIsNotWritten) {
    test::TempDir dir;
    const auto file = dir.path() / "file";
    struct Case {
        const char* name;
        std::size_t size;
        bool byFill;
    };
    for (const Case c : {Case{"bytes one past", 11, false}, {"a fill one past", 11, true}, {"bytes at", 10, false},
                         {"a fill at", 10, true}}) {
        SCOPED_TRACE(c.name);
        test::writeFile(file, "old");
        const std::string bytes(c.size, 'x');
        const auto error =
            c.byFill ? files::replaceFile(
                           file, [&](int fd) -> std::optional<std::string> {
                               if (files::writeAll(fd, bytes)) return std::nullopt;
                               return "cannot write";
                           },
                           std::nullopt, 10)
                     : files::replaceFile(file, bytes, std::nullopt, 10);
        if (c.size > 10) {
            EXPECT_EQ(error, "cannot write " + file.string() + ": it would be 11 bytes, over the 10 it is read to");
            EXPECT_EQ(test::readFile(file), "old");
        } else {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(test::readFile(file), bytes);
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
        EXPECT_EQ(entries, 1u) << "nothing left beside the file";
    }
}

// Only a regular file is replaced: a device node, a FIFO or a folder, named
// directly or at the end of a link, stays as it was (the same inode, of the
// same type) and the replacement says why, naming it.
TEST(AtomicFile, ADeviceAFifoOrAFolderIsNeverReplaced) {
    test::TempDir dir;
    const auto special = test::makeSpecialFiles(dir.path());
    for (const auto& kind : special.kinds) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (linked ? " through a link" : ""));
            fs::path file = kind.path;
            if (linked) {
                file = dir.path() / (std::string("link to ") + kind.name);
                fs::create_symlink(kind.path, file);
            }
            const auto before = test::nodeIdentity(kind.path);
            ASSERT_TRUE(before);
            const auto error = files::replaceFile(file, std::string_view("new"));
            EXPECT_EQ(error, "cannot replace " + kind.path.string() + ": it " + kind.says);
            EXPECT_EQ(test::nodeIdentity(kind.path), before);
            if (linked) {
                EXPECT_EQ(fs::read_symlink(file), kind.path);
            }
        }
    }
    EXPECT_EQ(test::readFile(dir.path() / "folder" / "inside"), "kept");
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".part-"), std::string::npos) << e.path();
    if (!special.device) GTEST_SKIP() << "mknod is refused here: the device node was not tried";
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUmasks) {
    test::TempDir dir;
    const test::ScopedUmask mask(027);
    struct Case {
        const char* name;
        std::optional<mode_t> before; // none: no file yet
        std::optional<mode_t> asked;
        mode_t after;
    } cases[] = {
        {"a private file stays private", 0600, std::nullopt, 0600},
        {"a shared one stays shared", 0664, std::nullopt, 0664},
        {"a new file is ordinary, less the umask", std::nullopt, std::nullopt, 0640},
        {"an asked mode wins", 0600, 0644, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / c.name;
        if (c.before) {
            test::writeFile(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), *c.before), 0);
        }
        EXPECT_EQ(files::replaceFile(file, std::string_view("new"), c.asked), std::nullopt);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        EXPECT_EQ(test::readFile(file), "new");
    }
}

// A fill that throws leaves what a failed one leaves: the old file byte for
// byte, its temporary file's descriptor closed and the file gone. The
// exception reaches the caller.
TEST(AtomicFile, AFillThatThrowsLeavesTheOldFileAndNothingOpenOrBeside) {
    test::TempDir dir;
    const auto file = dir.path() / "file";
    const std::string old("old\0bytes\n", 10);
    test::writeFile(file, old);
    int given = -1;
    EXPECT_THROW(files::replaceFile(file,
                                    [&](int fd) -> std::optional<std::string> {
                                        given = fd;
                                        EXPECT_TRUE(files::writeAll(fd, "half of the new"));
                                        throw std::runtime_error("fill failed");
                                    }),
                 std::runtime_error);
    ASSERT_GE(given, 0);
    EXPECT_EQ(::fcntl(given, F_GETFD), -1) << "the temporary file is still open";
    EXPECT_EQ(test::readFile(file), old);
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(dir.path())) entries.push_back(e.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"file"});
}

// The temporary files beside `file` (".notes.json.part-XXXXXX").
std::vector<std::string> temporariesBeside(const fs::path& file) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        const auto name = e.path().filename().string();
        if (name.starts_with("." + file.filename().string() + ".part-")) found.push_back(name);
    }
    return found;
}

// A writer killed mid-write cannot remove its temporary file; the next
// replacement does, and leaves alone the one another writer is still filling.
TEST(AtomicFile, TheNextReplacementRemovesWhatAKilledWriterLeftButNotALiveOnes) {
    test::TempDir dir;
    const auto file = dir.path() / "notes.json";
    test::writeFile(file, "old");

    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        files::replaceFile(file, [](int fd) -> std::optional<std::string> {
            files::writeAll(fd, std::string(1 << 20, 'k'));
            ::raise(SIGKILL);
            return std::nullopt;
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto left = temporariesBeside(file);
    ASSERT_EQ(left.size(), 1u) << "the killed writer left nothing to clean";

    // Another process in the middle of its own replacement.
    int filling[2], proceed[2];
    ASSERT_EQ(::pipe(filling), 0);
    ASSERT_EQ(::pipe(proceed), 0);
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::close(filling[0]);
        ::close(proceed[1]);
        const auto problem = files::replaceFile(file, [&](int fd) -> std::optional<std::string> {
            files::writeAll(fd, "from the live writer");
            char c = 'f';
            if (::write(filling[1], &c, 1) != 1 || ::read(proceed[0], &c, 1) != 1) return "no signal";
            return std::nullopt;
        });
        ::_exit(problem ? 1 : 0);
    }
    ::close(filling[1]);
    ::close(proceed[0]);
    // Lets the live writer finish, also when a check below ends the test.
    struct Release {
        int fd;
        pid_t child;
        int status = -1;
        void operator()() {
            if (fd < 0) return;
            char c = 'p';
            (void)!::write(fd, &c, 1);
            ::close(std::exchange(fd, -1));
            ::waitpid(child, &status, 0);
        }
        ~Release() { (*this)(); }
    } release{proceed[1], live};
    char c = 0;
    ASSERT_EQ(::read(filling[0], &c, 1), 1);
    ::close(filling[0]);

    EXPECT_EQ(files::replaceFile(file, "mine"), std::nullopt);
    EXPECT_EQ(test::readFile(file), "mine");
    const auto during = temporariesBeside(file);
    EXPECT_EQ(during.size(), 1u);
    EXPECT_TRUE(std::find(during.begin(), during.end(), left[0]) == during.end()) << "the killed writer's file stayed";

    release();
    ASSERT_TRUE(WIFEXITED(release.status));
    EXPECT_EQ(WEXITSTATUS(release.status), 0) << "the live writer's replacement failed";
    EXPECT_EQ(test::readFile(file), "from the live writer");
    EXPECT_TRUE(temporariesBeside(file).empty());
}

} // namespace
} // namespace plyx
