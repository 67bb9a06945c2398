// Spell checking with the real en-US dictionary, through the main window's
// menu, its editor's context menu and typing.
#include "aids/gui/SpellChecker.h"
#include "aids/gui/SpellCommands.h"
#include "core/gui/EditorContextMenu.h"
#include "support/AppFixture.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QByteArray kEnUs = "DictionaryCode=en-US\r\n";

SpellChecker &checker(AppFixture &fx) { return spellCheckerOf(fx.f()); }

// The words the active editor has marked, in text order.
QStringList markedWords(AppFixture &fx)
{
    EditorEngine *e = fx.f().currentEditor();
    checker(fx).finish();
    QList<TextRange> marks = e->marks()->list(MarkKind::Misspelling);
    std::sort(marks.begin(), marks.end(), [](const TextRange &a, const TextRange &b) { return a.start < b.start; });
    QStringList out;
    for (const TextRange &r : marks)
        out.append(e->textRange(r.start, r.start + r.length));
    return out;
}

QString selected(AppFixture &fx) { return fx.f().MemoSelTextGet(); }

// Sets the text and the caret (an offset) as a user would find them.
void setText(AppFixture &fx, const QString &text, qint64 caret = 0)
{
    fx.f().MemoLinesTextSet(text);
    fx.f().MemoSelStartSet(caret);
}

// The "Spell Checker" submenu of the context menu as it opens at the caret.
QMenu *spellMenu(AppFixture &fx)
{
    QMenu *menu = buildEditorContextMenu(fx.f(), *fx.f().currentEditor());
    return menu->findChild<QMenu *>(QStringLiteral("SpellChecker1"));
}

