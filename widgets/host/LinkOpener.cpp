/*
 * Routes a link to a detached start of the installed application for its own scheme, else to the
 * desktop opener.
 */
#include "widgets/host/LinkOpener.h"

#include <QProcess>

namespace plyx::host {

bool openLink(const QUrl& url, const QString& application, const std::function<bool(const QUrl&)>& desktop) {
    if (url.scheme() == QLatin1String(kApplicationScheme) && !application.isEmpty() &&
        QProcess::startDetached(application, {url.toString(QUrl::FullyEncoded)}))
        return true;
    return desktop(url);
}

} // namespace plyx::host
