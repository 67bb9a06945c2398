// Looks, highlighters and view options through the main window: the key set
// each look writes, the Syntax menu and the extension table on real files,
// folds of the C++ scanner in a real editor, and every toggle on two tabs.
#include "appearance/gui/Appearance.h"
#include "support/AppFixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

namespace {
const QByteArray kCpp = "// folds\n"                       // 0
                        "#include <vector>\n"               // 1
                        "/* a comment\n"                    // 2
                        "   over three lines */\n"          // 3
                        "  #pragma region Helpers\n"        // 4
                        "int f(int x)\n"                    // 5
                        "{\n"                               // 6
                        "    if (x) {\n"                    // 7
                        "        return 1; // {\n"          // 8
                        "    } else {\n"                    // 9
                        "        s = \"{\";\n"              // 10
                        "    }\n"                           // 11
                        "}\n"                               // 12
                        "#PRAGMA ENDREGION\n"               // 13
                        "int a[] = {1, 2};\n";              // 14

// Runs fn on the window's modal dialog of that name as soon as it is up.
void whenDialog(const QString &name, std::function<void(QDialog *)> fn)
{
    // Uses a polling timer rather than a direct call, because the trigger runs the dialog's own
    // event loop and the timer still fires inside it; so call this before the trigger. The timer
    // has no parent. It stops before fn runs, so fn fires once, and it deletes itself after the
    // first match.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, fn] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == name && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                fn(d);
                return;
            }
    });
    timer->start();
}

// Adds helpers to the shared app fixture for the current editor, action check states, opening
// files into tabs and switching tabs by tag.
struct Fixture : AppFixture {
    using AppFixture::AppFixture;
    EditorEngine *editor() { return form->currentEditor(); }
    bool checked(const char *id) { return form->action(QString::fromLatin1(id))->isChecked(); }
    // Opens a real file into a tab of its own and returns its tag.
    int open(const QString &name, const QByteArray &bytes)
    {
        // The current tab is reused only if it has no file and no changes; otherwise a new tab is
        // made, so each file gets its own tag.
        if (!form->tabs()[form->currentTag()].fileName.isEmpty() || form->tabs()[form->currentTag()].modified)
            form->YeniSekmeOlustur();
        form->DosyayiGuzelAc(write(name, bytes));
        form->TimerTabChangedTimer();   // the pending tab-changed tick, now
        return form->currentTag();
    }
    void activate(int tag)
    {
        // The tab bar takes a position, so the tag is mapped to one first; the timer tick after it
        // applies the switch, as in open.
        form->activateTab(form->tabPositionOfTag(tag));
        form->TimerTabChangedTimer();
    }
};
}

class AppearanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // No desktop portal for these windows: "Automatic" means light.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    // ---------------------------------------------------------------- looks

    void lookSwitchingWritesItsKeySet()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        // With a fresh settings file, Automatic is checked, no look key is written and the editor
        // size is 11 points.
        QVERIFY(fx.checked("Auto1"));
        QCOMPARE(fx.stored("VCL"), QStringLiteral("<absent>"));
        const int size = fx.editor()->view()->editorFont().pointSize();
        QCOMPARE(size, 11);

        // Dark paints the editor 25, 25, 25 with white text, colours the tab bar and darkens the
        // application palette.
        fx.trigger("Dark1");
        QCOMPARE(fx.stored("VCL"), QStringLiteral("Dark"));
        QVERIFY(fx.checked("Dark1") && !fx.checked("Auto1") && !fx.checked("Light1"));
        QCOMPARE(fx.editor()->view()->backgroundColor(), QColor(25, 25, 25));
        QCOMPARE(fx.editor()->view()->textColor(), QColor(255, 255, 255));
        QVERIFY(f.tabBar()->styleSheet().contains(QStringLiteral("rgb(55,71,79)")));
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
        // In the dark look the size goes to FontsizeDark and the light key stays unwritten, so
        // each look keeps its own set of keys.
        fx.trigger("IncreaseFontSize1");
        QCOMPARE(fx.stored("FontsizeDark"), QStringLiteral("12"));
        QCOMPARE(fx.stored("Fontsize"), QStringLiteral("<absent>"));
        // The colour is queued before the trigger, so the colour dialog's request receives it.
        fx.dialogs->answer(QColor(10, 20, 30));
        fx.trigger("BackgroundColor1");
        // Stored as $00BBGGRR in hex: blue 30 is 1E, green 20 is 14 and red 10 is 0A.
        QCOMPARE(fx.stored("BackgroundColorDark"), QStringLiteral("$001E140A"));
        QCOMPARE(fx.stored("BackgroundColor"), QStringLiteral("<absent>"));

        fx.trigger("Light1");
        QCOMPARE(fx.stored("VCL"), QStringLiteral("Light"));
        QCOMPARE(fx.editor()->view()->backgroundColor(), QColor(255, 255, 255));
        // Light has no size of its own yet, so the default 11 shows, not dark's 12.
        QCOMPARE(fx.editor()->view()->editorFont().pointSize(), 11);
        QVERIFY(f.tabBar()->styleSheet().contains(QStringLiteral("rgb(205,217,231)")));
        fx.trigger("DecreaseFontSize1");
        QCOMPARE(fx.stored("Fontsize"), QStringLiteral("10"));
        QCOMPARE(fx.stored("FontsizeDark"), QStringLiteral("12"));

        // The next start takes the stored look; the other tab follows on activation.
        fx.trigger("Dark1");
        // create builds the window again from the stored settings: the dark look, its 12 points
        // and its background come back.
        fx.create();
        QVERIFY(Appearance::of(fx.f()).DarkFlag);
        QCOMPARE(fx.editor()->view()->editorFont().pointSize(), 12);
        QCOMPARE(fx.editor()->view()->backgroundColor(), QColor(10, 20, 30));
    }

    void storedFontAndFallback()
    {
        // Consolas is not on this machine: the system's fixed face shows, the name stays stored.
        Fixture fx(QStringLiteral("syn"), "Fontstyle=5\r\nFontsize=1\r\nTextcolor=clNavy\r\n");
        const QFont font = fx.editor()->view()->editorFont();
        QVERIFY(font.bold() && font.italic() && !font.underline());
        QCOMPARE(font.pointSize(), 1);
        QCOMPARE(fx.editor()->view()->textColor(), QColor(0, 0, 128));
        if (QFontInfo(QFont(QStringLiteral("Consolas"))).family() != QLatin1String("Consolas"))
            QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        fx.trigger("DecreaseFontSize1");   // at 1 point: nothing
        QCOMPARE(fx.editor()->view()->editorFont().pointSize(), 1);
        // Reading the settings writes nothing. Fontname appears only when a size change stores the
        // whole font, and then under the stored name, not the fallback family.
        QCOMPARE(fx.stored("Fontname"), QStringLiteral("<absent>"));
        fx.trigger("IncreaseFontSize1");
        QCOMPARE(fx.stored("Fontsize"), QStringLiteral("2"));
        QCOMPARE(fx.stored("Fontname"), QStringLiteral("Consolas"));
        QCOMPARE(fx.stored("Fontstyle"), QStringLiteral("5"));
        QCOMPARE(fx.stored("Textcolor"), QStringLiteral("clNavy"));

        // Ctrl + wheel is the same pair of commands.
        QWidget *viewport = fx.editor()->view()->widget()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
        QVERIFY(viewport);
        // An angle delta of 120 is one notch up; with Control held it raises the size from 2 to 3.
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &up);
        QCOMPARE(fx.stored("Fontsize"), QStringLiteral("3"));
    }

    void fontDialogsAndWindows()
    {
        // A tab width of 0 is not used; the editor falls back to 4.
        Fixture fx(QStringLiteral("syn"), "TabWidth=0\r\n");
        QCOMPARE(fx.editor()->view()->tabWidth(), 4);
        QFont chosen(QStringLiteral("DejaVu Sans Mono"), 14);
        chosen.setUnderline(true);
        fx.dialogs->answer(chosen);
        fx.trigger("FontProperties1");
        QCOMPARE(fx.stored("Fontsize"), QStringLiteral("14"));
        // Only underline is set on the chosen font, so the style number is 2. The text colour is
        // written along with the font.
        QCOMPARE(fx.stored("Fontstyle"), QStringLiteral("2"));
        QCOMPARE(fx.stored("Fontname"), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(fx.stored("Textcolor"), QStringLiteral("clBlack"));
        fx.dialogs->answer(QVariant());   // cancelled: nothing changes
        fx.trigger("ChangeTextColor1");
        QCOMPARE(fx.stored("Textcolor"), QStringLiteral("clBlack"));
        fx.dialogs->answer(QColor(Qt::red));
        fx.trigger("ChangeTextColor1");
        QCOMPARE(fx.stored("Textcolor"), QStringLiteral("clRed"));

        // Registered before the trigger, so it edits the modal tab options window once it is up
        // and then accepts it.
        whenDialog(QStringLiteral("TabOptionsForm"), [](QDialog *d) {
            QCOMPARE(d->findChild<QSpinBox *>(QStringLiteral("TabSize"))->value(), 4);
            d->findChild<QSpinBox *>(QStringLiteral("TabSize"))->setValue(8);
            d->findChild<QCheckBox *>(QStringLiteral("ReplaceBySpace"))->setChecked(true);
            d->findChild<QCheckBox *>(QStringLiteral("TabIndent"))->setChecked(false);
            d->accept();
        });
        fx.trigger("TabOptions1");
        QCOMPARE(fx.stored("TabWidth"), QStringLiteral("8"));
        QCOMPARE(fx.stored("TabsToSpaces"), QStringLiteral("True"));
        QCOMPARE(fx.stored("TabIndent"), QStringLiteral("False"));
        // The three tab options reach the current editor as well as the settings.
        QVERIFY(fx.editor()->view()->tabsToSpaces() && !fx.editor()->view()->tabIndents() && fx.editor()->view()->tabWidth() == 8);

        whenDialog(QStringLiteral("LineSpacingForm"), [](QDialog *d) {
            d->findChild<QSpinBox *>()->setValue(3);
            d->accept();
        });
        fx.trigger("ChangeLineSpacing1");
        QCOMPARE(fx.stored("ExtraLineSpacing"), QStringLiteral("3"));
        QCOMPARE(fx.editor()->view()->extraLineSpacing(), 3);
        // Rejecting the window keeps the earlier spacing even though 9 was entered.
        whenDialog(QStringLiteral("LineSpacingForm"), [](QDialog *d) {
            d->findChild<QSpinBox *>()->setValue(9);
            d->reject();
        });
        fx.trigger("ChangeLineSpacing1");
        QCOMPARE(fx.stored("ExtraLineSpacing"), QStringLiteral("3"));

        // The theme window: OK starts disabled; the dark picture colours the strip at once.
        whenDialog(QStringLiteral("ThemeForm"), [](QDialog *d) {
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("OK"));
            QVERIFY(!ok->isEnabled());
            d->findChild<QToolButton *>(QStringLiteral("DarkPicture"))->click();
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        fx.trigger("ChangeTheme1");
        QCOMPARE(fx.stored("VCL"), QStringLiteral("Dark"));
        QVERIFY(fx.f().tabBar()->styleSheet().contains(QStringLiteral("rgb(55,71,79)")));
        fx.trigger("Light1");
    }

    // ---------------------------------------------------------------- syntax

    void extensionsChooseTheHighlighter()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        QCOMPARE(f.tabs()[f.currentTag()].syntax, 2);   // a new tab: the URL highlighter
        QVERIFY(fx.checked("URLOpener1"));
        // Extensions match in any case (SH, HTML). A .h file and a file with no extension both get
        // the URL highlighter, number 2.
        const struct { const char *name; int number; const char *highlighter; } files[] = {
            {"run.SH", 22, "bash"}, {"x.h", 2, "url"}, {"main.cpp", 3, "cpp"}, {"page.HTML", 7, "html"},
            {"Makefile", 2, "url"}, {"form.vb", 17, "vb"}, {"setup.iss", 21, "inno"}, {"a.f90", 6, "fortran"},
        };
        for (const auto &file : files) {
            const int tag = fx.open(QString::fromLatin1(file.name), "x = 1\n");
            QCOMPARE(f.tabs()[tag].syntax, file.number);
            QCOMPARE(fx.editor()->view()->highlighterName(), QString::fromLatin1(file.highlighter));
        }
        QCOMPARE(fx.stored("DefaultSyntax"), QStringLiteral("<absent>"));
        // Cpp1 leaves DefaultSyntax unwritten, while None1 and URLOpener1 store their names. After
        // None1, a new tab and a .txt file get syntax 0 and no highlighter.
        fx.trigger("Cpp1");
        QCOMPARE(fx.stored("DefaultSyntax"), QStringLiteral("<absent>"));
        fx.trigger("None1");
        QCOMPARE(fx.stored("DefaultSyntax"), QStringLiteral("None"));
        QVERIFY(fx.checked("None1") && !fx.checked("Cpp1"));
        f.YeniSekmeOlustur();
        QCOMPARE(f.tabs()[f.currentTag()].syntax, 0);
        const int text = fx.open(QStringLiteral("notes.txt"), "hello\n");
        QCOMPARE(f.tabs()[text].syntax, 0);
        QCOMPARE(fx.editor()->view()->highlighterName(), QString());
        fx.trigger("URLOpener1");
        QCOMPARE(fx.stored("DefaultSyntax"), QStringLiteral("URL"));
    }

    void tabsKeepTheirHighlighterAndFolds()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        // Opens two files with different highlighters; the Python tab stays current until the C++
        // one is activated.
        const int cpp = fx.open(QStringLiteral("a.cpp"), kCpp);
        const int py = fx.open(QStringLiteral("b.py"), "def f():\n    return 1\n");
        QCOMPARE(fx.editor()->view()->highlighterName(), QStringLiteral("python"));
        // Switching back restores the C++ tab's highlighter, its folding and the Syntax menu
        // check.
        fx.activate(cpp);
        QCOMPARE(fx.editor()->view()->highlighterName(), QStringLiteral("cpp"));
        QVERIFY(fx.editor()->view()->folding());
        QVERIFY(fx.checked("Cpp1") && !fx.checked("Python1"));
        // The brace in the string literal on line 10 counts as code.
        const QList<QPair<int, int>> expected = {{2, 3}, {4, 13}, {6, 13}, {7, 12}, {10, 11}};
        QCOMPARE(fx.editor()->view()->foldRanges(), expected);

        // An edit above moves the folds with the text.
        f.MemoSelStartSet(0);
        f.MemoSelTextSet(QStringLiteral("\r\n"));
        const QList<QPair<int, int>> moved = {{3, 4}, {5, 14}, {7, 14}, {8, 13}, {11, 12}};
        QCOMPARE(fx.editor()->view()->foldRanges(), moved);

        fx.trigger("CodeFolding1");   // off everywhere
        QCOMPARE(fx.stored("CodeFolding"), QStringLiteral("False"));
        QVERIFY(fx.editor()->view()->foldRanges().isEmpty());
        QVERIFY(!f.editorOf(py)->view()->folding() && !f.editorOf(cpp)->view()->folding());
        QCOMPARE(fx.editor()->view()->highlighterName(), QStringLiteral("cpp"));
        fx.trigger("CodeFolding1");   // on again, C++ with our scanner
        QCOMPARE(fx.stored("CodeFolding"), QStringLiteral("True"));
        // Turning folding back on recomputes the same moved ranges, and the tabs' syntax numbers
        // are untouched.
        QVERIFY(f.editorOf(py)->view()->folding() && f.editorOf(cpp)->view()->folding());
        QCOMPARE(fx.editor()->view()->foldRanges(), moved);
        QCOMPARE(f.tabs()[cpp].syntax, 3);
        QCOMPARE(f.tabs()[py].syntax, 14);
    }

    void selectedWordHighlighting()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        fx.open(QStringLiteral("w.cpp"), "int value = 1;\nvalue = (value).\nx\n");
        const QString text = fx.text();
        // Selects "(value).", eight characters on one line. The release signal starts the
        // selected-word highlighter, which takes effect later, hence QTRY.
        f.MemoSelStartSet(text.indexOf(QStringLiteral("(value).")));
        f.MemoSelLengthSet(8);
        emit fx.editor()->mouseReleased();
        QTRY_COMPARE(fx.editor()->view()->highlighterName(), QStringLiteral("keyword"));
        QCOMPARE(f.MemoSelLengthGet(), qint64(8));   // the selection stays
        // The tab's own syntax number stays C++ (3) while the keyword highlighter shows.
        QCOMPARE(f.tabs()[f.currentTag()].syntax, 3);
        // Across two lines: nothing happens, the highlight stays.
        f.MemoSelStartSet(0);
        f.MemoSelLengthSet(20);
        emit fx.editor()->mouseReleased();
        // A short wait lets any delayed change appear before the check.
        QTest::qWait(20);
        QCOMPARE(fx.editor()->view()->highlighterName(), QStringLiteral("keyword"));
        // An empty selection gives the tab its own highlighter back.
        f.MemoSelStartSet(0);
        emit fx.editor()->mouseReleased();
        QTRY_COMPARE(fx.editor()->view()->highlighterName(), QStringLiteral("cpp"));
    }

    void linkOpenerOpensWebAndMailOnly()
    {
        Fixture fx;
        EditorEngine *e = fx.editor();
        QCOMPARE(e->view()->highlighterName(), QStringLiteral("url"));
        for (const char *marked : {"https://example.org/x", "www.example.com", "mailto:a@b.c", "ftp://f.example.net/",
                                   "file:///etc/passwd", "news:comp.lang"})
            emit e->linkClicked(QString::fromLatin1(marked));
        QCOMPARE(fx.platform->calls, (QStringList{"openUrl https://example.org/x", "openUrl http://www.example.com",
                                                  "openUrl mailto:a@b.c", "openUrl ftp://f.example.net/"}));
    }

    void ctrlChordsTypeNothing()
    {
        Fixture fx;
        QWidget *w = fx.editor()->view()->widget();
        // Control chords with ; and = must not type their characters; only the plain a appears.
        QTest::keyClick(w, Qt::Key_Semicolon, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_A);
        QCOMPARE(fx.text(), QStringLiteral("a"));
    }

    // ---------------------------------------------------------------- toggles

    void togglesAreWrittenAndReachEveryTab()
    {
        Fixture fx;
        TAppForm &f = fx.f();
        const int first = fx.open(QStringLiteral("one.cpp"), kCpp);
        const int second = fx.open(QStringLiteral("two.cpp"), kCpp);
        // A null key means the toggle is not stored; an empty applied means its effect is not read
        // from the view.
        struct Row {
            const char *id;
            const char *key;           // nullptr: not stored
            const char *written;
            std::function<bool(EditorEngine *)> applied;
        };
        const std::vector<Row> rows = {
            {"DisplaySpecialChars1", "DisplaySpecialChars", "True", [](EditorEngine *e) { return e->view()->whitespaceVisible(); }},
            {"LineNumbers1", "LineNumbers", "False", [](EditorEngine *e) { return !e->view()->lineNumbersVisible(); }},
            {"HighlightActiveLine1", "HighlightActiveLine", "False", [](EditorEngine *e) { return !e->view()->activeLineVisible(); }},
            {"Wordwrap1", "WordWrap", "True", [](EditorEngine *e) { return e->view()->wordWrap(); }},
            {"CodeFolding1", "CodeFolding", "False", [](EditorEngine *e) { return !e->view()->folding(); }},
            {"HighlightEvenLines1", nullptr, nullptr, [](EditorEngine *e) { return e->view()->lineShading() == 2; }},
            {"HighlightOddLines1", nullptr, nullptr, [](EditorEngine *e) { return e->view()->lineShading() == 1; }},
            {"HighlightSelectedText1", "HighlightSelectedText", "False", {}},
            {"DisplayLoadTime1", "DisplayLoadTime", "False", {}},
        };
        // Each toggle is triggered once from its default. Its stored value is then checked, and
        // its effect is checked on both open tabs, not just the current one.
        for (const Row &r : rows) {
            fx.trigger(r.id);
            if (r.key)
                QVERIFY2(fx.stored(QString::fromLatin1(r.key)) == QLatin1String(r.written), r.id);
            if (r.applied)
                QVERIFY2(r.applied(f.editorOf(first)) && r.applied(f.editorOf(second)), r.id);
        }
        // Odd and even shading exclude each other.
        QVERIFY(fx.checked("HighlightOddLines1") && !fx.checked("HighlightEvenLines1"));
        // The new value holds for a tab made later, and after a restart.
        f.YeniSekmeOlustur();
        QVERIFY(!fx.editor()->view()->lineNumbersVisible() && fx.editor()->view()->whitespaceVisible());
        fx.create();
        // The restarted window shows the toggled states in its checked actions.
        QVERIFY(!fx.checked("LineNumbers1") && fx.checked("DisplaySpecialChars1") && !fx.checked("DisplayLoadTime1"));

        fx.trigger("StatusBar1");
        QCOMPARE(fx.stored("StatusBar"), QStringLiteral("False"));
        QVERIFY(fx.f().statusBar()->isHidden());
        fx.trigger("ToolBar1");
        QCOMPARE(fx.stored("ToolBar"), QStringLiteral("False"));
        QVERIFY(fx.f().toolBar()->isHidden());
        fx.trigger("AlwaysonTop1");
        QCOMPARE(fx.stored("AlwaysOnTop"), QStringLiteral("True"));
        QVERIFY(fx.f().windowFlags() & Qt::WindowStaysOnTopHint);
        // Staying on top also shows a hint, with a leading space; turning it off clears the hint.
        QCOMPARE(fx.f().statusText(StatusPanel::Hint), QStringLiteral(" Stay on Top"));
        fx.trigger("AlwaysonTop1");
        QVERIFY(!(fx.f().windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(fx.f().statusText(StatusPanel::Hint), QString());
        // Answering No to the restart question still stores the value but starts no restart.
        fx.dialogs->answerButton(DialogButton::No);
        fx.trigger("MenuHotkeys1");
        QCOMPARE(fx.stored("MenuHotkeys"), QStringLiteral("False"));
        QCOMPARE(fx.dialogs->messages().last(), QStringLiteral("Restart Application?"));
        QCOMPARE(fx.platform->restarts, 0);
        fx.trigger("BigIcons1");
        QCOMPARE(fx.stored("BigIcons"), QStringLiteral("True"));
        // The 32-pixel icon size goes through ScaleDimension, as the window applies it.
        QCOMPARE(fx.f().toolBar()->iconSize().width(), ScaleDimension(fx.f(), 32));
    }

    void rightToLeftNeedsTheClassicEngine()
    {
        Fixture syn;
        // With the syn engine the layout is refused with a message; nothing is stored and the
        // action stays unchecked.
        syn.trigger("RighttoLeftLayout1");
        QCOMPARE(syn.dialogs->asked.last().title, QStringLiteral("Right-to-Left Layout"));
        QCOMPARE(syn.dialogs->messages().last(), QStringLiteral("Please use the classic text engine!"));
        QCOMPARE(syn.stored("RightToLeft"), QStringLiteral("<absent>"));
        QVERIFY(!syn.checked("RighttoLeftLayout1"));

        Fixture memo(QStringLiteral("memo"));
        // A second tab, so the change must reach more than one editor.
        memo.f().YeniSekmeOlustur();
        memo.trigger("RighttoLeftLayout1");
        QCOMPARE(memo.stored("RightToLeft"), QStringLiteral("True"));
        for (EditorEngine *e : openEditors(memo.f()))
            QVERIFY(e->view()->rightToLeft());
        // The memo engine hides the Syntax menu and the line numbers action.
        QVERIFY(!memo.f().menu(QStringLiteral("Syntax"))->menuAction()->isVisible());
        QVERIFY(!memo.f().action(QStringLiteral("LineNumbers1"))->isVisible());
    }

    void escapeLeavesFullScreen()
    {
        Fixture fx(QStringLiteral("syn"), {}, AppFixture::Start::Ready);
        fx.f().show();
        fx.trigger("FullScreen1");
        QVERIFY(fx.f().isFullScreen());
        // Full screen pauses the window placement only: the unsaved-changes
        // marker is still written when the text changes.
        QVERIFY(fx.f().readyFlag());
        fx.f().MemoSelTextSet("typed in full screen");
        QCOMPARE(fx.stored("UnsavedChanges"), QStringLiteral("Yes"));
        // Escape is sent to the editor widget, not the window. It still leaves full screen and
        // unchecks the action.
        QTest::keyClick(fx.editor()->view()->widget(), Qt::Key_Escape);
        QVERIFY(!fx.f().isFullScreen());
        QVERIFY(!fx.checked("FullScreen1"));
        QVERIFY(fx.f().readyFlag());
    }
};

// Builds the application object and runs the private slots in the order they are declared.
QTEST_MAIN(AppearanceTest)
#include "qtest_appearance.moc"
