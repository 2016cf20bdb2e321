// The desktops of Wayland sessions, chosen by sessionDesktop() the way a
// session offers them: KWin's scripting interface and GNOME Shell with Plyx's
// extension are fakes on the test's private bus; X11 is a real X server, to
// show that its active window is not taken for the session's.
#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopGlue.h"
#include "platform/desktop/ShellExtension.h"

#include "tests/support/TestSupport.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/desktop/FakeCompositors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Last: Xlib's macros would clash with the names above.
#include "tests/support/desktop/XTermActive.h"

namespace plyx::desktop {
namespace {

std::string resourceText(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

std::string fileText(const std::filesystem::path& p) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

/// Collects what is logged under the desktop's category while it lives.
class DesktopLog {
public:
    DesktopLog() {
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category && QString(context.category).startsWith("com.zelvanedesigns.plyx.desktop"))
                lines() << text;
        });
    }
    ~DesktopLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler previous_;
};

class WaylandDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(test::privateBusAddress().empty());
        test::coreApp();
        // Notes is a Wayland application known by its desktop entry.
        test::writeFile(storage.dataHome() / "applications" / "org.example.Notes.desktop",
                        "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
    }
    test::FreshStorage storage;
    // A Wayland session; its compositor offers no idle notifications here.
    test::ScopedEnv wayland{"WAYLAND_DISPLAY", "plyx-no-such-compositor"};
};

TEST_F(WaylandDesktopTest, KWinRunsOurScriptAndItsActivationsNameTheApplication) {
    test::FakeKWin kwin;
    ASSERT_TRUE(kwin.ok());
    // A script left loaded by an earlier run of Plyx.
    kwin.scripting.loadScript("/gone/screen-time.js", glue::kScriptName);

    auto desktop = sessionDesktop();
    // The earlier script was replaced, not doubled, and KWin started ours
    // with the text the program carries, which reports to the name served here.
    ASSERT_TRUE(test::spinUntil([&] { return kwin.scripting.started().count(glue::kScriptName) == 1; }));
    EXPECT_EQ(kwin.scripting.loadsOverLoaded(), 0);
    const auto started = kwin.scripting.started();
    const std::string& script = started.at(glue::kScriptName);
    EXPECT_EQ(script, resourceText(glue::kKWinScriptResource));
    EXPECT_NE(script.find(glue::kActivationService), std::string::npos);
    EXPECT_NE(script.find(std::string("\"") + glue::kActivationMethod + "\""), std::string::npos);

    // Nothing is named before the script reports.
    EXPECT_EQ(desktop->frontmostApplication(), std::nullopt);

    struct Case {
        const char* windowClass;
        const char* desktopFileName;
        std::optional<std::string> name; // none: no frontmost application
    };
    const Case cases[] = {
        {"org.example.notes", "org.example.Notes", "Notes"}, // a Wayland window, named by its entry
        {"XTerm", "", "XTerm"},                              // an X11 window without an entry
        {"", "", std::nullopt},                              // no window active
        {"weston-terminal", "org.example.Notes.desktop", "Notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        kwin.activate(c.windowClass, c.desktopFileName);
        ASSERT_TRUE(test::spinUntil([&] {
            auto front = desktop->frontmostApplication();
            return c.name ? front && front->windowClass == c.windowClass : !front;
        }));
        if (c.name) {
            EXPECT_EQ(desktop->frontmostApplication()->localizedName, c.name);
        }
    }

    // Plyx gone, its script goes too: KWin calls no one in vain.
    desktop.reset();
    EXPECT_EQ(kwin.scripting.loaded().count(glue::kScriptName), 0u);
}

TEST_F(WaylandDesktopTest, GnomeShellsExtensionNamesTheFocusedWindowsApplication) {
    test::FakeGnomeShell shell("43.9");
    ASSERT_TRUE(shell.ok());
    shell.extension.focus("org.example.Notes.desktop", "org.example.notes");
    auto desktop = sessionDesktop();
    auto front = desktop->frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->localizedName, "Notes");
    EXPECT_EQ(front->windowClass, "org.example.notes");

    // A window the shell knows no entry for goes by its class.
    shell.extension.focus("", "XTerm");
    front = desktop->frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->localizedName, "XTerm");
    shell.extension.focus("", "");
    EXPECT_EQ(desktop->frontmostApplication(), std::nullopt);

    // The extension was written where the shell looks for the user's own.
    const auto folder = storage.dataHome() / "gnome-shell" / "extensions" / glue::kExtensionUuid;
    EXPECT_EQ(fileText(folder / "extension.js"),
              resourceText(QString(glue::kExtensionScriptsResource) + "/extension.js"));
}

