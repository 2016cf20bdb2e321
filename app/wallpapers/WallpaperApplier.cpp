/*
 * Copies a catalog item's full image into the private wallpapers folder as "<id>.heic", then
 * points every screen at that copy; currentlyAppliedID reads the screens' pictures back and
 * recognises such a copy by its folder and extension. Both use one process-wide DesktopPictures
 * kept in a static slot, filled from the session on first use unless setDesktopPictures put
 * another there.
 */
#include "app/wallpapers/WallpaperApplier.h"

#include "platform/store/DataFolders.h"
#include "platform/wallpaper/DesktopPictures.h"
#include "platform/wallpaper/FileCopy.h"

#include <system_error>

namespace plyx::WallpaperApplier {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "Wallpapers";
constexpr const char* kExtension = ".heic";

std::shared_ptr<wallpaper::DesktopPictures>& desktopSlot() {
    // One slot for the whole process; setting it replaces the desktop for every later call.
    static std::shared_ptr<wallpaper::DesktopPictures> desktop;
    return desktop;
}

wallpaper::DesktopPictures& desktop() {
    auto& d = desktopSlot();
    // An empty slot, at first or after null was set, is filled with the session's desktop on this
    // use.
    if (!d) d = wallpaper::sessionDesktopPictures();
    return *d;
}

} // namespace

std::optional<fs::path> storageDir(std::string* why) {
    const auto root = store::privateDataFolder({}, why);
    if (!root) return std::nullopt;
    return *root / kFolderName;
}

std::optional<Error> apply(const WallpaperItem& item) {
    const auto source = item.fullURL();
    if (!source) return std::nullopt;
    std::string why;
    const auto found = storageDir(&why);
    if (!found) return Error{why};
    const fs::path& dir = *found;
    std::error_code ec;
    // create_directories reports no error when the folder already exists.
    fs::create_directories(dir, ec);
    if (ec) return Error{"cannot make " + dir.string() + ": " + ec.message()};
    // For example, an item with id "dune" is copied to Wallpapers/dune.heic.
    const fs::path destination = dir / (item.id + kExtension);
    // A copy there is trusted as it is: copies are only ever renamed into
    // place whole, so one that exists is complete.
    if (!fs::exists(destination, ec)) {
        if (auto failure = wallpaper::copyIntoPlace(*source, destination)) return Error{*failure};
    }
    auto& d = desktop();
    for (const auto& screen : d.screens())
        if (auto failure = d.setPicture(screen, destination)) return Error{*failure};
    return std::nullopt;
}

std::optional<std::string> currentlyAppliedID() {
    // Without our folder no picture is a copy of ours.
    const auto dir = storageDir();
    if (!dir) return std::nullopt;
    auto& d = desktop();
    for (const auto& screen : d.screens()) {
        const auto picture = d.picture(screen);
        if (!picture) continue;
        // A picture at Wallpapers/dune.heic yields "dune"; a file in a subfolder or with another
        // extension does not match.
        if (picture->parent_path() == *dir && picture->extension() == kExtension) return picture->stem().string();
    }
    return std::nullopt;
}

void setDesktopPictures(std::shared_ptr<wallpaper::DesktopPictures> d) { desktopSlot() = std::move(d); }

} // namespace plyx::WallpaperApplier