QAction *spellItem(QMenu *sub, const QString &name)
{
    for (QAction *a : sub->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// Chooses an item of the "Spell Checker" submenu as it opens at the caret.
bool chooseSpellItem(AppFixture &fx, const char *name)
{
    QAction *a = spellItem(spellMenu(fx), QString::fromLatin1(name));
    if (a)
        a->trigger();
    return a;
}

QStringList suggestionsIn(QMenu *sub)
{
    QStringList out;
    for (QAction *a : sub->actions())
        if (a->objectName() == QLatin1String("SpellSuggestion"))
            out.append(a->text());
    return out;
}

} // namespace

class SpellTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
            QFAIL("the en-US dictionary is missing: run scripts/install-deps.sh");
    }

    // First start: no stored language, "None" checked, nothing marked; F7
    // takes en-US, stores it and goes to the misspelling; "None" takes every
    // mark away again.
    void firstStartNextMisspellingAndNone()
    {
        AppFixture fx(QStringLiteral("syn"), {}, AppFixture::Start::Deferred);
        QVERIFY(fx.f().action(QStringLiteral("None2"))->isChecked());
        QVERIFY(fx.f().findChild<QAction *>(QStringLiteral("SpellLanguage_en-US")));
        setText(fx, QStringLiteral("The quick brown fox\r\njumps ovr the dog"));
        QCOMPARE(markedWords(fx), QStringList());

        fx.trigger("NextMisspelling1");
        QCOMPARE(fx.stored("DictionaryCode"), QStringLiteral("en-US"));
        QVERIFY(fx.f().findChild<QAction *>(QStringLiteral("SpellLanguage_en-US"))->isChecked());
        QVERIFY(!fx.f().action(QStringLiteral("None2"))->isChecked());
        QCOMPARE(selected(fx), QStringLiteral("ovr"));
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("ovr")});

        fx.trigger("None2");
        QCOMPARE(markedWords(fx), QStringList());
        QCOMPARE(fx.stored("DictionaryCode"), QStringLiteral("None"));
        fx.f().MemoSelStartSet(0);
        fx.f().currentEditor()->setSelText(QStringLiteral("Anothr "));
        QCOMPARE(markedWords(fx), QStringList());   // no checking while off
    }

    // The stored language comes back at start; one the machine lacks falls
    // back to en-US.
    void storedLanguageAtStart()
    {
        for (const QByteArray &code : {QByteArray("en-US"), QByteArray("xx-XX")}) {
            AppFixture fx(QStringLiteral("syn"), "DictionaryCode=" + code + "\r\n", AppFixture::Start::Deferred);
            QCOMPARE(checker(fx).language(), QStringLiteral("en-US"));
            setText(fx, QStringLiteral("a wrold"));
            QCOMPARE(markedWords(fx), QStringList{QStringLiteral("wrold")});
        }
    }

    void nextMisspellingSkipsAndWraps()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("one wrold\r\ntwo\r\nthree spellling four"), 6);   // caret inside "wrold"
        fx.trigger("NextMisspelling1");
        QCOMPARE(selected(fx), QStringLiteral("spellling"));
        fx.trigger("NextMisspelling1");
        QCOMPARE(selected(fx), QStringLiteral("wrold"));
        QCOMPARE(fx.f().MemoSelStartGet(), 4);

        setText(fx, QStringLiteral("only wrold here"), 7);
        fx.trigger("NextMisspelling1");
        QCOMPARE(selected(fx), QStringLiteral("wrold"));   // one misspelling: wraps to itself

        setText(fx, QStringLiteral("All words here are fine."));
        fx.dialogs->asked.clear();
        fx.trigger("NextMisspelling1");
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("No misspellings found!")});
    }

    // Typing marks the word; correcting it takes the mark away; lines pasted
    // above move the marks below with them.
    void marksFollowTyping()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("Fine text\r\nmore text"));
        QWidget *editor = fx.f().currentEditor()->view()->widget();
        fx.f().MemoCaretXYSet(10, 1);
        QTest::keyClicks(editor, " speling fine");
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("speling")});
        QCOMPARE(fx.f().MemoLinesTextGet(), QStringLiteral("Fine text speling fine\r\nmore text"));

        fx.f().MemoSelStartSet(0);
        fx.f().MemoSelTextSet(QStringLiteral("new\r\nlnes\r\n"));
        QCOMPARE(markedWords(fx), (QStringList{QStringLiteral("lnes"), QStringLiteral("speling")}));

        const qint64 at = fx.f().MemoLinesTextGet().indexOf(QStringLiteral("speling"));
        fx.f().MemoSelStartSet(at + 4);
        QTest::keyClicks(editor, "l");
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("lnes")});
    }

    // A long text is checked in slices, the lines in view first; edits made
    // while slices are pending leave every mark where its word is.
    void longTextInSlices()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        QStringList lines;
        for (int i = 0; i < 6000; ++i)
            lines.append(i % 500 == 0 ? QStringLiteral("this line has a tyop in it") : QStringLiteral("a fine line of text"));
        SpellChecker &c = checker(fx);
        EditorEngine *e = fx.f().currentEditor();
        QList<TextRange> atVisible;
        connect(&c, &SpellChecker::visibleChecked, this, [&] { atVisible = e->marks()->list(MarkKind::Misspelling); });
        QSignalSpy visible(&c, &SpellChecker::visibleChecked);
        fx.f().MemoLinesTextSet(lines.join(QLatin1String("\r\n")));
        QVERIFY(c.busy());
        QVERIFY(visible.wait(10000));
        QVERIFY(!atVisible.isEmpty());
        QCOMPARE(atVisible.first(), (TextRange{16, 4}));

        // Two lines inserted at the top before the rest is done.
        e->setSelStart(0);
        e->setSelText(QStringLiteral("tyop one\r\ntwo\r\n"));
        QCOMPARE(markedWords(fx), QStringList(13, QStringLiteral("tyop")));
        const QList<TextRange> marks = e->marks()->list(MarkKind::Misspelling);
        QCOMPARE(marks.first(), (TextRange{0, 4}));
        QCOMPARE(marks.last(), (TextRange{e->lineOffset(5502) + 16, 4}));
    }

    // Suggestions in the context menu replace the word; Delete removes it;
    // Clear Errors removes every mark.
    void contextMenuSuggestionsDeleteClear()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("I like speling and wrold"), 9);
        QMenu *sub = spellMenu(fx);
        QVERIFY(sub && sub->menuAction()->isVisible());
        const QStringList suggestions = suggestionsIn(sub);
        QVERIFY2(suggestions.contains(QStringLiteral("spelling")), qPrintable(suggestions.join(u',')));
        QCOMPARE(sub->actions().first()->objectName(), QStringLiteral("SpellSuggestion"));
        for (QAction *a : sub->actions())
            if (a->text() == QLatin1String("spelling"))
                a->trigger();
        QCOMPARE(fx.text(), QStringLiteral("I like spelling and wrold"));
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("wrold")});

        fx.f().MemoSelStartSet(21);
        QVERIFY(chooseSpellItem(fx, "SpellDelete1"));
        QCOMPARE(fx.text(), QStringLiteral("I like spelling and "));

        setText(fx, QStringLiteral("wrold and spellling"));
        QCOMPARE(markedWords(fx).size(), 2);
        fx.f().MemoSelStartSet(8);   // not on a misspelling: only Clear Errors
        sub = spellMenu(fx);
        QVERIFY(!spellItem(sub, QStringLiteral("SpellAdd1")));
        QVERIFY(suggestionsIn(sub).isEmpty());
        spellItem(sub, QStringLiteral("SpellClearErrors1"))->trigger();
        QCOMPARE(markedWords(fx), QStringList());
    }

    // Ignore Once drops one mark and the word comes back with the next check;
    // Ignore accepts the word everywhere for the rest of the run only.
    void ignoreOnceAndIgnore()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("wrold and wrold"), 1);
        QVERIFY(chooseSpellItem(fx, "SpellIgnoreOnce1"));
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("wrold")});
        QCOMPARE(fx.f().currentEditor()->marks()->list(MarkKind::Misspelling).first().start, 10);
        checker(fx).checkAll();
        QCOMPARE(markedWords(fx).size(), 2);

        fx.f().MemoSelStartSet(1);
        QVERIFY(chooseSpellItem(fx, "SpellIgnore1"));
        QCOMPARE(markedWords(fx), QStringList());
        checker(fx).checkAll();
        setText(fx, QStringLiteral("wrold again, nw"));
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("nw")});

        fx.create({}, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("wrold"));
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("wrold")});   // Ignore lasts one run
    }

    // Add keeps the word in the personal word list, so a new window accepts it;
    // a list that cannot be written is reported and the old one stays.
    void addPersistsAcrossRestart()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("Scrivora and Tessary"), 2);
        QVERIFY(chooseSpellItem(fx, "SpellAdd1"));
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("Tessary")});
        const QString list = fx.path(QLatin1String(kPersonalWordList));
        QCOMPARE(parseWordList(AppFixture::read(list)), QStringList{QStringLiteral("Scrivora")});

        fx.create({}, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("Scrivora and Tessary"), 14);
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("Tessary")});

        // A folder standing where the list goes: the write fails and is
        // reported, and what stands there is left as it was.
        QVERIFY(QFile::remove(list));
        QVERIFY(QDir().mkpath(list + QStringLiteral("/keep")));
        fx.dialogs->asked.clear();
        QVERIFY(chooseSpellItem(fx, "SpellAdd1"));
        QCOMPARE(fx.dialogs->messages().size(), 1);
        QVERIFY(fx.dialogs->messages().first().startsWith(
            QStringLiteral("The word could not be added to the personal word list: ")));
        QVERIFY(QFileInfo(list + QStringLiteral("/keep")).isDir());
        QCOMPARE(markedWords(fx), QStringList());   // still accepted in this run
    }

    // With a highlighter only comments, strings and text are read.
    void highlighterLimitsCheckingToProse()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        fx.f().currentEditor()->view()->setHighlighter(QStringLiteral("cpp"));
        setText(fx, QStringLiteral("int wrold = 0; // a wrold\r\nconst char *s = \"in a strng\";"));
        checker(fx).checkAll();
        QCOMPARE(markedWords(fx), (QStringList{QStringLiteral("wrold"), QStringLiteral("strng")}));
        QVERIFY(fx.f().currentEditor()->marks()->list(MarkKind::Misspelling).first().start > 15);
    }

    // The classic engine tells no prose from code: a checker given one reads
    // every word.
    void classicEngineTextIsAllProse()
    {
        AppFixture fx(QStringLiteral("memo"));
        EditorEngine *e = fx.f().currentEditor();
        QVERIFY(!e->prose());
        SpellChecker c(fx.dir.filePath(QStringLiteral("words.txt")));
        QVERIFY(c.setLanguage(QStringLiteral("en-US")));
        c.attach(e);
        e->textSet(QStringLiteral("int wrold = 0; // a wrold"));
        c.checkAll();
        c.finish();
        QCOMPARE(e->marks()->list(MarkKind::Misspelling).size(), 2);
    }

    // A file above the spell-check size loads with checking switched off.
    void largeFileSwitchesCheckingOff()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        const QString big = fx.write(QStringLiteral("big.txt"), QByteArray("wrold ").repeated(200000));
        fx.f().DosyaAc(big, 0);
        QCOMPARE(fx.stored("DictionaryCode"), QStringLiteral("None"));
        QVERIFY(fx.f().action(QStringLiteral("None2"))->isChecked());
        QCOMPARE(markedWords(fx), QStringList());
    }

    void tabsAndAddDictionary()
    {
        AppFixture fx(QStringLiteral("syn"), kEnUs, AppFixture::Start::Deferred);
        setText(fx, QStringLiteral("frist tab"));
        fx.trigger("New1");
        setText(fx, QStringLiteral("secnd tab"));
        fx.f().TimerTabChangedTimer();
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("secnd")});
        fx.f().activateTab(0);
        fx.f().TimerTabChangedTimer();
        QCOMPARE(markedWords(fx), QStringList{QStringLiteral("frist")});
        fx.f().closeTab(1);
        fx.trigger("NextMisspelling1");
        QCOMPARE(selected(fx), QStringLiteral("frist"));

        fx.trigger("AddDictionary1");
        QCOMPARE(fx.platform->calls, QStringList{QStringLiteral("openUrl ") + QLatin1String(kAddDictionaryAddress)});
    }

    // The classic engine has no spell checking: menu and tool button hidden.
    void hiddenWithClassicEngine()
    {
        AppFixture fx(QStringLiteral("memo"), kEnUs, AppFixture::Start::Deferred);
        QVERIFY(!fx.f().menu(QStringLiteral("Tools/Spell Checker"))->menuAction()->isVisible());
        QVERIFY(!fx.f().action(QStringLiteral("NextMisspelling1"))->isVisible());
        QMenu *menu = buildEditorContextMenu(fx.f(), *fx.f().currentEditor());
        QVERIFY(!menu->findChild<QMenu *>(QStringLiteral("SpellChecker1")));
        delete menu;
    }

    // The lines an edit touched, as both engines report them.
    void editedLinesOfBothEngines()
    {
        for (const char *engine : {"syn", "memo"}) {
            AppFixture fx(QString::fromLatin1(engine));
            EditorEngine *e = fx.f().currentEditor();
            e->textSet(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"));
            e->marks()->takeEditedLines();
            QCOMPARE(e->marks()->takeEditedLines(), qMakePair(-1, -1));
            e->selectRange(e->lineOffset(1), 1);
            e->setSelText(QStringLiteral("x\r\ny\r\nz"));
            QCOMPARE(e->marks()->takeEditedLines(), qMakePair(1, 3));
            e->selectRange(e->lineOffset(4), 4);   // "c" and "d" joined away
            e->setSelText(QString());
            QCOMPARE(e->marks()->takeEditedLines(), qMakePair(4, 4));
            QCOMPARE(e->textGet(), QStringLiteral("a\r\nx\r\ny\r\nz\r\n\r\ne"));
            QCOMPARE(e->lineOffset(3), 9);
        }
    }
};

QTEST_MAIN(SpellTest)
#include "qtest_spell.moc"
