#pragma once
// Names the application of a window the way users know it: by its desktop
// entry when the desktop says which, else by the entry that matches its
// window class, else by the class itself. Every desktop names windows this
// way; each keeps one of these so a name is looked up once.
#include "platform/desktop/Desktop.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace plyx::desktop {

class ApplicationNames {
public:
    /// The frontmost application of a window with the desktop entry id
    /// `desktopEntry` (may be empty) and the class `windowClass` (or its
    /// instance name `instance`); none when all of them are empty.
    std::optional<FrontmostApplication> application(const std::string& desktopEntry, const std::string& windowClass,
                                                    const std::string& instance = {});

private:
    std::string name(const std::string& desktopEntry, const std::string& windowClass, const std::string& instance);
    std::map<std::pair<std::string, std::string>, std::string> names_;
};

} // namespace plyx::desktop
