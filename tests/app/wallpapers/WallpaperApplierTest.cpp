// Applying copies the image into the user's wallpapers folder once and sets
// that copy on every screen; the applied wallpaper is recognised from the
// screens' pictures, through a double and through each desktop's own
// stored form.
#include "app/wallpapers/WallpaperApplier.h"
#include "platform/wallpaper/Bundle.h"
#include "platform/wallpaper/DesktopPictures.h"
#include "tests/app/wallpapers/FakeDesktop.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {
namespace fs = std::filesystem;
using namespace plyx;
using plyx::test::readFile;
using plyx::test::writeFile;

// A fixture that gives each test its own data home, a temporary bundle folder and a fake desktop
// with two screens. SetUp points the applier's two process-wide hooks at these, and TearDown
// resets both, so no later test still sees this fixture's folder or double.
class Applier : public ::testing::Test {
protected:
    plyx::test::FreshStorage storage;
    plyx::test::TempDir bundle;
    // Shared with the applier through setDesktopPictures. The test keeps its own pointer to read
    // the recorded sets and to set failOn and pictures.
    std::shared_ptr<plyx::test::FakeDesktop> desktop = std::make_shared<plyx::test::FakeDesktop>();

    void SetUp() override {
        wallpaper::setBundleDirectory(bundle.path());
        WallpaperApplier::setDesktopPictures(desktop);
        // Screen order matters: the sets are expected in this order, and a refusal on one screen
        // decides which other screens were already touched.
        desktop->order = {"left", "right"};
    }
    void TearDown() override {
        wallpaper::setBundleDirectory({});
        WallpaperApplier::setDesktopPictures(nullptr);
    }
    // Writes <id>.heic into the bundle with the given content and returns the catalog item for
    // that id. The optional is dereferenced without a check, so fromID must accept the id.
    WallpaperItem ship(const std::string& id, const std::string& content = "image") {
        writeFile(bundle.path() / (id + ".heic"), content);
        return *WallpaperItem::fromID(id);
    }
    fs::path folder() const { return storage.dataHome() / "plyx" / "Wallpapers"; }
    // Sorted so comparisons do not depend on directory order. Returns empty when the folder is
    // missing. Any leftover temporary or partial file under another name would show up here.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        if (fs::exists(folder()))
            for (const auto& e : fs::directory_iterator(folder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Applier, StorageDirIsUnderTheDataFolder) {
    EXPECT_EQ(WallpaperApplier::storageDir(), folder());
    // The parent folder exists before any apply, but Wallpapers itself does not.
    EXPECT_TRUE(fs::is_directory(folder().parent_path()));
    EXPECT_FALSE(fs::exists(folder())) << "the Wallpapers folder is made by the first apply";
}

TEST_F(Applier, CopiesOnceAndSetsEveryScreen) {
    const auto item = ship("04-dark-night-grid");
    // A nullopt result means success; the failure cases below expect an error value.
    ASSERT_EQ(WallpaperApplier::apply(item), std::nullopt);
    const fs::path copy = folder() / "04-dark-night-grid.heic";
    EXPECT_EQ(readFile(copy), "image");
    using Set = std::pair<std::string, fs::path>;
    // Each set is recorded as a (screen, path) pair in call order. Both screens get the copy in
    // the data folder, not the bundle file.
    EXPECT_EQ(desktop->sets, (std::vector<Set>{{"left", copy}, {"right", copy}}));
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), "04-dark-night-grid");

    // The copy there is used as it is: the second apply only sets the screens.
    writeFile(copy, "kept");
    ASSERT_EQ(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_EQ(readFile(copy), "kept");
    // 4 is two screens times two applies. The folder still holds only the one copy.
    EXPECT_EQ(desktop->sets.size(), 4u);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"04-dark-night-grid.heic"});
}

