// Reading or writing settings.ini by key name belongs to the settings module;
// everything else goes through the typed entries (core/Settings.h).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(SettingsGuard, NoSourceOutsideTheSettingsModuleUsesTheStoreByKeyName)
{
    // The source root is resolved next to the test data folder; the assertion checks that it
    // really holds the settings sources and prints the path it tried when it does not.
    const QString src = QDir(QStringLiteral(SCRIVORA_TEST_DATA "/../src")).absolutePath();
    ASSERT_TRUE(QDir(src).exists(QStringLiteral("core/Settings.cpp"))) << qPrintable(src);
    // Matches a raw store call name followed by optional blanks and "(". The leading word boundary
    // means "store.ReadString(" is caught but "myReadString(" is not. Because matching is per line
    // of plain text, a call named in a comment or string counts too.
    const QRegularExpression byName(
        QStringLiteral(R"(\b(ReadString|ReadInteger|ValueExists|WriteString|WriteInteger|DeleteKey)\s*\()"));
    // The paths are relative to src with forward slashes, the form relativeFilePath gives back.
    const QSet<QString> module = {QStringLiteral("core/Settings.h"), QStringLiteral("core/Settings.cpp"),
                                  QStringLiteral("core/SettingsStore.h"), QStringLiteral("core/SettingsStore.cpp")};
    QStringList offenders;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(src).relativeFilePath(path);
        // Counted before the module skip, so the four module files are part of the total.
        ++files;
        if (module.contains(rel))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (byName.match(lines[i]).hasMatch())
                offenders << QStringLiteral("%1:%2: %3").arg(rel).arg(i + 1).arg(lines[i].trimmed());
    }
    // Stops the check from passing vacuously when the iterator walks a wrong or empty tree.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(offenders.isEmpty()) << qPrintable(offenders.join(u'\n'));
}