TEST(ShellExtension, EachShellGetsTheVariantItLoads) {
    test::FreshStorage storage;
    const auto scripts = resourceText(QString(glue::kExtensionScriptsResource) + "/extension.js");
    const auto modules = resourceText(QString(glue::kExtensionModulesResource) + "/extension.js");
    ASSERT_FALSE(scripts.empty());
    ASSERT_FALSE(modules.empty());
    ASSERT_NE(scripts, modules);
    struct Case {
        const char* version;
        const std::string* variant; // none: nothing written
        const char* listedVersion;  // a shell version its metadata must list
    };
    const Case cases[] = {
        {"43.9", &scripts, "\"43\""}, {"44", &scripts, "\"44\""},     {"45.0", &modules, "\"45\""},
        {"47.rc", &modules, "\"47\""}, {"48.2", &modules, "\"48\""}, {"", nullptr, ""},
        {"abc", nullptr, ""},         {"4x.1", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto folder = installUserExtension(c.version);
        if (!c.variant) {
            EXPECT_EQ(folder, std::nullopt);
            continue;
        }
        ASSERT_TRUE(folder);
        EXPECT_EQ(*folder, storage.dataHome() / "gnome-shell" / "extensions" / glue::kExtensionUuid);
        EXPECT_EQ(fileText(*folder / "extension.js"), *c.variant);
        const auto metadata = fileText(*folder / "metadata.json");
        EXPECT_NE(metadata.find(std::string("\"uuid\": \"") + glue::kExtensionUuid + "\""), std::string::npos);
        EXPECT_NE(metadata.find(c.listedVersion), std::string::npos);
    }
}

// The extension's files are written as every file is: a device where one
// goes (a link to a device node, here) is left as it was and the install
// fails, where it used to be opened and written into.
TEST(ShellExtension, ADeviceInTheExtensionsPlaceIsLeftAndTheInstallFails) {
    test::FreshStorage storage;
    test::TempDir scratch;
    const auto device = scratch.path() / "null";  // as /dev/null, but in the scratch folder
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "mknod is refused here";
    const auto folder = storage.dataHome() / "gnome-shell" / "extensions" / glue::kExtensionUuid;
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(device, folder / "extension.js");
    const auto before = test::nodeIdentity(device);
    ASSERT_TRUE(before);
    EXPECT_EQ(installUserExtension("48.2"), std::nullopt);
    EXPECT_EQ(test::nodeIdentity(device), before);
    EXPECT_EQ(std::filesystem::read_symlink(folder / "extension.js"), device);
}

TEST_F(WaylandDesktopTest, WithNeitherNothingIsNamedAndTheReasonIsLoggedOnce) {
    test::XTermActive x11;
    ASSERT_TRUE(x11.ok());
    {
        // The same display outside a Wayland session names XTerm.
        test::ScopedEnv notWayland("WAYLAND_DISPLAY", std::nullopt);
        auto front = sessionDesktop()->frontmostApplication();
        ASSERT_TRUE(front);
        EXPECT_EQ(front->windowClass, "XTerm");
    }
    DesktopLog log;
    auto desktop = sessionDesktop();
    EXPECT_EQ(desktop->frontmostApplication(), std::nullopt);
    EXPECT_EQ(desktop->frontmostApplication(), std::nullopt);
    ASSERT_EQ(DesktopLog::lines().size(), 1);
    EXPECT_TRUE(DesktopLog::lines().first().contains(QString("gnome-extensions enable ") + glue::kExtensionUuid));

    // GNOME Shell without the extension turned on: the same, with the shell's reason.
    test::FakeGnomeShell shell("43.9", false);
    ASSERT_TRUE(shell.ok());
    DesktopLog::lines().clear();
    auto gnome = sessionDesktop();
    EXPECT_EQ(gnome->frontmostApplication(), std::nullopt);
    EXPECT_EQ(gnome->frontmostApplication(), std::nullopt);
    ASSERT_EQ(DesktopLog::lines().size(), 1);
    EXPECT_TRUE(DesktopLog::lines().first().contains(QString("gnome-extensions enable ") + glue::kExtensionUuid));
}

} // namespace
} // namespace plyx::desktop