TEST_F(Applier, FailuresStopWithoutUndoing) {
    // No full-size image: nothing happens and nothing fails.
    const auto missing = *WallpaperItem::fromID("01-light-gone");
    // The item exists in the catalog but has no file in the bundle, so the apply returns success
    // and does nothing.
    EXPECT_EQ(WallpaperApplier::apply(missing), std::nullopt);
    EXPECT_TRUE(desktop->sets.empty());
    EXPECT_FALSE(fs::exists(folder()));

    // The second screen refuses: the first keeps the new picture, the copy stays.
    desktop->failOn = "right";
    const auto item = ship("02-light-grid-field");
    // "left" is set before "right" refuses. The apply reports an error, but nothing is rolled
    // back.
    EXPECT_NE(WallpaperApplier::apply(item), std::nullopt);
    ASSERT_EQ(desktop->sets.size(), 1u);
    EXPECT_EQ(desktop->sets[0].first, "left");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"02-light-grid-field.heic"});

    // The first screen refuses: the later one is not touched.
    desktop->failOn = "left";
    // Cleared so that only this attempt's sets are counted.
    desktop->sets.clear();
    EXPECT_NE(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_TRUE(desktop->sets.empty());

    // A file where the folder should be.
    desktop->failOn.clear();
    fs::remove_all(folder());
    // A plain file in the folder's place makes the copy step fail before any screen is set.
    writeFile(folder(), "not a folder");
    EXPECT_NE(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_TRUE(desktop->sets.empty());
}

// Without the data folder the copy has nowhere to go: the apply fails
// saying why and sets nothing. The temporary folder, whose "Wallpapers" any
// user can make first and fill, is neither written to nor trusted.
TEST_F(Applier, WithoutTheDataFolderNothingIsCopiedAndTheTemporaryFolderIsNotUsed) {
    plyx::test::TempDir tmp;
    // TMPDIR points at an empty folder of the test's own, so any use of the temporary folder would
    // leave something here.
    const plyx::test::ScopedEnv tmpdir("TMPDIR", tmp.path().string());
    const fs::path root = storage.dataHome() / "plyx";
    // A file at dataHome/plyx means no directory can be made beneath it. This gives ENOTDIR, and
    // the expected message is built from std::strerror so it matches the platform's own text.
    writeFile(root, "not a folder");
    const auto item = ship("04-dark-night-grid");
    const auto error = WallpaperApplier::apply(item);
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->message, "cannot make " + root.string() + ": " + std::strerror(ENOTDIR));
    EXPECT_TRUE(desktop->sets.empty());
    EXPECT_TRUE(fs::is_empty(tmp.path()));

    // Someone else's "Wallpapers" there, holding a picture under that id,
    // and the desktop showing it.
    const fs::path planted = tmp.path() / "Wallpapers" / "04-dark-night-grid.heic";
    writeFile(planted, "someone else's picture");
    desktop->pictures["left"] = planted;
    EXPECT_NE(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_TRUE(desktop->sets.empty());
    // Even with the desktop showing the planted file under a catalog name, the applied id stays
    // empty. Only the data folder's copies count.
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), std::nullopt);
    EXPECT_EQ(readFile(root), "not a folder");
}

TEST_F(Applier, ACopyCutShortIsNotKeptAndTheNextApplyCopiesAgain) {
    // A source that opens but fails on reading, as a disk error would.
    fs::create_symlink("/proc/self/mem", bundle.path() / "06-dark-red-pulse.heic");
    const auto item = *WallpaperItem::fromID("06-dark-red-pulse");
    // The link makes the item report a full-size image, so the failure comes from reading and not
    // from a missing source. Compare 01-light-gone above, which succeeds silently.
    ASSERT_TRUE(item.fullURL());
    EXPECT_NE(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_TRUE(folderNames().empty()) << "no partial copy under any name";
    EXPECT_TRUE(desktop->sets.empty());

    // The link is removed first so the new source is a plain file and not the link.
    fs::remove(bundle.path() / "06-dark-red-pulse.heic");
    ship("06-dark-red-pulse", "whole image");
    ASSERT_EQ(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_EQ(readFile(folder() / "06-dark-red-pulse.heic"), "whole image");
}

TEST_F(Applier, AppliedIdComesFromTheFirstScreenShowingOurFolder) {
    struct Case {
        const char* name;
        // A screen with an empty path is added to the order but given no picture.
        std::vector<std::pair<std::string, fs::path>> pictures; // in screen order
        std::optional<std::string> want;
    };
    const fs::path ours = folder();
    // The expected id is the stem of the first picture that lies directly in our folder with
    // exactly the ".heic" extension. Case, other extensions, subfolders and catalog names
    // elsewhere all give no id. A hand-placed "my photo.heic" still counts, because its name is
    // not checked against the catalog.
    const Case cases[] = {
        {"no screens", {}, std::nullopt},
        {"second screen is ours",
         {{"a", "/home/u/Pictures/04-dark-night-grid.heic"}, {"b", ours / "07-graphite-mesh.heic"}},
         "07-graphite-mesh"},
        {"first of two of ours", {{"a", ours / "01-light-x.heic"}, {"b", ours / "02-dark-y.heic"}}, "01-light-x"},
        {"a screen without a picture is skipped", {{"a", ""}, {"b", ours / "02-dark-y.heic"}}, "02-dark-y"},
        {"upper-case extension", {{"a", ours / "01-light-x.HEIC"}}, std::nullopt},
        {"another extension", {{"a", ours / "01-light-x.jpg"}}, std::nullopt},
        {"a subfolder of ours", {{"a", ours / "old" / "01-light-x.heic"}}, std::nullopt},
        {"elsewhere, with a catalog name", {{"a", "/usr/share/backgrounds/01-light-x.heic"}}, std::nullopt},
        {"a file put there by hand", {{"a", ours / "my photo.heic"}}, "my photo"},
    };
    for (const auto& c : cases) {
        // Order and pictures are rebuilt from scratch for every case so nothing carries over
        // between cases.
        desktop->order.clear();
        desktop->pictures.clear();
        for (const auto& [screen, picture] : c.pictures) {
            desktop->order.push_back(screen);
            if (!picture.empty()) desktop->pictures[screen] = picture;
        }
        EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), c.want) << c.name;
    }
}

