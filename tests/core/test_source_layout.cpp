// The layering of the window code: the gui folders of two areas never
// include each other, directly or around a loop, so that each area's windows
// build on the areas below them only.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>

namespace {

QString sourceRoot() { return QDir(QStringLiteral(SCRIVORA_TEST_DATA "/../src")).absolutePath(); }

// area -> areas whose gui folder its own gui folder includes
QHash<QString, QSet<QString>> guiIncludes()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"(\\w+)/gui/"),
                                            QRegularExpression::MultilineOption);
    QHash<QString, QSet<QString>> edges;
    const QDir root(sourceRoot());
    for (const QString &area : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDirIterator it(root.filePath(area + QStringLiteral("/gui")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString to = m.next().captured(1);
                if (to != area)
                    edges[area].insert(to);
            }
        }
    }
    return edges;
}

// A loop through `from`, as "a -> b -> a"; empty when there is none.
QString loopThrough(const QHash<QString, QSet<QString>> &edges, const QString &from)
{
    QStringList path{from};
    QSet<QString> seen;
    std::function<bool(const QString &)> walk = [&](const QString &at) {
        for (const QString &next : edges.value(at)) {
            if (next == from) {
                path << next;
                return true;
            }
            if (seen.contains(next))
                continue;
            seen.insert(next);
            path << next;
            if (walk(next))
                return true;
            path.removeLast();
        }
        return false;
    };
    return walk(from) ? path.join(QStringLiteral(" -> ")) : QString();
}

} // namespace

TEST(SourceLayout, NoIncludeLoopBetweenTheGuiFoldersOfTwoAreas)
{
    const auto edges = guiIncludes();
    ASSERT_FALSE(edges.isEmpty()) << "no sources under " << sourceRoot().toStdString();
    for (auto it = edges.begin(); it != edges.end(); ++it) {
        const QString loop = loopThrough(edges, it.key());
        EXPECT_TRUE(loop.isEmpty()) << loop.toStdString();
    }
}
