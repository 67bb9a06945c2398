// Test-only: with SCRIVORA_TEST_REPORT set and SCRIVORA_TEST_SESSION given,
// the real editor reports its tabs once start-up is over ("tab <position>|
// <caption>|<file>|<encoding>|<modified>|<text as UTF-16 LE hex>" and
// "active <position>") and then closes its window, which writes the session.
// SCRIVORA_TEST_SESSION=type:<file> first puts the UTF-16 LE contents of
// <file> into a new tab in ANSI, as typing would, and makes the first tab the
// active one. Without the variables nothing happens.
#include "core/gui/AppForm.h"
#include "core/gui/TestReport.h"

#include <QAction>
#include <QFile>
#include <QTabBar>
#include <QTimer>

namespace {

void reportTabs(TAppForm &f)
{
    QTabBar *bar = f.tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const int tag = f.tagAt(i);
        const TabRecord &rec = f.tabs()[tag];
        const QString text = rec.editor ? rec.editor->textForSave() : QString();
        const QByteArray hex = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex();
        testReport(QStringLiteral("tab %1|%2|%3|%4|%5|%6")
                       .arg(i)
                       .arg(bar->tabText(i), rec.fileName, encodingSettingValue(rec.encoding))
                       .arg(rec.modified ? 1 : 0)
                       .arg(QString::fromLatin1(hex)));
    }
    testReport(QStringLiteral("active %1").arg(bar->currentIndex()));
}

void typeFromFile(TAppForm &f, const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = in.readAll();
    const QString text(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    f.YeniSekmeOlustur();
    f.MemoSelTextSet(text);
    if (QAction *ansi = f.action(QStringLiteral("ANSI1")))
        ansi->trigger();
    f.activateTab(0);
}

// Once the start-up is over: loading files lets queued calls run earlier.
void actWhenReady(TAppForm &f, const QString &how)
{
    QTimer::singleShot(10, &f, [&f, how] {
        if (!f.readyFlag()) {
            actWhenReady(f, how);
            return;
        }
        if (how.startsWith(QLatin1String("type:")))
            typeFromFile(f, how.mid(5));
        reportTabs(f);
        f.close();
    });
}

} // namespace

void runSessionTestHook(TAppForm &f)
{
    if (!testReportEnabled() || qEnvironmentVariableIsEmpty("SCRIVORA_TEST_SESSION"))
        return;
    const QString how = qEnvironmentVariable("SCRIVORA_TEST_SESSION");
    qunsetenv("SCRIVORA_TEST_SESSION");
    actWhenReady(f, how);
}
