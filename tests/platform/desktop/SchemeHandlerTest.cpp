// The user's handler of the "plyxwidgets" scheme: the desktop entry's text,
// the default in mimeapps.list, and installing both without disturbing what
// the user had.
#include "platform/desktop/SchemeHandler.h"

#include "platform/desktop/Applications.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace plyx::desktop {
namespace {

const SchemeHandler kPlyx{"plyx.desktop", "Plyx", "/opt/my apps/Plyx", "plyxwidgets"};

// The program is quoted only where the entry format asks for it, and this
// project's own reader of Exec lines gets the path back from every form.
TEST(SchemeHandler, TheEntryQuotesTheProgramOnlyWhereItMustAndNamesTheScheme) {
    EXPECT_EQ(desktopEntryText(kPlyx),
              "[Desktop Entry]\nType=Application\nName=Plyx\nExec=\"/opt/my apps/Plyx\" %u\nTerminal=false\n"
              "NoDisplay=true\nMimeType=x-scheme-handler/plyxwidgets;\n");
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/plyx-1.2/bin/Plyx", "/opt/plyx-1.2/bin/Plyx"},
        {"/opt/100%/Plyx", "/opt/100%%/Plyx"},
        {"/home/ann/~apps/Plyx", "\"/home/ann/~apps/Plyx\""},
        {"/opt/a(b)/Plyx", "\"/opt/a(b)/Plyx\""},
        {"/opt/tab\there/Plyx", "\"/opt/tab\\there/Plyx\""},
        {R"(/a"b/$c/`d/e\f/100%/Plyx)", R"("/a\\"b/\\$c/\\`d/e\\\\f/100%%/Plyx")"},
    };
    test::TempDir dir;
    for (const auto& [program, word] : cases) {
        SchemeHandler h = kPlyx;
        h.program = program;
        const auto text = desktopEntryText(h);
        EXPECT_NE(text.find("\nExec=" + word + " %u\n"), std::string::npos) << text;
        test::writeFile(dir.path() / "plyx.desktop", text);
        EXPECT_EQ(launchCommand(dir.path() / "plyx.desktop"), std::vector<std::string>{program}) << text;
    }
}

TEST(SchemeHandler, TheDefaultIsSetInItsGroupAndEverythingElseKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "[Default Applications]\nx-scheme-handler/plyxwidgets=plyx.desktop\n"},
        {"[Added Associations]\ntext/plain=gedit.desktop;\n",
         "[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
         "x-scheme-handler/plyxwidgets=plyx.desktop\n"},
        {"[Default Applications]\ntext/html=webbrowser.desktop\n\n[Added Associations]\na/b=c.desktop;\n",
         "[Default Applications]\ntext/html=webbrowser.desktop\nx-scheme-handler/plyxwidgets=plyx.desktop\n\n"
         "[Added Associations]\na/b=c.desktop;\n"},
        {"[Default Applications]\nx-scheme-handler/plyxwidgets=old.desktop\ntext/html=webbrowser.desktop\n",
         "[Default Applications]\nx-scheme-handler/plyxwidgets=plyx.desktop\ntext/html=webbrowser.desktop\n"},
        // The same key in another group is not the default.
        {"[Added Associations]\nx-scheme-handler/plyxwidgets=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\nx-scheme-handler/plyxwidgets=other.desktop;\n[Default Applications]\n"
         "x-scheme-handler/plyxwidgets=plyx.desktop\n"},
    };
    for (const auto& [before, after] : cases) EXPECT_EQ(withDefaultHandler(before, kPlyx), after) << before;
}

TEST(SchemeHandler, InstallingWritesBothFilesOnceAndKeepsTheUsersDefaults) {
    test::TempDir data, config;
    test::writeFile(config.path() / "mimeapps.list", "[Default Applications]\ntext/html=webbrowser.desktop\n");
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path()));
    // The program's path has a space: the entry names a link to it instead.
    SchemeHandler linked = kPlyx;
    linked.program = data.path() / "plyx/bin/plyx";
    EXPECT_EQ(test::readFile(data.path() / "applications/plyx.desktop"), desktopEntryText(linked));
    EXPECT_EQ(std::filesystem::read_symlink(linked.program), kPlyx.program);
    EXPECT_EQ(test::readFile(config.path() / "mimeapps.list"),
              "[Default Applications]\ntext/html=webbrowser.desktop\nx-scheme-handler/plyxwidgets=plyx.desktop\n");

    // A second start finds both in place and rewrites neither.
    const auto stamp = std::filesystem::last_write_time(config.path() / "mimeapps.list");
    std::filesystem::last_write_time(config.path() / "mimeapps.list", stamp - std::chrono::hours(1));
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path()));
    EXPECT_EQ(std::filesystem::last_write_time(config.path() / "mimeapps.list"), stamp - std::chrono::hours(1));
}