// The desktops' own stored forms, as the applied id reads them.
TEST_F(Applier, AppliedIdFromGnomesSettings) {
    plyx::test::TempDir config;
    // With GLib's keyfile backend, settings are read from and written to glib-2.0/settings/keyfile
    // under XDG_CONFIG_HOME, which here is the test's temporary folder.
    const plyx::test::ScopedEnv backend("GSETTINGS_BACKEND", "keyfile");
    const plyx::test::ScopedEnv home("XDG_CONFIG_HOME", config.path().string());
    WallpaperApplier::setDesktopPictures(wallpaper::gnomeBackground());
    const fs::path keyfile = config.path() / "glib-2.0" / "settings" / "keyfile";
    // Our file is in picture-uri and a system file in picture-uri-dark. With no color scheme set,
    // the plain key is the one read.
    writeFile(keyfile, "[org/gnome/desktop/background]\npicture-uri='" + wallpaper::fileURI(folder() / "05-dark-dot-matrix.heic") +
                           "'\npicture-uri-dark='file:///usr/share/backgrounds/gnome/blobs-d.svg'\n");
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), "05-dark-dot-matrix");
    writeFile(keyfile, readFile(keyfile) + "[org/gnome/desktop/interface]\ncolor-scheme='prefer-dark'\n");
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), std::nullopt) << "the dark picture is shown, and is not ours";

    // Applying sets both, so either scheme shows it.
    const auto item = ship("08-mono-ridge");
    // prefer-dark is still set here, so reading our id back shows that the dark key was written as
    // well.
    ASSERT_EQ(WallpaperApplier::apply(item), std::nullopt);
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), "08-mono-ridge");
}

TEST_F(Applier, AppliedIdFromPlasmasAppletsFile) {
    plyx::test::TempDir config;
    const plyx::test::ScopedEnv home("XDG_CONFIG_HOME", config.path().string());
    WallpaperApplier::setDesktopPictures(wallpaper::plasmaDesktops());
    const fs::path applets = config.path() / "plasma-org.kde.plasma.desktop-appletsrc";
    // Containment 3 is screen 1 and containment 4 is screen 0, so the file's order is the reverse
    // of the screens' order. The id must follow lastScreen, not position in the file.
    auto write = [&](const std::string& screen0, const std::string& screen1) {
        writeFile(applets, "[Containments][3]\nformfactor=0\nlastScreen=1\nlocation=0\nwallpaperplugin=org.kde.image\n\n"
                           "[Containments][3][Wallpaper][org.kde.image][General]\nImage=" + screen1 + "\n\n"
                           "[Containments][4]\nformfactor=0\nlastScreen=0\nlocation=0\nwallpaperplugin=org.kde.image\n\n"
                           "[Containments][4][Wallpaper][org.kde.image][General]\nImage=" + screen0 + "\n");
    };
    write("file:///home/u/Pictures/beach.jpg", wallpaper::fileURI(folder() / "09-steel-halftone.heic"));
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), "09-steel-halftone");
    // Screen 0 now holds a plain path, not a file URI, and it wins over screen 1's match.
    write((folder() / "03-light-red-signal.heic").string(), wallpaper::fileURI(folder() / "09-steel-halftone.heic"));
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), "03-light-red-signal") << "screen 0 comes first";
}

TEST_F(Applier, NoAppliedIdThroughThePortal) {
    // Through the portal there is no picture to read back, so there is never an applied id.
    WallpaperApplier::setDesktopPictures(wallpaper::portalWallpaper());
    EXPECT_EQ(WallpaperApplier::currentlyAppliedID(), std::nullopt);
}

} // namespace
