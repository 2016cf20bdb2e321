// Whatever stands at a file's name is read only when it is a regular file of
// a sensible size, and never holds the reader: a FIFO, a device that does
// not end and a folder are refused at once.
#include "platform/base/WholeFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plyx {
namespace {
namespace fs = std::filesystem;
using Unread = files::WholeFile::Unread;

TEST(WholeFile, ReadsOnlyRegularFilesWithinTheBoundAndNeverWaits) {
    test::TempDir dir;
    const auto small = dir.path() / "small.json";
    test::writeFile(small, "{\"a\":1}\n");
    test::writeFile(dir.path() / "empty", "");
    test::writeFile(dir.path() / "large", std::string(4097, 'x'));
    test::writeFile(dir.path() / "exactly", std::string(4096, 'x'));
    fs::create_symlink(small, dir.path() / "link");
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    fs::create_directories(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    test::writeFile(dir.path() / "file", "x");

    struct Case {
        const char* name;
        fs::path file;
        Unread unread;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"regular", small, Unread::none, "{\"a\":1}\n"},
        {"empty", dir.path() / "empty", Unread::none, ""},
        {"at the bound", dir.path() / "exactly", Unread::none, std::string(4096, 'x')},
        {"past the bound", dir.path() / "large", Unread::tooLarge, std::nullopt},
        {"link to a regular file", dir.path() / "link", Unread::none, "{\"a\":1}\n"},
        {"link to /dev/zero", dir.path() / "zero", Unread::notAFile, std::nullopt},
        {"/dev/zero", "/dev/zero", Unread::notAFile, std::nullopt},
        {"FIFO without a writer", dir.path() / "fifo", Unread::notAFile, std::nullopt},
        {"folder", dir.path() / "folder", Unread::notAFile, std::nullopt},
        {"missing", dir.path() / "nothing", Unread::missing, std::nullopt},
        {"dangling link", dir.path() / "dangling", Unread::missing, std::nullopt},
        {"under a file, not a folder", dir.path() / "file" / "placements.json", Unread::failed, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files::WholeFile r;
        EXPECT_TRUE(test::returnsWithoutAWriter(dir.path() / "fifo", [&] { r = files::readWholeFile(c.file, 4096); }))
            << "the reader waited";
        EXPECT_EQ(r.unread, c.unread);
        EXPECT_EQ(r.bytes, c.bytes);
        if (c.bytes) {
            EXPECT_EQ(r.problem, "");
        } else {
            EXPECT_NE(r.problem.find(c.file.string() + ": "), std::string::npos) << "names the file: " << r.problem;
            EXPECT_EQ(r.problem.find('\n'), std::string::npos);
        }
    }
}

// Kernel files claim a size of none (/proc) or a page (/sys): they read as
// they are, not as the size says.
TEST(WholeFile, KernelFilesReadWhateverSizeTheyClaim) {
    struct stat st {};
    ASSERT_EQ(::stat("/proc/self/status", &st), 0);
    ASSERT_EQ(st.st_size, 0);
    const auto status = files::readWhole("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
    EXPECT_NE(status->find("\nPid:"), std::string::npos);
    // Its true length past a small bound is refused, though it claims none.
    EXPECT_EQ(files::readWholeFile("/proc/self/status", 16).unread, Unread::tooLarge);
}

TEST(WholeFile, AHeadIsTheStartOfARegularFileOnly) {
    test::TempDir dir;
    test::writeFile(dir.path() / "message", "Subject: hi\n\n" + std::string(100000, 'b'));
    EXPECT_EQ(files::readHead(dir.path() / "message", 11), "Subject: hi");
    EXPECT_EQ(files::readHead(dir.path() / "message", 1 << 20)->size(), 100013u) << "a shorter file whole";
    EXPECT_EQ(files::readHead("/dev/zero", 16), std::nullopt);
}

} // namespace
} // namespace plyx