// The usual command-line opener, on a desktop it does not know (a plain
// window manager: no XDG_CURRENT_DESKTOP), reads the Exec line its own way:
// the first word as it stands, quotes and all. The entry as installed still
// starts the program with the link, wherever the program is installed; a
// program moved to another folder is followed at the next install.
TEST(SchemeHandler, TheGenericOpenerStartsTheProgramWithTheLinkWhereverItIsInstalled) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    ASSERT_FALSE(opener.isEmpty()) << "xdg-open is missing: scripts/setup.sh --tests installs it";
    constexpr const char* kLink = "plyxwidgets://notes/new";
    test::TempDir root;  // one data folder for every case: the last one moves the program
    for (const char* folder : {"apps", "my apps", "my apps (old)", "another place"}) {
        SCOPED_TRACE(folder);
        const auto program = root.path() / folder / "Plyx";
        const auto received = root.path() / "received";
        std::filesystem::remove(received);
        test::writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + received.string() + "'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        SchemeHandler h = kPlyx;
        h.program = program;
        ASSERT_TRUE(installSchemeHandler(h, root.path() / "data", root.path() / "config"));

        QProcess open;
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", QString::fromStdString((root.path() / "home").string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((root.path() / "data").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((root.path() / "config").string()));
        env.insert("XDG_DATA_DIRS", QString::fromStdString((root.path() / "none").string()));
        env.insert("XDG_CONFIG_DIRS", QString::fromStdString((root.path() / "none").string()));
        env.insert("WAYLAND_DISPLAY", "wayland-test");  // a display, so links are opened; no server is asked
        env.insert("BROWSER", "false");                 // the opener's last resort fails rather than browse
        open.setProcessEnvironment(env);
        open.start(opener, {kLink});
        ASSERT_TRUE(open.waitForFinished(20000));
        EXPECT_EQ(open.exitCode(), 0) << open.readAllStandardError().constData();
        EXPECT_EQ(test::readFile(received), std::string(kLink) + "\n") << "the link, as the one argument";
    }
}

// A full disk while the link handler is registered: the user's own
// mimeapps.list is kept byte for byte (and its permissions with it), and the
// failure names it with the system's reason.
TEST(SchemeHandler, ARegistrationTheDiskRefusesKeepsTheUsersDefaultsAndSaysWhy) {
    test::TempDir data, config;
    // The entry (and any link it names) is in place already: only the user's
    // defaults are left to write when the disk is full.
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path()));
    const auto mimeapps = config.path() / "mimeapps.list";
    const std::string users = "[Default Applications]\ntext/html=webbrowser.desktop\n";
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

// A list of defaults that does not read (a FIFO in its place, here) is not
// taken for an empty one and replaced by this handler alone: the install
// says why, at once, and leaves it.
TEST(SchemeHandler, DefaultsThatDoNotReadAreLeftAndTheInstallSaysWhy) {
    test::TempDir data, config;
    const auto mimeapps = config.path() / "mimeapps.list";
    ASSERT_EQ(::mkfifo(mimeapps.c_str(), 0600), 0);
    std::string why;
    bool installed = true;
    EXPECT_TRUE(test::returnsWithoutAWriter(
        mimeapps, [&] { installed = installSchemeHandler(kPlyx, data.path(), config.path(), &why); }));
    EXPECT_FALSE(installed);
    EXPECT_NE(why.find(mimeapps.string()), std::string::npos) << why;
    EXPECT_EQ(std::filesystem::status(mimeapps).type(), std::filesystem::file_type::fifo);
}

// The entry written at every start is only ever a regular file: a device, a
// FIFO or a folder where it goes, or at the end of a link there, stays as it
// was (the same inode, of the same type) and the install fails saying why.
// One where the link to the program goes is left too, and the entry names
// the program itself, quoted.
TEST(SchemeHandler, ADeviceAFifoOrAFolderInTheEntrysPlaceIsLeftAndTheInstallSaysWhy) {
    test::TempDir scratch;
    const auto special = test::makeSpecialFiles(scratch.path());
    for (const auto& kind : special.kinds) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (linked ? " through a link" : ""));
            test::TempDir data, config;
            const auto entry = data.path() / "applications" / "plyx.desktop";
            std::filesystem::create_directories(entry.parent_path());
            const auto thing = linked ? kind.path : entry;
            if (linked) std::filesystem::create_symlink(kind.path, entry);
            else std::filesystem::rename(kind.path, entry);
            const auto before = test::nodeIdentity(thing);
            ASSERT_TRUE(before);
            std::string why;
            EXPECT_FALSE(installSchemeHandler(kPlyx, data.path(), config.path(), &why));
            EXPECT_EQ(why, "cannot replace " + thing.string() + ": it " + kind.says);
            EXPECT_EQ(test::nodeIdentity(thing), before);
            if (!linked) std::filesystem::rename(entry, kind.path);
        }
    }

    test::TempDir data, config;
    const auto link = data.path() / "plyx" / "bin" / "plyx";
    std::filesystem::create_directories(link.parent_path());
    ASSERT_EQ(::mkfifo(link.c_str(), 0600), 0);
    ASSERT_TRUE(installSchemeHandler(kPlyx, data.path(), config.path()));
    EXPECT_EQ(std::filesystem::symlink_status(link).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(test::readFile(data.path() / "applications" / "plyx.desktop"), desktopEntryText(kPlyx));
    if (!special.device) GTEST_SKIP() << "mknod is refused here: the device node was not tried";
}

} // namespace
} // namespace plyx::desktop
