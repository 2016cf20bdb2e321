// The user's handler of the "plyxwidgets" scheme: the desktop entry's text,
// the default in mimeapps.list, and installing both without disturbing what
// the user had.
#include "platform/desktop/SchemeHandler.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace plyx::desktop {
namespace {

const SchemeHandler kPlyx{"plyx.desktop", "Plyx", "/opt/my apps/Plyx", "plyxwidgets"};

TEST(SchemeHandler, TheEntryQuotesTheProgramAndNamesTheScheme) {
    EXPECT_EQ(desktopEntryText(kPlyx),
              "[Desktop Entry]\nType=Application\nName=Plyx\nExec=\"/opt/my apps/Plyx\" %u\nTerminal=false\n"
              "NoDisplay=true\nMimeType=x-scheme-handler/plyxwidgets;\n");
    SchemeHandler odd = kPlyx;
    odd.program = R"(/a"b/$c/`d/e\f/100%/Plyx)";
    const auto text = desktopEntryText(odd);
    EXPECT_NE(text.find(R"(Exec="/a\\"b/\\$c/\\`d/e\\\\f/100%%/Plyx" %u)"), std::string::npos) << text;
}

TEST(SchemeHandler, TheDefaultIsSetInItsGroupAndEverythingElseKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "[Default Applications]\nx-scheme-handler/plyxwidgets=plyx.desktop\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
         "x-scheme-handler/plyxwidgets=plyx.desktop\n"},
        {"[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\na/b=c.desktop;\n",
         "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/plyxwidgets=plyx.desktop\n\n"
         "[Added Associations]\na/b=c.desktop;\n"},
        {"[Default Applications]\nx-scheme-handler/plyxwidgets=old.desktop\ntext/html=firefox.desktop\n",
         "[Default Applications]\nx-scheme-handler/plyxwidgets=plyx.desktop\ntext/html=firefox.desktop\n"},
        // The same key in another group is not the default.
        {"[Added Associations]\nx-scheme-handler/plyxwidgets=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\nx-scheme-handler/plyxwidgets=other.desktop;\n[Default Applications]\n"
         "x-scheme-handler/plyxwidgets=plyx.desktop\n"},
    };
    for (const auto& [before, after] : cases) EXPECT_EQ(withDefaultHandler(before, kPlyx), after) << before;
}

TEST(SchemeHandler, InstallingWritesBothFilesOnceAndKeepsTheUsersDefaults) {
    test::TempDir data, config;
    test::writeFile(config.path() / "mimeapps.list", "[Default Applications]\ntext/html=firefox.desktop\n");
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path()));
    EXPECT_EQ(test::readFile(data.path() / "applications/plyx.desktop"), desktopEntryText(kPlyx));
    EXPECT_EQ(test::readFile(config.path() / "mimeapps.list"),
              "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/plyxwidgets=plyx.desktop\n");

    // A second start finds both in place and rewrites neither.
    const auto stamp = std::filesystem::last_write_time(config.path() / "mimeapps.list");
    std::filesystem::last_write_time(config.path() / "mimeapps.list", stamp - std::chrono::hours(1));
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path()));
    EXPECT_EQ(std::filesystem::last_write_time(config.path() / "mimeapps.list"), stamp - std::chrono::hours(1));
}

// A full disk while the link handler is registered: the user's own
// mimeapps.list is kept byte for byte (and its permissions with it), and the
// failure names it with the system's reason.
TEST(SchemeHandler, ARegistrationTheDiskRefusesKeepsTheUsersDefaultsAndSaysWhy) {
    test::TempDir data, config;
    test::writeFile(data.path() / "applications" / "plyx.desktop", desktopEntryText(kPlyx));
    const auto mimeapps = config.path() / "mimeapps.list";
    const std::string users = "[Default Applications]\ntext/html=firefox.desktop\n";
    test::writeFile(mimeapps, users);
    std::string why;
    bool installed = true;
    {
        test::ScopedFileSizeLimit full(8);
        installed = installSchemeHandler(kPlyx, data.path(), config.path(), &why);
    }
    EXPECT_FALSE(installed);
    EXPECT_EQ(test::readFile(mimeapps), users);
    EXPECT_NE(why.find(mimeapps.string()), std::string::npos) << why;
    EXPECT_NE(why.find(std::strerror(EFBIG)), std::string::npos) << why;
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(config.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no half-written copy beside it";

    // A user's private file stays private when it is replaced.
    std::filesystem::permissions(mimeapps, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path(), &why)) << why;
    EXPECT_EQ(std::filesystem::status(mimeapps).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
} // namespace plyx::desktop
