// Find, Replace, web search, the Regular Expression and Go To windows driven
// through the main window's menu actions, on both engines.
#include "core/gui/EditorContextMenu.h"
#include "search/gui/FindReplace.h"
#include "search/gui/GoToWindow.h"
#include "search/gui/RegexWindow.h"
#include "search/gui/SearchCommands.h"
#include "support/AppFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest>

namespace {

struct Selection {
    qint64 start, length;
    bool operator==(const Selection &) const = default;
};
Selection selection(TAppForm &f) { return {f.MemoSelStartGet(), f.MemoSelLengthGet()}; }
char *toString(const Selection &s) { return QTest::toString(QStringLiteral("%1+%2").arg(s.start).arg(s.length)); }

// The Find window opened, holding what and match case, then closed again.
void setFind(AppFixture &fx, const QString &what, bool matchCase = false)
{
    fx.trigger("Find1");
    auto *d = SearchState::of(fx.f()).existingDialog(false);
    d->findText()->setText(what);
    d->matchCase()->setChecked(matchCase);
}

TFindReplaceDialog *openReplace(AppFixture &fx, const QString &what, const QString &with, bool matchCase = false)
{
    fx.trigger("Replace1");
    auto *d = SearchState::of(fx.f()).existingDialog(true);
    d->findText()->setText(what);
    d->replaceText()->setText(with);
    d->matchCase()->setChecked(matchCase);
    return d;
}

void newTabWith(AppFixture &fx, const QString &text)
{
    fx.trigger("New1");
    fx.f().MemoLinesTextSet(text);
}

} // namespace

class SearchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << "syn";
        QTest::newRow("classic") << "memo";
    }

    void findNextStepsForwardThenStartsAgain_data() { engines_data(); }
    void findNextStepsForwardThenStartsAgain()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        fx.f().MemoLinesTextSet("ab ab ab");
        // F3 before the Find window was ever used has nothing to look for.
        fx.trigger("FindNext1");
        QCOMPARE(fx.dialogs->messages(), QStringList{"Text not found!"});

        fx.f().MemoSelStartSet(3);
        fx.f().MemoSelLengthSet(2);
        fx.trigger("Find1");
        auto *d = SearchState::of(fx.f()).existingDialog(false);
        QVERIFY(d->isVisible());
        QCOMPARE(d->findText()->text(), QString("ab"));   // the selection
        QVERIFY((d->pos() - fx.f().frameGeometry().topLeft() - QPoint(100, 150)).manhattanLength() <= 8);
        for (qint64 at : {0, 3, 6}) {
            d->findNextButton()->click();
            QCOMPARE(selection(fx.f()), (Selection{at, 2}));
        }
        fx.trigger("FindNext1");
        QCOMPARE(fx.dialogs->asked.last().title, QString("Find"));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Warning);
        QCOMPARE(selection(fx.f()), (Selection{6, 2}));   // unchanged by a miss
        fx.trigger("FindNext1");
        QCOMPARE(selection(fx.f()), (Selection{0, 2}));
        QCOMPARE(fx.dialogs->messages().size(), 2);

        // Matches never overlap; case is ignored unless asked.
        fx.f().MemoLinesTextSet("aaaa ABC");
        setFind(fx, "aa");
        SearchState::of(fx.f()).position = 0;
        fx.trigger("FindNext1");
        QCOMPARE(selection(fx.f()), (Selection{0, 2}));
        fx.trigger("FindNext1");
        QCOMPARE(selection(fx.f()), (Selection{2, 2}));
        setFind(fx, "abc");
        fx.trigger("FindNext1");
        QCOMPARE(selection(fx.f()), (Selection{5, 3}));
        setFind(fx, "abc", true);
        SearchState::of(fx.f()).position = 0;
        fx.trigger("FindNext1");
        QCOMPARE(fx.dialogs->messages().size(), 3);
    }

    void findNextSharesOnePositionAcrossTabs_data() { engines_data(); }
    void findNextSharesOnePositionAcrossTabs()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        fx.f().MemoLinesTextSet("xx ab");
        setFind(fx, "ab");
        fx.trigger("FindNext1");
        QCOMPARE(selection(fx.f()), (Selection{3, 2}));
        const int firstTag = fx.f().currentTag();

        // The next search in another tab starts at the same character position.
        newTabWith(fx, "ab ab ab");
        QVERIFY(fx.f().currentTag() != firstTag);
        fx.trigger("FindNext1");
        QCOMPARE(selection(fx.f()), (Selection{6, 2}));
        // And the Replace window's Find Next continues from there too.
        auto *r = openReplace(fx, "ab", "");
        fx.f().activateTab(0);
        r->findNextButton()->click();
        QCOMPARE(fx.dialogs->asked.last().title, QString("Replace"));
        QCOMPARE(SearchState::of(fx.f()).position, qint64(0));
    }

    void replaceAllIsOneUndoStep_data() { engines_data(); }
    void replaceAllIsOneUndoStep()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        fx.f().MemoLinesTextSet("a\r\na\r\na");
        fx.f().markSaved(fx.f().currentTag());
        auto *d = openReplace(fx, "a", "aa");
        d->replaceAllButton()->click();
        QCOMPARE(fx.text(), QString("aa\r\naa\r\naa"));
        QCOMPARE(fx.dialogs->messages().last(), QString("3 replacements made."));
        QCOMPARE(fx.dialogs->asked.last().title, QString("Replace"));
        QCOMPARE(fx.f().MemoSelLengthGet(), qint64(0));
        fx.f().currentEditor()->undo();
        QCOMPARE(fx.text(), QString("a\r\na\r\na"));

        // Nothing to replace.
        d->findText()->setText("z");
        d->replaceAllButton()->click();
        QCOMPARE(fx.dialogs->messages().last(), QString("No replacements made."));
        QCOMPARE(fx.text(), QString("a\r\na\r\na"));

        // The caret below the last occurrence, the position at the top: the first
        // occurrence is found from the position, the rest from the caret on.
        fx.f().MemoLinesTextSet("b x b x b");
        fx.f().MemoSelStartSet(9);
        d->findText()->setText("B");
        d->replaceText()->setText("c");
        d->replaceAllButton()->click();
        QCOMPARE(fx.text(), QString("c x c x c"));
        QCOMPARE(fx.dialogs->messages().last(), QString("3 replacements made."));

        // Replace All starts at the shared position: above it nothing changes.
        fx.f().MemoLinesTextSet("b b");
        SearchState::of(fx.f()).position = 1;
        d->replaceAllButton()->click();
        QCOMPARE(fx.text(), QString("b c"));
        QCOMPARE(fx.dialogs->messages().last(), QString("1 replacement made."));
    }

    void replaceActsOnTheSelectedMatchOnly()
    {
        AppFixture fx;
        fx.f().MemoLinesTextSet("one two one");
        auto *d = openReplace(fx, "one", "1");
        d->replaceButton()->click();   // nothing selected: search, then replace
        QCOMPARE(fx.text(), QString("1 two one"));
        QCOMPARE(fx.f().MemoSelLengthGet(), qint64(0));

        fx.f().MemoLinesTextSet("one two one");
        SearchState::of(fx.f()).position = 0;
        d->findNextButton()->click();
        QCOMPARE(selection(fx.f()), (Selection{0, 3}));
        d->replaceButton()->click();
        QCOMPARE(fx.text(), QString("1 two one"));
        // A selection moved away from the found match is never replaced:
        // Replace searches on from the shared position instead.
        fx.f().MemoLinesTextSet("one two one");
        SearchState::of(fx.f()).position = 0;
        d->findNextButton()->click();
        fx.f().MemoSelStartSet(4);
        fx.f().MemoSelLengthSet(3);   // "two"
        d->replaceButton()->click();
        QCOMPARE(fx.text(), QString("one two 1"));
        // Nothing left to find: "Text not found!", and the selection stays as it is.
        fx.f().MemoSelStartSet(0);
        fx.f().MemoSelLengthSet(3);
        d->replaceButton()->click();
        QCOMPARE(fx.dialogs->messages(), QStringList{"Text not found!"});
        QCOMPARE(fx.text(), QString("one two 1"));
    }

    void escapeInTheEditorClosesBothWindows()
    {
        AppFixture fx;
        fx.f().show();
        fx.trigger("Find1");
        fx.trigger("Replace1");
        SearchState &s = SearchState::of(fx.f());
        QVERIFY(s.existingDialog(false)->isVisible() && s.existingDialog(true)->isVisible());
        s.existingDialog(true)->replaceText()->setText("kept");
        QTest::keyClick(fx.f().currentEditor()->view()->widget(), Qt::Key_Escape);
        QVERIFY(!s.existingDialog(false)->isVisible());
        QVERIFY(!s.existingDialog(true)->isVisible());
        // Reopened, the window keeps its replace text.
        fx.trigger("Replace1");
        QCOMPARE(s.existingDialog(true)->replaceText()->text(), QString("kept"));
        QCOMPARE(s.existingDialog(true), SearchState::of(fx.f()).existingDialog(true));
    }

    void webSearchOfSelectionAndLines_data() { engines_data(); }
    void webSearchOfSelectionAndLines()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        fx.f().show();
        fx.f().MemoLinesTextSet("a+b & c\r\n  \r\nx");
        fx.f().MemoSelStartSet(0);
        fx.f().MemoSelLengthSet(7);
        // The editor's context menu: "Search" on top, then the edit items.
        QMenu *menu = buildEditorContextMenu(fx.f(), *fx.f().currentEditor());
        const QList<QAction *> items = menu->actions();
        QCOMPARE(items.first()->text(), QString("Search"));
        QVERIFY(items.at(1)->isSeparator());
        QCOMPARE(items.last()->text(), QString("Select All"));
        items.first()->trigger();
        delete menu;
        QCOMPARE(fx.platform->calls, QStringList{"openUrl https://www.google.com/search?q=a%2Bb %26 c"});

        // A right click opens that menu instead of the component's own.
        QWidget *viewport = qobject_cast<QAbstractScrollArea *>(fx.f().currentEditor()->view()->widget())->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &click);
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(popup->actions().first()->objectName(), QString("Search1"));
        popup->close();

        // Blank selection: nothing opens.
        fx.platform->calls.clear();
        fx.f().MemoSelStartSet(9);
        fx.f().MemoSelLengthSet(4);
        Search1Click(fx.f());
        QVERIFY(fx.platform->calls.isEmpty());

        // Every line: blank lines open nothing.
        fx.trigger("SearchEveryLine1");
        QCOMPARE(fx.platform->calls.size(), 2);
        QVERIFY(fx.dialogs->messages().isEmpty());
    }

    void searchEveryLineAsksAboveTenLines()
    {
        AppFixture fx;
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QString("w%1").arg(i);
        fx.f().MemoLinesTextSet(lines.join("\r\n"));
        fx.trigger("SearchEveryLine1");
        QVERIFY(fx.dialogs->messages().isEmpty());
        QCOMPARE(fx.platform->calls.size(), 10);
        QCOMPARE(fx.platform->calls.last(), QString("openUrl https://www.google.com/search?q=w10"));

        fx.platform->calls.clear();
        fx.f().MemoLinesTextSet(lines.join("\r\n") + "\r\nw11");
        fx.dialogs->answerButton(DialogButton::No);
        fx.trigger("SearchEveryLine1");
        QCOMPARE(fx.dialogs->messages(), QStringList{"Search Every Line with Google\r\rAre you sure?"});
        QCOMPARE(fx.dialogs->asked.last().title, QString("Confirmation"));
        QVERIFY(fx.platform->calls.isEmpty());
        fx.dialogs->answerButton(DialogButton::Yes);
        fx.trigger("SearchEveryLine1");
        QCOMPARE(fx.platform->calls.size(), 11);
    }

    void regexWindowActsOnTheActiveTab_data() { engines_data(); }
    void regexWindowActsOnTheActiveTab()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        fx.f().MemoLinesTextSet("say \"hi\"");
        fx.trigger("RegEx1");
        QPointer<TFormRegEx> w = fx.window<TFormRegEx>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Regular Expression"));
        QCOMPARE(w->pattern()->toPlainText(), QString("\"(.*?)\""));
        QCOMPARE(w->replacement()->toPlainText(), QString("$1"));
        QVERIFY(w->replaceMode()->isChecked());
        w->show();

        // The tab active at the click, not the one the window was opened over.
        newTabWith(fx, "x \"a\" \"b\"\r\n\"c\" y");
        w->pattern()->setPlainText("\"(.*?)\"\r\n");   // a typed line break does not count
        w->executeButton()->click();
        QCOMPARE(fx.text(), QString("x a b\r\nc y"));
        fx.f().currentEditor()->undo();
        QCOMPARE(fx.text(), QString("x \"a\" \"b\"\r\n\"c\" y"));

        w->listMode()->click();
        QVERIFY(w->replacement()->isHidden());
        w->executeButton()->click();
        QCOMPARE(fx.text(), QString("\"a\"\r\n\"b\"\r\n\"c\"\r\n"));
        fx.f().activateTab(0);
        QCOMPARE(fx.text(), QString("say \"hi\""));

        // A single space is trimmed to nothing: the matches are deleted.
        w->replaceMode()->click();
        QVERIFY(!w->replacement()->isHidden());
        w->replacement()->setPlainText(" ");
        w->executeButton()->click();
        QCOMPARE(fx.text(), QString("say "));

        // Errors: the engine's message, the text unchanged.
        w->pattern()->setPlainText("(ab");
        w->executeButton()->click();
        QVERIFY(fx.dialogs->messages().last().contains("missing closing parenthesis"));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        fx.f().MemoLinesTextSet(QString(40, u'a') + "b");
        w->pattern()->setPlainText("(a+)+$");
        w->executeButton()->click();
        QVERIFY(fx.dialogs->messages().last().contains("limit"));
        QCOMPARE(fx.text(), QString(40, u'a') + "b");

        // List with nothing found empties the text.
        w->listMode()->click();
        w->pattern()->setPlainText("z");
        w->executeButton()->click();
        QCOMPARE(fx.text(), QString());
        w->close();
        QTRY_VERIFY(!w);   // freed when closed
    }

    void goToFollowsTheActiveTab_data() { engines_data(); }
    void goToFollowsTheActiveTab()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        fx.f().MemoLinesTextSet("l1\r\nl2\r\nl3\r\nl4");
        fx.f().MemoCaretYSet(2);
        fx.trigger("Goto1");
        auto *g = fx.window<TFormGoTo>();
        QVERIFY(g);
        QCOMPARE(g->windowTitle(), QString("Go to..."));
        QVERIFY(g->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(g->lineMode()->isChecked());
        QCOMPARE(g->here()->value(), 2);
        QCOMPARE(g->limit()->value(), 4);
        QCOMPARE(g->target()->value(), 1);

        // Past the last line: the box stops at the last one.
        g->target()->setValue(99);
        QCOMPARE(g->target()->value(), 4);
        g->goButton()->click();
        QCOMPARE(fx.f().MemoCaretY(), 4);
        QCOMPARE(g->here()->value(), 4);

        // Another tab: the numbers follow within a tick, and Go acts there.
        newTabWith(fx, "ab\r\nc");
        fx.f().MemoCaretYSet(1);
        QTRY_COMPARE_WITH_TIMEOUT(g->limit()->value(), 2, 1000);
        QCOMPARE(g->target()->maximum(), 2);
        g->target()->setValue(2);
        g->goButton()->click();
        QCOMPARE(fx.f().MemoCaretY(), 2);

        // Offset mode counts a line break as two characters.
        fx.f().MemoSelStartSet(1);
        g->offsetMode()->click();
        QCOMPARE(g->limit()->value(), 5);
        QCOMPARE(g->here()->value(), 1);
        QCOMPARE(g->target()->value(), 1);
        QCOMPARE(g->target()->minimum(), 0);
        g->target()->setValue(4);
        g->goButton()->click();
        QCOMPARE(selection(fx.f()), (Selection{4, 0}));
        g->target()->setValue(50);
        QCOMPARE(g->target()->value(), 5);

        // Back to the first tab of four lines, a target left over from a longer
        // tab is clamped at the click even before a tick.
        g->lineMode()->click();
        fx.f().activateTab(0);
        g->target()->setValue(4);
        fx.f().activateTab(1);
        g->goButton()->click();
        QCOMPARE(fx.f().MemoCaretY(), 2);
    }
};

QTEST_MAIN(SearchTest)
#include "qtest_search.moc"
