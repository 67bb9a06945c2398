// Test-only: with SCRIVORA_TEST_REPORT set, SCRIVORA_TEST_STEPS=<id>[;<id>...]
// makes the real editor trigger those menu items once start-up is over
// ("triggered <id>"), so that a test sends only the user's keys and clicks
// through the X server. Ctrl+Alt+Shift+F12 then reports every tab ("tab
// <position>|<caption>|<modified>|<text as UTF-16 LE hex>|<x> <y> <w> <h>" with
// the tab's place on the screen, "active <position>", "checked <ids of checked
// items>", then "end"). Without the variables nothing happens.
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/TestReport.h"

#include <QAction>
#include <QTabBar>
#include <QTimer>

namespace {

void reportTabs(TAppForm &f)
{
    QTabBar *bar = f.tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const int tag = f.tagAt(i);
        EditorEngine *e = f.editorOf(tag);
        const QString text = e ? e->textGet() : QString();
        const QByteArray hex = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex();
        const QRect r = bar->tabRect(i);
        const QPoint at = bar->mapToGlobal(r.topLeft());
        testReport(QStringLiteral("tab %1|%2|%3|%4|%5 %6 %7 %8")
                       .arg(i)
                       .arg(bar->tabText(i))
                       .arg(f.Tabs[tag].modified ? 1 : 0)
                       .arg(QString::fromLatin1(hex))
                       .arg(at.x())
                       .arg(at.y())
                       .arg(r.width())
                       .arg(r.height()));
    }
    testReport(QStringLiteral("active %1").arg(bar->currentIndex()));
    QStringList checked;
    for (QAction *a : f.findChildren<QAction *>())
        if (a->isCheckable() && a->isChecked() && !a->objectName().isEmpty())
            checked << a->objectName();
    checked.sort();
    testReport(QStringLiteral("checked ") + checked.join(u' '));
    testReport(QStringLiteral("end"));
}

void runWhenReady(TAppForm &f, const QStringList &ids)
{
    QTimer::singleShot(10, &f, [&f, ids] {
        if (!f.ReadyFlag) {
            runWhenReady(f, ids);
            return;
        }
        for (const QString &id : ids)
            if (QAction *a = f.action(id)) {
                a->trigger();
                testReport(QStringLiteral("triggered ") + id);
            }
    });
}

const LifecycleRegistrar testSteps(LifecycleStage::WindowCreating, [](TAppForm &f, int) {
    if (!testReportEnabled() || qEnvironmentVariableIsEmpty("SCRIVORA_TEST_STEPS"))
        return true;
    auto *report = new QAction(&f);
    report->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12));
    report->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(report, &QAction::triggered, &f, [&f] { reportTabs(f); });
    f.addAction(report);
    const QStringList ids = qEnvironmentVariable("SCRIVORA_TEST_STEPS").split(u';', Qt::SkipEmptyParts);
    qunsetenv("SCRIVORA_TEST_STEPS");
    runWhenReady(f, ids);
    return true;
});

} // namespace
