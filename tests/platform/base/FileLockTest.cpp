// The lock beside a shared file is a regular file of its own: whatever else
// stands at its name is refused at once, with one line saying what it is,
// and nothing is made, opened or changed through it.
#include "platform/base/FileLock.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace plyx {
namespace {

namespace fs = std::filesystem;

TEST(FileLock, WhatIsNoRegularFileAtTheLocksNameIsRefusedAndLeftAsItIs) {
    test::TempDir dir;
    const auto file = dir.path() / "placements.json";
    const auto name = FileLock::lockFileFor(file);
    const auto elsewhere = dir.path() / "elsewhere";
    fs::create_directory(elsewhere);
    const auto special = test::makeSpecialFiles(elsewhere);

    struct Case {
        std::string what;
        fs::path target; // what the link leads to; empty: the thing itself stands at the name
        std::string says;
    };
    std::vector<Case> cases = {
        {"a dangling link", elsewhere / "made-through-the-link", "is a link, not a file"},
        {"a link to a file", elsewhere / "someone's file", "is a link, not a file"},
    };
    test::writeFile(elsewhere / "someone's file", "theirs");
    for (const auto& kind : special.kinds) cases.push_back({kind.name, kind.path, kind.says});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool linked = c.says == "is a link, not a file";
        if (linked) fs::create_symlink(c.target, name);
        else fs::rename(c.target, name);
        const auto before = test::nodeIdentity(linked ? c.target : name);
        const auto content = test::readFile(elsewhere / "someone's file");

        std::string error = "untouched";
        bool held = true;
        // A wait long enough to notice: a refusal must not wait it out.
        EXPECT_FALSE(FileLock::acquire(file, std::chrono::seconds(30), &error, &held));
        EXPECT_EQ(error, "cannot open " + name.string() + ": it " + c.says);
        EXPECT_FALSE(held);

        EXPECT_EQ(test::nodeIdentity(linked ? c.target : name), before);
        EXPECT_EQ(test::readFile(elsewhere / "someone's file"), content);
        if (linked) {
            EXPECT_TRUE(fs::is_symlink(name));
            fs::remove(name);
        } else {
            fs::rename(name, c.target);
        }
    }
    EXPECT_FALSE(fs::exists(elsewhere / "made-through-the-link"));

    // The name free again, the lock is had, on a file of its own.
    EXPECT_TRUE(FileLock::acquire(file, std::chrono::milliseconds(0)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    if (!special.device) GTEST_SKIP() << "mknod is refused here: the device node was not tried";
}

} // namespace
} // namespace plyx
