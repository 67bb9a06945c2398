/*
 * Chooses the data folder that an installed or a portable copy reads.
 */
#include "core/SharedData.h"

#include <QDir>
#include <QFileInfo>

QString sharedDataFolder(const QString &executableDir)
{
    // cleanPath folds the ".." away: "/opt/x/bin" gives "/opt/x/share/scrivora".
    const QString installed = QDir::cleanPath(executableDir + QStringLiteral("/../share/scrivora"));
    if (QFileInfo(installed).isDir())
        return installed + QLatin1Char('/');
    return QDir::cleanPath(executableDir) + QLatin1Char('/');
}
