// Test-only: with SCRIVORA_TEST_REPORT set, SCRIVORA_TEST_STEPS=<step>[;<step>...]
// makes the real editor take those steps once start-up is over: "tab:<n>"
// activates the tab at position n, any other step triggers the menu item of
// that id ("triggered <id>"), so that a test sends only the user's keys and clicks
// through the X server. Ctrl+Alt+Shift+F12 then reports every tab ("tab
// <position>|<caption>|<modified>|<text as UTF-16 LE hex>|<x> <y> <w> <h>" with
// the tab's place on the screen, "active <position>", "checked <ids of checked
// items>", "button <window title>|<caption>|<x> <y> <w> <h>" for each button of
// another window shown, then "end"). Without the variables nothing happens.
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/TestReport.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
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
                       .arg(f.tabs()[tag].modified ? 1 : 0)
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
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == &f || !w->isVisible())
            continue;
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            const QPoint at = b->mapToGlobal(QPoint(0, 0));
            testReport(QStringLiteral("button %1|%2|%3 %4 %5 %6")
                           .arg(w->windowTitle(), b->text())
                           .arg(at.x())
                           .arg(at.y())
                           .arg(b->width())
                           .arg(b->height()));
        }
    }
    testReport(QStringLiteral("end"));
}

void runWhenReady(TAppForm &f, const QStringList &ids)
{
    QTimer::singleShot(10, &f, [&f, ids] {
        if (!f.readyFlag()) {
            runWhenReady(f, ids);
            return;
        }
        for (const QString &id : ids)
            if (id.startsWith(QLatin1String("tab:"))) {
                f.activateTab(id.mid(4).toInt());
            } else if (QAction *a = f.action(id)) {
                a->trigger();
                testReport(QStringLiteral("triggered ") + id);
            }
    });
}

const LifecycleRegistrar testSteps(LifecycleStage::WindowCreating, 900, [](TAppForm &f, int) {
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
