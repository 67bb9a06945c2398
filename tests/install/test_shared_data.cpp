// The data shipped with the programs is found from the executable's folder,
// for an installed layout and for a portable copy alike.
#include "core/SharedData.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SharedData, InstalledLayoutAndPortableCopy)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = QDir::cleanPath(root.path());
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("portable")));

    // Portable: no share/ beside the executable's folder, the folder itself holds the data.
    EXPECT_EQ(sharedDataFolder(base + QStringLiteral("/portable")), base + QStringLiteral("/portable/"));
    EXPECT_EQ(sharedDataFolder(base + QStringLiteral("/usr/bin")), base + QStringLiteral("/usr/bin/"));

    // Installed: bin/ beside share/scrivora/; a trailing slash on the input changes nothing.
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("usr/share/scrivora/Languages")));
    EXPECT_EQ(sharedDataFolder(base + QStringLiteral("/usr/bin")), base + QStringLiteral("/usr/share/scrivora/"));
    EXPECT_EQ(sharedDataFolder(base + QStringLiteral("/usr/bin/")), base + QStringLiteral("/usr/share/scrivora/"));
}
