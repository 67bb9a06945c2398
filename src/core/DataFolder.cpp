/*
 * Picks the folder for the state files in a fixed order: the SCRIVORA_DATA_DIR override, then a
 * writable executable folder, then the per-user config folder. It also reads the
 * multiple-instances flag from settings.ini before any window exists.
 */
#include "core/DataFolder.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

bool folderIsWritable(const QString &dir)
{
    QFile probe(QDir(dir).filePath(QStringLiteral("chk.tmp")));
    // NewOnly makes the open fail when "chk.tmp" already exists.
    if (!probe.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

static QString withSlash(QString p)
{
    p = QDir::cleanPath(p);
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

QString userDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Used when Qt reports no config location.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = base + QStringLiteral("/TESSARY/Scrivora");
    // A failed mkpath is not reported; the path is returned anyway.
    QDir().mkpath(folder);
    return withSlash(folder);
}

QString computeDataFolder(const QString &executableDir)
{
    const QString overridden = qEnvironmentVariable("SCRIVORA_DATA_DIR");
    if (!overridden.isEmpty()) {
        QDir().mkpath(overridden);
        // A relative override is resolved against the current working folder.
        return withSlash(QDir(overridden).absolutePath());
    }
    if (!executableDir.isEmpty() && folderIsWritable(executableDir))
        return withSlash(executableDir);
    return userDataFolder();
}

bool multipleInstancesAllowed(const QString &dataFolder)
{
    const QString file = dataFolder + QStringLiteral("settings.ini");
    if (!QFile::exists(file))
        return true;
    SettingsStore store;
    // A settings file that exists but cannot be opened counts as allowing multiple instances.
    return !store.open(file) || multipleInstancesAllowedIn(store);
}

bool multipleInstancesAllowedIn(const SettingsStore &settings)
{
    return settingFlag(settings, Setting::AllowMultipleInstances);
}
