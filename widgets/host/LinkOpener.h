#pragma once
// Where a widget's link goes. The application's own links reach the
// application installed with this host directly: handed to the desktop's
// opener they depend on it reading the registered handler's entry, and some
// openers cannot (a plain window manager's generic opener, with the program
// in a folder whose name has a space).
#include <QString>
#include <QUrl>

#include <functional>

namespace plyx::host {

/// The application's link scheme.
inline constexpr const char* kApplicationScheme = "plyxwidgets";

/// Opens `url`: a link of the application's scheme starts `application` with
/// the link as its one argument (a copy already running takes it over from
/// that start); any other link, or any link when `application` is empty or
/// cannot be started, goes to `desktop`. Whether something took the link.
bool openLink(const QUrl& url, const QString& application, const std::function<bool(const QUrl&)>& desktop);

} // namespace plyx::host
