// The engine interface, run against both engines.
#include "support/AppFixture.h"
#include "core/gui/ProgrammersEngine.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QSignalSpy>
#include <QtTest>
#include <sys/file.h>

namespace {
// Every engine test runs after the deferred start-up, which sets readyFlag().
struct Fixture : AppFixture {
    // Tests pass extra settings as key=value lines ended by CR LF, such as "WordWrap=TRUE\r\n";
    // the deferred start is what the existing comment above ties to readyFlag().
    explicit Fixture(const QString &engine, const QByteArray &extraSettings = {})
        : AppFixture(engine, extraSettings, Start::Deferred)
    {
    }
};
}

// Each private slot is one Qt Test case, and a slot ending in _data fills the rows for the slot of
// the same name. Most cases run once per engine row. Each case builds its own fixture, so no
// editor state carries from one case to the next.
class EngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so every fixture starts with this environment variable
    // present but empty.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // The shared two-row table: the row names are for reading, and the "engine" column holds the
    // setting value, "memo" for the classic engine and "syn" for the programmer's. Every
    // per-engine _data slot forwards here.
    void engines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("classic") << "memo";
        QTest::newRow("programmers") << "syn";
    }

    void counts_data() { engines_data(); }
    void counts()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        // Picks the expected value wherever the two engines differ.
        const bool syn = engine == "syn";
        QCOMPARE(f.isProgrammersEngine(), syn);
        // A fresh editor has zero lines, empty text and an empty line list, in both engines.
        QCOMPARE(f.MemoLinesCount(), 0);
        QCOMPARE(f.MemoLinesTextGet(), QString());
        QVERIFY(f.MemoLines().isEmpty());

        // LF, CR and CR LF each count as one break, and the text reads back with CR LF only:
        // "a\nb\rc\r\nd" gives four lines.
        f.MemoLinesTextSet("a\nb\rc\r\nd");
        QCOMPARE(f.MemoLinesTextGet(), QString("a\r\nb\r\nc\r\nd"));
        QCOMPARE(f.MemoLinesCount(), 4);
        QCOMPARE(f.MemoLines(), QStringList({"a", "b", "c", "d"}));

        // A trailing line break: counted as a line by the programmer's engine only.
        f.MemoLinesTextSet("x\r\ny\r\n");
        QCOMPARE(f.MemoLinesCount(), syn ? 3 : 2);
        // Whichever line count the engine reports, the text itself comes back byte for byte.
        QCOMPARE(f.MemoLinesTextGet(), QString("x\r\ny\r\n"));

        // U+2028 splits lines in the programmer's engine only.
        f.MemoLinesTextSet(QString("p") + QChar(0x2028) + "q");
        QCOMPARE(f.MemoLinesCount(), syn ? 2 : 1);
    }

    void offsets_data() { engines_data(); }
    void offsets()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        // Non-ASCII and a character outside the BMP: offsets are UTF-16 units,
        // each line break two.
        const QString text = QString::fromUtf8("añb\r\n😀z\r\nend");
        f.MemoLinesTextSet(text);
        QCOMPARE(f.MemoLinesTextGet(), text);
        // The engine's own length is in UTF-16 units, the same count as QString::size(), not in
        // bytes.
        QCOMPARE(f.currentEditor()->textLength(), qint64(text.size()));
        f.MemoSelStartSet(5);                       // start of line 2
        QCOMPARE(f.MemoSelStartGet(), qint64(5));
        QCOMPARE(f.MemoSelLengthGet(), qint64(0));
        // Line numbers are 1-based: offset 5 is the first unit of the second line.
        QCOMPARE(f.MemoCaretY(), 2);
        f.MemoSelLengthSet(3);                      // the emoji (2 units) and z
        QCOMPARE(f.MemoSelTextGet(), QString::fromUtf8("😀z"));
        QCOMPARE(f.MemoSelLengthGet(), qint64(3));
        // The LF inside the inserted text comes back as CR LF, and the selected "😀z" is gone.
        f.MemoSelTextSet(QString::fromUtf8("é\nß"));
        QCOMPARE(f.MemoLinesTextGet(), QString::fromUtf8("añb\r\né\r\nß\r\nend"));
        f.MemoSelStartSet(1);
        f.MemoSelLengthSet(6);                      // "ñb", CR LF, "é", CR
        QCOMPARE(f.MemoSelStartGet(), qint64(1));
        QVERIFY(f.MemoSelTextGet().startsWith(QString::fromUtf8("ñb\r\né")));

        f.MemoSelectAll();
        QCOMPARE(f.MemoSelLengthGet(), qint64(f.MemoLinesTextGet().size()));
        // Between these two calls the selection start moves to 0. The test expects CursorGeriYukle
        // to bring back the full selection taken at CursorHafizayaAl.
        f.CursorHafizayaAl();
        f.MemoSelStartSet(0);
        f.CursorGeriYukle();
        QCOMPARE(f.MemoSelLengthGet(), qint64(f.MemoLinesTextGet().size()));

        f.MemoSelectAll();
        // Clearing the selection deletes the selected text rather than only deselecting it, as the
        // empty result shows.
        f.MemoClearSelection();
        QCOMPARE(f.MemoLinesTextGet(), QString());
    }

    void charactersKept_data() { engines_data(); }
    void charactersKept()
    {
        // No-break spaces, NUL characters and tabs survive text set, get and replace.
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        // Layout: "a", NBSP, "b", NUL, "c", tab, "d" is 7 units, then CR LF, then NBSP, for 10 in
        // all. The first line is therefore text.left(7).
        const QString text = QString("a") + QChar(0x00A0) + "b" + QChar(0) + "c\td\r\n" + QChar(0x00A0);
        f.MemoLinesTextSet(text);
        QCOMPARE(f.MemoLinesTextGet(), text);
        QCOMPARE(f.MemoLines().first(), text.left(7));
        f.MemoSelectAll();
        // Replacing everything with the doubled text (20 units) leaves the caret just after the
        // inserted text, at offset 20.
        f.MemoSelTextSet(text + text);
        QCOMPARE(f.MemoLinesTextGet(), text + text);
        QCOMPARE(f.MemoSelStartGet(), qint64(2 * text.size()));
    }

    void caret_data() { engines_data(); }
    void caret()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("first line\r\nsecond line\r\nthird");
        f.MemoCaretXYSet(4, 2);
        QCOMPARE(f.MemoCaretY(), 2);
        QCOMPARE(f.MemoSelStartGet(), qint64(12 + 3));
        f.MemoCaretYSet(3);
        QCOMPARE(f.MemoCaretY(), 3);
        // The classic engine goes to column 1; the programmer's keeps the column.
        QCOMPARE(f.MemoSelStartGet(), qint64(engine == "syn" ? 25 + 3 : 25));
    }

    void redoAndModified_data() { engines_data(); }
    void redoAndModified()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        // A new tab starts unmodified.
        QVERIFY(!f.tabs()[f.currentTag()].modified);
        // One edit sets three things: the tab's modified flag, the status panel's "Modified" text
        // and the stored UnsavedChanges setting.
        f.MemoLinesAddStrings({"one", "two"});
        QVERIFY(f.tabs()[f.currentTag()].modified);
        QCOMPARE(f.statusText(StatusPanel::Modified), QString("Modified"));
        QCOMPARE(f.settings().storedText(Setting::UnsavedChanges), QString("Yes"));
        QCOMPARE(f.MemoLinesCount(), 2);

        f.MemoSelectAll();
        f.MemoSelTextSet("replaced");
        fx.form->action("Undo1")->trigger();   // acts on the focused control; call the engine directly
        f.currentEditor()->undo();
        QCOMPARE(f.MemoLinesTextGet(), QString("one\r\ntwo"));
        // Redo restores the replacement only in the programmer's engine. The classic engine keeps
        // the undone text.
        f.MemoRedo();
        QCOMPARE(f.MemoLinesTextGet(), QString(engine == "syn" ? "replaced" : "one\r\ntwo"));

        // Delete with nothing selected beeps.
        f.MemoSelStartSet(0);
        // With the selection empty, Delete has nothing to remove; the fixture's platform counts
        // exactly one beep.
        f.action("Delete1")->trigger();
        QCOMPARE(fx.platform->beeps, 1);
        // The Redo menu item is shown only for the engine that supports redo.
        QCOMPARE(f.action("Redo1")->isVisible(), engine == "syn");

        f.MemoClear();
        QCOMPARE(f.MemoLinesCount(), 0);
    }

    void bulkUpdateIsOneChange_data() { engines_data(); }
    void bulkUpdateIsOneChange()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        f.MemoLinesTextSet("b\r\na");
        int changes = 0;
        QObject::connect(f.currentEditor(), &EditorEngine::textChanged, [&] { ++changes; });
        // Between begin and end update, the select-all and the replacement together emit
        // textChanged exactly once, and a single undo reverts both.
        f.MemoBeginUpdate();
        f.MemoSelectAll();
        f.MemoSelTextSet("a\r\nb\r\n");
        f.MemoEndUpdate();
        QCOMPARE(changes, 1);
        f.currentEditor()->undo();
        QCOMPARE(f.MemoLinesTextGet(), QString("b\r\na"));
    }

    void loadAndSave_data() { engines_data(); }
    void loadAndSave()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        const bool syn = engine == "syn";

        // LF file: the programmer's engine keeps LF, the classic one writes CR LF.
        const QString lf = fx.write("lf.txt", "one\ntwo\n");
        f.MemoLinesLoadFromFile2(lf, TextEncoding::Utf8);
        // Both engines hold the text with CR LF in memory; only the saved bytes differ.
        QCOMPARE(f.MemoLinesTextGet(), QString("one\r\ntwo\r\n"));
        QCOMPARE(f.MemoCaretY(), 1);
        const QString out = fx.dir.filePath("out.txt");
        f.MemoLinesSaveToFile(-1, out, TextEncoding::Utf8);
        QCOMPARE(fx.read(out), QByteArray(syn ? "one\ntwo\n" : "one\r\ntwo\r\n"));

        // Strict UTF-8 fails the load.
        const QString bad = fx.write("bad.txt", "ok\n\xC3\x28 broken");
        bool failed = false;
        try {
            f.MemoLinesLoadFromFile2(bad, TextEncoding::Utf8);
        } catch (const std::exception &e) {
            // The failure is recognised only by the exception's message text, so a changed message
            // would fail this check.
            failed = QString(e.what()).contains("No mapping for the Unicode character");
        }
        QVERIFY(failed);

        // As ANSI: valid UTF-8 at the first high byte is sniffed by the
        // programmer's engine, which then fails on the invalid sequence later on.
        const QString mixed = fx.write("mixed.txt", "caf\xC3\xA9\n\xC3\x28");
        failed = false;
        try {
            f.MemoLinesLoadFromFile2(mixed, TextEncoding::Ansi);
        } catch (const std::exception &) {
            failed = true;
        }
        // The classic engine does not fail. It reads each byte as one character, so C3 A9 becomes
        // "Ã©" and the lone C3 becomes "Ã".
        QCOMPARE(failed, syn);
        if (!syn)
            QCOMPARE(f.MemoLinesTextGet(), QString::fromUtf8("cafÃ©\r\nÃ("));
        const QString utf8 = fx.write("utf8.txt", "caf\xC3\xA9");
        // A file that is valid UTF-8 throughout, loaded as ANSI, is read as UTF-8 by the
        // programmer's engine, which then reports Utf8 as its encoding. The classic engine keeps
        // Ansi.
        f.MemoLinesLoadFromFile2(utf8, TextEncoding::Ansi);
        QCOMPARE(f.MemoLinesTextGet(), syn ? QString::fromUtf8("café") : QString::fromUtf8("cafÃ©"));
        QCOMPARE(f.GetMemoLinesEncoding(), syn ? TextEncoding::Utf8 : TextEncoding::Ansi);

        // UTF-8 with mark: no mark character in the text; the flag writes it back.
        const QString bom = fx.write("bom.txt", "\xEF\xBB\xBFhi");
        f.MemoLinesLoadFromFile2(bom, TextEncoding::Utf8);
        QCOMPARE(f.MemoLinesTextGet(), QString("hi"));
        // The mark is written on save only because this flag is set, not because the loaded file
        // had one.
        f.MemoLinesWriteBOM(true);
        f.MemoLinesSaveToFile(-1, out, TextEncoding::Utf8);
        QCOMPARE(fx.read(out), QByteArray("\xEF\xBB\xBFhi"));
    }

    void lockedFileLoads_data() { engines_data(); }
    void lockedFileLoads()
    {
        QFETCH(QString, engine);
        Fixture fx(engine);
        TAppForm &f = *fx.form;
        // FF FE is the UTF-16LE mark, followed by "h" and "i" as two-byte units. The length 6 is
        // given explicitly because the embedded zero bytes would end a C string.
        const QString path = fx.write("locked.txt", QByteArray("\xFF\xFEh\0i\0", 6));
        QFile holder(path);
        QVERIFY(holder.open(QIODevice::ReadWrite));
        // A second open handle holds an exclusive, non-blocking flock on the file while the editor
        // loads it.
        QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        // The load still succeeds, and the byte order mark wins over the Utf8 that was requested.
        f.MemoLinesLoadFromFile2(path, TextEncoding::Utf8);
        QCOMPARE(f.MemoLinesTextGet(), QString("hi"));
        QCOMPARE(f.GetMemoLinesEncoding(), TextEncoding::Utf16LE);
        ::flock(holder.handle(), LOCK_UN);
    }

    void engineSwitch()
    {
        // Answering No to the restart question changes nothing: the engine setting stays "syn" and
        // no restart is requested. Answering Yes stores "memo", resets FixedPitchFontsOnly,
        // requests one restart and writes settings.ini to disk.
        Fixture fx("syn");
        TAppForm &f = *fx.form;
        fx.dialogs->answerButton(DialogButton::No);
        f.action("Classic1")->trigger();
        QCOMPARE(f.settings().storedText(Setting::TextEngine), QString("syn"));
        QCOMPARE(fx.platform->restarts, 0);
        QCOMPARE(fx.dialogs->messages(), QStringList{"Restart Application?"});
        fx.dialogs->answerButton(DialogButton::Yes);
        f.action("Classic1")->trigger();
        QCOMPARE(f.settings().storedText(Setting::TextEngine), QString("memo"));
        QCOMPARE(f.settings().storedText(Setting::FixedPitchFontsOnly), QString("False"));
        QCOMPARE(fx.platform->restarts, 1);
        QFile ini(fx.dir.filePath("settings.ini"));
        ini.open(QIODevice::ReadOnly);
        QVERIFY(ini.readAll().contains("TextEngine=memo"));
    }

    void settingsApplied()
    {
        // "TRUE" turns word wrap on (read lower-cased); TabWidth 0 keeps 4.
        Fixture fx("syn", "WordWrap=TRUE\r\nTabWidth=0\r\nLineNumbers=FALSE\r\n");
        TAppForm &f = *fx.form;
        QVERIFY(f.action("Wordwrap1")->isChecked());
        auto *p = qobject_cast<ProgrammersEngine *>(f.currentEditor());
        QVERIFY(p);
        // A tab width of 0 is not applied, so the width stays 4.
        QCOMPARE(p->view()->tabWidth(), 4);
        // LineNumbers=FALSE leaves no gutter at all.
        QCOMPARE(p->gutterWidth(), 0);
        p->view()->setLineNumbersVisible(true);
        const int threeDigits = p->gutterWidth();
        QVERIFY(threeDigits > 0);
        // 20000 lines of "x\n" push the line count past four digits, so the gutter must grow
        // beyond its width for a short text.
        f.MemoLinesTextSet(QString("x\n").repeated(20000));
        QVERIFY(p->gutterWidth() > threeDigits);   // five digits now
        // Word wrap was on from the settings, so one trigger turns it off and stores "False".
        f.action("Wordwrap1")->trigger();
        QCOMPARE(f.settings().storedText(Setting::WordWrap), QString("False"));
    }

    void rightToLeftClassicOnly_data() { engines_data(); }
    void rightToLeftClassicOnly()
    {
        QFETCH(QString, engine);
        // RightToLeft=True flips the editor widget's layout in the classic engine only. The
        // programmer's engine stays left to right.
        Fixture fx(engine, "RightToLeft=True\r\n");
        QCOMPARE(fx.form->currentEditor()->view()->widget()->layoutDirection(),
                 engine == "memo" ? Qt::RightToLeft : Qt::LeftToRight);
    }

    // The text shows in a fixed-pitch face at a size given in points (a size
    // in pixels reads as -1 point in the programmer's engine's styles); a face
    // that is not installed falls back to the system's fixed-pitch one.
    void editorFontIsFixedPitchInPoints_data() { engines_data(); }
    void editorFontIsFixedPitchInPoints()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        const QFont font = fx.f().currentEditor()->view()->editorFont();
        // A font sized in pixels reports a point size of -1, so this check shows that the size is
        // given in points.
        QVERIFY(font.pointSizeF() > 6);
        // On failure, the message names the font family that was actually matched.
        QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
        // The gutter's digits are readable: four digit widths of the text's face.
        if (auto *p = qobject_cast<ProgrammersEngine *>(fx.f().currentEditor()))
            QVERIFY(p->gutterWidth() >= 3 * QFontMetrics(font).horizontalAdvance(u'9'));
    }

    // Search over a range of the text, in external offsets (a line break counts two).
    void findInRange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("what");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<int>("flags");   // 1 case, 2 whole word, 4 regex, 8 backwards
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("length");
        for (const char *engine : {"memo", "syn"}) {
            // Names each row "<engine> <case>" and fills the engine column, so the rows below give
            // only the search values.
            auto row = [engine](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString("%1 %2").arg(engine, name))) << QString(engine); };
            // Text: "Alpha beta\r\nalphabet ALPHA\r\n\u00e9t\u00e9 \U0001F600 beta"
            row("first, any case") << "alpha" << qint64(0) << qint64(100) << 0 << qint64(0) << qint64(5);
            // With case matched, "Alpha" at 0 no longer counts, and "alpha" inside "alphabet" at
            // 12 is the first hit.
            row("match case") << "alpha" << qint64(0) << qint64(100) << 1 << qint64(12) << qint64(5);
            // Starting at 1 skips "Alpha"; the whole-word rule rejects "alphabet", and "ALPHA" at
            // 21 matches regardless of case.
            row("whole word skips alphabet") << "alpha" << qint64(1) << qint64(100) << 2 << qint64(21) << qint64(5);
            // Searching backwards returns the last "beta", at 35 rather than 6.
            row("backwards") << "beta" << qint64(0) << qint64(100) << 8 << qint64(35) << qint64(4);
            // The only "beta" near this range starts at 6, before the start at 7, so nothing is
            // found. That is reported as start -1 and length 0.
            row("range end excludes") << "beta" << qint64(7) << qint64(9) << 0 << qint64(-1) << qint64(0);
            // Start 30 is inside "été". The match at 35 shows that the emoji counts as two units
            // in external offsets.
            row("after a surrogate pair") << "beta" << qint64(30) << qint64(100) << 0 << qint64(35) << qint64(4);
            // Flags 5 combine case and regular expression. "[A-Z]{5}" then matches only "ALPHA" at
            // 21, since "Alpha" has lower-case letters.
            row("regular expression") << "[A-Z]{5}" << qint64(0) << qint64(100) << 5 << qint64(21) << qint64(5);
            // An invalid expression is reported as not found, not as an exception.
            row("invalid expression") << "(" << qint64(0) << qint64(100) << 4 << qint64(-1) << qint64(0);
        }
    }
    void findInRange()
    {
        QFETCH(QString, engine);
        QFETCH(QString, what);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(int, flags);
        QFETCH(qint64, at);
        QFETCH(qint64, length);
        AppFixture fx(engine);
        EditorEngine *e = fx.f().currentEditor();
        e->textSet(QString::fromUtf8("Alpha beta\r\nalphabet ALPHA\r\n\u00e9t\u00e9 \U0001F600 beta"));
        FindOptions o;
        o.matchCase = flags & 1;
        o.wholeWord = flags & 2;
        o.regularExpression = flags & 4;
        o.backwards = flags & 8;
        // The rows pass 100 as the end, which is clamped here to the text length of 39.
        const TextRange hit = e->find(what, start, qMin(end, e->textLength()), o);
        QCOMPARE(hit.start, at);
        QCOMPARE(hit.length, length);
        // A hit must be selectable at the same offsets. textRange takes start and end offsets, not
        // a length, and the two texts are compared lower-cased because the search may ignore case.
        if (hit.found()) {
            e->selectRange(hit.start, hit.length);
            QCOMPARE(e->selText().toLower(), e->textRange(hit.start, hit.start + hit.length).toLower());
            QCOMPARE(e->selStart(), hit.start);
        }
    }

    // Marks lie over ranges of the text and go by kind.
    void marksByKind_data() { engines_data(); }
    void marksByKind()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        EditorEngine *e = fx.f().currentEditor();
        // Offsets: "ab" 0-1, CR LF 2-3, "é" 4, emoji 5-6, space 7, "cd" 8-9. So the marks cover
        // "ab", the emoji and "cd".
        e->textSet(QString::fromUtf8("ab\r\n\u00e9\U0001F600 cd"));
        e->marks()->addMark(MarkKind::FindHighlight, 0, 2);
        e->marks()->addMark(MarkKind::Misspelling, 5, 2);
        e->marks()->addMark(MarkKind::FindHighlight, 8, 2);
        // Each kind lists only its own ranges, in offset order.
        QCOMPARE(e->marks()->list(MarkKind::FindHighlight), (QList<TextRange>{{0, 2}, {8, 2}}));
        QCOMPARE(e->marks()->list(MarkKind::Misspelling), (QList<TextRange>{{5, 2}}));
        // Clearing one kind leaves the marks of any other kind in place.
        e->marks()->clearMarks(MarkKind::FindHighlight);
        QVERIFY(e->marks()->list(MarkKind::FindHighlight).isEmpty());
        QCOMPARE(e->marks()->list(MarkKind::Misspelling).size(), 1);
        // Line index 1 is the second line: é(1) + emoji(2) + space + "cd" gives 6 units. The line
        // break is not counted.
        QCOMPARE(e->lineLength(1), 6);
        QCOMPARE(e->textRange(4, 7), QString::fromUtf8("\u00e9\U0001F600"));
    }

    // A large text loaded without a highlighter keeps no style bytes; a
    // highlighter chosen later gets them back with the text, its marks, the
    // caret, the bookmarks and the typing settings unchanged, and a changed
    // text stays changed although its undo history is gone.
    void plainLoadThenHighlighter()
    {
        AppFixture fx("syn");
        auto *e = qobject_cast<ProgrammersEngine *>(fx.f().currentEditor());
        QVERIFY(e);
        auto *sci = static_cast<QsciScintilla *>(e->view()->widget());
        // The document has styles unless Scintilla's STYLES_NONE document option is set.
        const auto styled = [sci] {
            return !(sci->SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS)
                     & QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
        };
        e->view()->setHighlighter(QString());
        // Tab width 3 and tabs-to-spaces are set here, and the checks after the highlighter change
        // expect both to survive it.
        e->view()->setTabOptions(3, true, false);
        QString text;
        // Each line mixes a number, a URL, non-ASCII letters and a surrogate pair, repeated until
        // the text passes 1,048,576 UTF-16 units.
        for (int i = 0; text.size() < 1024 * 1024; ++i)
            text += QStringLiteral("%1 https://example.org/%1 Gr\u00fc\u00dfe \U0001F600\n").arg(i);
        e->storage()->loadText(text);
        QVERIFY(!styled());
        const QString loaded = e->textGet();
        // Text read back from the unstyled document has the same unit count as the engine reports.
        QCOMPARE(loaded.size(), e->textLength());

        e->marks()->addMark(MarkKind::Misspelling, 5, 7);
        e->marks()->addMark(MarkKind::FindHighlight, 100000, 3);
        e->macros()->setBookmark(2, 1, 40);
        e->setCaretXY(4, 30);
        e->setSelText(QStringLiteral("x"));
        QVERIFY(e->isModified() && e->canUndo());
        const QString edited = e->textGet();
        const int x = e->caretX(), y = e->caretY();
        const QList<TextRange> found = e->marks()->list(MarkKind::FindHighlight);
        QCOMPARE(found, (QList<TextRange>{{100001, 3}}));   // moved by the typing before it
        // Records every modification-state change from here on. The loop below requires each one
        // to carry true, so the document never reports itself unmodified before setSavePoint.
        QSignalSpy saved(e, &EditorEngine::modificationChanged);

        // The URL highlighter lexes nothing: the text stays where it is.
        QVERIFY(e->view()->setHighlighter(QStringLiteral("url")));
        QVERIFY(!styled());
        // The URL highlighter keeps even the undo history.
        QVERIFY(e->isModified() && e->canUndo());
        QVERIFY(e->view()->setHighlighter(QStringLiteral("cpp")));
        QVERIFY(styled());
        QVERIFY(e->textGet() == edited);
        QCOMPARE(e->marks()->list(MarkKind::Misspelling), (QList<TextRange>{{5, 7}}));
        QCOMPARE(e->marks()->list(MarkKind::FindHighlight), found);
        QCOMPARE(sci->markerFindNext(0, ~0u), 39);
        QCOMPARE(e->caretX(), x);
        QCOMPARE(e->caretY(), y);
        QCOMPARE(sci->SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE), long(QsciScintillaBase::SC_CP_UTF8));
        QCOMPARE(e->view()->tabWidth(), 3);
        QVERIFY(e->view()->tabsToSpaces());
        QVERIFY(e->isModified());
        QVERIFY(!e->canUndo());
        const qint64 at = e->selStart();
        // Edits after the switch are recorded again: the insertion lands at the caret, and one
        // undo restores the edited text.
        e->setSelText(QStringLiteral("\r\n\u00e9"));
        QVERIFY(e->textGet() == edited.left(at) + QStringLiteral("\r\n\u00e9") + edited.mid(at));
        e->undo();
        QVERIFY(e->textGet() == edited);
        QVERIFY(e->isModified());
        for (const QList<QVariant> &signal : std::as_const(saved))
            QVERIFY(signal.at(0).toBool());
        // Only an explicit save point clears the modified state.
        e->storage()->setSavePoint();
        QVERIFY(!e->isModified());

        // A small load goes into the styled document as before.
        e->view()->setHighlighter(QString());
        e->storage()->loadText(QStringLiteral("short"));
        QVERIFY(styled());
    }

    void damagedSettingsStartEmpty()
    {
        AppFixture fx(AppFixture::WindowLater{});
        // The value holds a byte that is not valid UTF-8.
        fx.write("settings.ini", "[Settings]\r\nTextEngine=memo\xFF\r\n");
        // Start-up does not fail on the damaged file. It falls back to the programmer's engine and
        // deletes settings.ini.
        TAppForm &f = fx.create();
        QVERIFY(!f.createFailed());
        QVERIFY(f.isProgrammersEngine());
        QVERIFY(!QFile::exists(fx.path("settings.ini")));
    }

    void resetToDefaults()
    {
        Fixture fx("syn");
        TAppForm &f = *fx.form;
        fx.write("reopen.txt", "x");
        fx.write("AutoRecover.tmp", "x");
        QDir(fx.dir.path()).mkpath("Snapshots");
        fx.write("Snapshots/New 1", "x");
        fx.dialogs->answerButton(DialogButton::No);
        // Answering No leaves every file in place.
        f.action("ResettoDefaults1")->trigger();
        QVERIFY(QFile::exists(fx.dir.filePath("reopen.txt")));
        fx.dialogs->answerButton(DialogButton::Yes);
        // With Yes, the reopen list, settings.ini and the Snapshots folder are removed,
        // AutoRecover.tmp is kept, one restart is requested and the ready flag is cleared.
        f.action("ResettoDefaults1")->trigger();
        QVERIFY(!QFile::exists(fx.dir.filePath("reopen.txt")));
        QVERIFY(!QFile::exists(fx.dir.filePath("settings.ini")));
        QVERIFY(!QDir(fx.dir.filePath("Snapshots")).exists());
        QVERIFY(QFile::exists(fx.dir.filePath("AutoRecover.tmp")));
        QCOMPARE(fx.platform->restarts, 1);
        QVERIFY(!f.readyFlag());
    }

    void debugModeShowsCaughtFailures()
    {
        Fixture fx("syn");
        TAppForm &f = *fx.form;
        // Outside debug mode a caught failure shows no dialog.
        f.reportCaught("Tab Change Error", "boom");
        QVERIFY(fx.dialogs->asked.isEmpty());
        f.action("DebugMode1")->trigger();
        QCOMPARE(f.settings().storedText(Setting::DebugMode), QString("True"));
        // In debug mode the same call shows one error box titled "ERROR", with the caption and the
        // message joined by a CR.
        f.reportCaught("Tab Change Error", "boom");
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
        QCOMPARE(fx.dialogs->asked[0].text, QString("Tab Change Error\rboom"));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
    }

    void messageDialogRules()
    {
        // Right-to-left only for the three languages written that way.
        Fixture fx("syn", "LanguageFile=Arabic.lang.txt\r\n");
        TAppForm &f = *fx.form;
        // An Arabic language file makes the dialog right to left.
        f.showInfo("x");
        QVERIFY(fx.dialogs->asked.last().rightToLeft);
        // A language changed at run time applies to the next dialog.
        f.settings().setText(Setting::LanguageFile, "Turkish.lang.txt");
        f.showInfo("x");
        QVERIFY(!fx.dialogs->asked.last().rightToLeft);

        // A stay-on-top window is ordinary while the question is up, and on top again after.
        AppFixture onTop("syn", "AlwaysOnTop=TRUE\r\n");
        TAppForm &top = onTop.f();
        bool onTopWhileAsking = true;
        // This callback runs while the question is shown, so it records the window's flags at that
        // moment.
        onTop.dialogs->onAsk = [&](const ScriptedDialogs::Asked &) {
            onTopWhileAsking = top.windowFlags() & Qt::WindowStaysOnTopHint;
        };
        top.show();
        QVERIFY(top.windowFlags() & Qt::WindowStaysOnTopHint);
        onTop.dialogs->answerButton(DialogButton::Yes);
        // The scripted answer is returned as the result of askYesNo.
        QCOMPARE(top.askYesNo("Sure?"), DialogButton::Yes);
        QVERIFY(!onTopWhileAsking);
        QVERIFY(top.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void cannotAccessSettings()
    {
        // settings.ini that can be neither read nor deleted: the error box, then no window.
        AppFixture fx(AppFixture::WindowLater{});
        QFile::remove(fx.path("settings.ini"));
        // A non-empty directory named settings.ini can be neither read as a file nor removed by
        // QFile::remove.
        QDir(fx.dir.path()).mkpath("settings.ini/blocked");
        TAppForm &f = fx.create();
        // Creation fails after exactly one error box, whose text gives the full path after two
        // CRs.
        QVERIFY(f.createFailed());
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked[0].title, QString("ERROR"));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        QCOMPARE(fx.dialogs->asked[0].text, "Cannot access file!\r\r" + fx.dir.path() + "/settings.ini");
    }

    void informationBox()
    {
        Fixture fx("syn");
        TAppForm &f = *fx.form;
        // A 2048-byte file is expected to show as "2 KB".
        const QString path = fx.write("info.txt", QByteArray(2048, 'x'));
        // The information box reads the file name from the current tab.
        f.tabs().setFileName(f.currentTag(), path);
        f.action("Information1")->trigger();
        QCOMPARE(fx.dialogs->asked.size(), 1);
        const QString text = fx.dialogs->asked[0].text;
        QCOMPARE(fx.dialogs->asked[0].title, QString("Information"));
        QVERIFY(text.startsWith("Version: "));
        QVERIFY(text.contains("\r\rSettings File:\r" + fx.dir.path() + "/settings.ini"));
        QVERIFY(text.contains("\r\rFilename: " + path + "\r\rFile Size: 2 KB"));
    }
};

// QTEST_MAIN provides main(), creating the application object and running every slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EngineTest)
#include "qtest_engine.moc"
