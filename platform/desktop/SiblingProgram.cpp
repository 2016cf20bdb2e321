#include "platform/desktop/SiblingProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace plyx::desktop {

QString siblingProgram(const QString& name, const QString& buildFolder) {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(name), here.filePath("../" + buildFolder + "/" + name)})
        if (const QFileInfo f(candidate); f.isFile() && f.isExecutable()) return f.canonicalFilePath();
    return {};
}

} // namespace plyx::desktop
