/*
 * Turns a window's desktop entry id, class and instance name into the name users know its
 * application by, caching each answer so the application folders are searched once per key. The
 * entry id is tried first, then the class, then the instance. A window that none of them matches
 * is named after the first non-empty of class, instance and entry id.
 */
#include "platform/desktop/ApplicationNames.h"

#include "platform/desktop/DesktopEntries.h"

namespace plyx::desktop {

std::optional<FrontmostApplication> ApplicationNames::application(const std::string& desktopEntry,
                                                                  const std::string& windowClass,
                                                                  const std::string& instance) {
    // A window with only an instance name still gets an application, but its windowClass field
    // stays empty.
    if (desktopEntry.empty() && windowClass.empty() && instance.empty()) return std::nullopt;
    return FrontmostApplication{name(desktopEntry, windowClass, instance), windowClass};
}

std::string ApplicationNames::name(const std::string& desktopEntry, const std::string& windowClass,
                                   const std::string& instance) {
    // The key uses the instance only when the class is empty, so ("", "", "term") and ("", "term",
    // "") share one cache entry.
    const auto key = std::make_pair(desktopEntry, windowClass.empty() ? instance : windowClass);
    if (auto it = names_.find(key); it != names_.end()) return it->second;
    const auto folders = applicationFolders();
    auto found = nameForDesktopEntry(desktopEntry, folders);
    if (!found) found = nameForWindowClass(windowClass, folders);
    if (!found) found = nameForWindowClass(instance, folders);
    // Without an entry the class is the best name there is; a window with
    // neither goes by its entry id, without the ".desktop".
    std::string fallback = !windowClass.empty() ? windowClass : !instance.empty() ? instance : desktopEntry;
    // Drops the eight characters of ".desktop": "org.foo.App.desktop" becomes "org.foo.App".
    if (fallback.ends_with(".desktop")) fallback.resize(fallback.size() - 8);
    // Fallback names are cached too, so a later call with the same key skips the folder walk.
    return names_.emplace(key, found.value_or(fallback)).first->second;
}

} // namespace plyx::desktop
