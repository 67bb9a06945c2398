// Interface languages in the window: the file chosen from the locale, the
// language window and its restart, right-to-left message boxes, the shipped
// translation's completeness, and a pseudo language that shows every text
// that escapes Translate.
#include "appearance/gui/FormLanguage.h"
#include "core/Languages.h"
#include "core/gui/InterfaceTexts.h"
#include "support/AppFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>

namespace {
// Root of the source tree, one level above the test data; the template script and the shipped
// German file are found under it.
const QString kSourceRoot = QStringLiteral(SCRIVORA_TEST_DATA "/..");

// Sets environment variables for one test and puts them back after.
struct EnvironmentScope {
    // Each set() appends the name with the value it had before, so the destructor has something to
    // restore; an empty saved value is treated as unset.
    QList<QPair<QByteArray, QByteArray>> saved;
    void set(const char *name, const QByteArray &value)
    {
        saved.append({name, qgetenv(name)});
        qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        for (const auto &[name, value] : saved)
            value.isEmpty() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
        // Empties the translation entries so a language loaded by this test is not carried into
        // the next one.
        setTranslationEntries({}, {});
    }
};

// The template tool run over the sources and this build's tables.
QStringList runTemplateTool(const QStringList &extra, int *exitCode = nullptr)
{
    // The temporary directory and its tables file live only until this function returns, which is
    // after the tool has finished.
    QTemporaryDir dir;
    QFile tables(dir.filePath("tables.txt"));
    tables.open(QIODevice::WriteOnly);
    tables.write(tableInterfaceTexts().join(u'\n').toUtf8() + '\n');
    // Closing flushes the table texts to disk before the tool reads them.
    tables.close();
    QProcess p;
    // The tool gets the sources' texts from the script's own scan plus the table texts written
    // above; callers add their own arguments through extra.
    p.start(QStringLiteral("python3"), QStringList{kSourceRoot + "/scripts/language-template.py", "--table-texts",
                                                   tables.fileName()} + extra);
    // Waits up to two minutes; the exit code is read even if the tool has not finished by then.
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitCode();
    // One result per output line, with blank lines dropped; exitCode is filled only when the
    // caller passes a pointer.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Builds a readable location for a failure message by walking up the parent chain and putting each
// enclosing menu's title in front, so an action "Copy" inside menu "Edit" gives "Edit > Copy".
QString menuPathOf(const QAction *a)
{
    QString path = a->text();
    for (QObject *o = a->parent(); o; o = o->parent())
        if (auto *m = qobject_cast<QMenu *>(o))
            path = m->title() + " > " + path;
    return path;
}

// English words left once every translated piece ([[...]]) is taken out;
// names and values (the product, file names of the test) may stay.
QStringList bareWords(const QString &text)
{
    // Non-greedy, so "[[A]] x [[B]]" loses both pieces but keeps " x " between them.
    static const QRegularExpression translated(QStringLiteral("\\[\\[.*?\\]\\]"));
    // Runs of two or more letters only, so single letters, digits and punctuation such as "&"
    // never count as English.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList names = {"Scrivora", "TESSARY", "UTF"};
    QStringList words;
    // For "[[Lines]]: 12 in file.txt" the rest is ": 12 in file.txt", which yields "in", "file"
    // and "txt".
    const QString rest = QString(text).remove(translated);
    for (auto it = word.globalMatch(rest); it.hasNext();)
        if (const QString w = it.next().captured(); !names.contains(w))
            words << w;
    return words;
}
}

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void languageChosenFromTheLocale()
    {
        // Builds a private language folder so the test does not depend on the shipped files.
        QTemporaryDir langs;
        {
            QFile f(langs.filePath("German.lang.txt"));
            f.open(QIODevice::WriteOnly);
            // Starts with a UTF-8 byte-order mark and ends lines with CR LF, so the reader must
            // cope with both.
            f.write("\xEF\xBB\xBF{&File}&Datei\r\n{Warning}Warnung\r\n");
        }
        {
            QFile f(langs.filePath("Arabic.lang.txt"));
            f.open(QIODevice::WriteOnly);
            f.write("{Warning}\xD8\xAA\xD8\xAD\xD8\xB0\xD9\x8A\xD8\xB1\n");
        }
        {
            QFile f(langs.filePath("LanguageCodes.csv"));
            f.open(QIODevice::WriteOnly);
            // The first row has spaces around the comma and a file name in different letter case
            // from the file on disk.
            f.write("3079 , german.LANG.txt\r\n1031,German.lang.txt\r\n3073,Arabic.lang.txt\r\n");
        }
        EnvironmentScope env;
        env.set("SCRIVORA_LANGUAGE_DIR", langs.path().toUtf8());

        // stored is the settings text the fixture starts with; fileMenu is the caption expected on
        // the first menu of the menu bar.
        struct Case { const char *locale; QByteArray stored; const char *fileMenu; };
        const Case cases[] = {
            {"de_AT.UTF-8", "", "&Datei"},                       // mapped, name matched ignoring case
            {"fr_FR.UTF-8", "", "&File"},                        // not in the table: English
            {"fr_FR.UTF-8", "LanguageFile=German.lang.txt\r\n", "&Datei"},
            {"de_DE.UTF-8", "LanguageFile=English.lang.txt\r\n", "&File"},   // English chosen by name
        };
        // A fresh fixture for each case, because the language is picked once, at start-up, from
        // the locale and the stored choice.
        for (const Case &c : cases) {
            // LC_ALL overrides the other locale variables, so it alone decides the locale each
            // case sees.
            env.set("LC_ALL", c.locale);
            AppFixture fx("syn", c.stored);
            QCOMPARE(fx.f().menuBar()->actions().first()->text(), QString(c.fileMenu));
        }

        // Arabic through the locale: translated, but the boxes stay left to
        // right, for the mirroring follows the stored choice only.
        env.set("LC_ALL", "ar_EG.UTF-8");
        AppFixture fx;
        fx.f().showWarning("x");
        // The title is the Arabic entry for "Warning", which proves the file was loaded through
        // the locale.
        QCOMPARE(fx.dialogs->asked.last().title, QString::fromUtf8("\xD8\xAA\xD8\xAD\xD8\xB0\xD9\x8A\xD8\xB1"));
        QVERIFY(!fx.dialogs->asked.last().rightToLeft);
    }

    void messageBoxesMirrorForRightToLeftLanguages()
    {
        // The real message box, looked at while it is up.
        for (bool rtl : {true, false}) {
            // The real dialogs, not the scripted ones, so the layout direction of an actual
            // QMessageBox can be checked.
            QtDialogs dialogs;
            MessageRequest req;
            req.message = "m";
            req.title = "t";
            req.kind = DialogKind::Confirmation;
            req.buttons = {DialogButton::Yes, DialogButton::No};
            req.captions = {"Yes", "No"};
            req.rightToLeft = rtl;
            Qt::LayoutDirection seen = Qt::LayoutDirectionAuto;
            // A zero-delay timer fires only once the box's modal event loop is running; it records
            // the direction and clicks a button, without which message() would not return.
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                seen = box->layoutDirection();
                box->buttons().first()->click();
            });
            dialogs.message(nullptr, req);
            QCOMPARE(seen, rtl ? Qt::RightToLeft : Qt::LeftToRight);
        }
        // The window asks for it for the three languages written right to left.
        for (const char *lang : {"Arabic.lang.txt", "Hebrew.lang.txt", "Persian.lang.txt", "Turkish.lang.txt",
                                 "arabic.lang.txt"}) {
            // Each name becomes the stored choice; Turkish and the lower-case Arabic name are
            // expected not to mirror.
            AppFixture fx("syn", QByteArray("LanguageFile=") + lang + "\r\n");
            fx.f().askYesNo("q");
            // True only for names beginning with a capital A, H or P, so the check on the file
            // name is case sensitive.
            QCOMPARE(fx.dialogs->asked.last().rightToLeft, QByteArray(lang).startsWith("A") || QByteArray(lang).startsWith("H")
                                                               || QByteArray(lang).startsWith("P"));
        }
    }

    void languageWindowListsAndRestarts()
    {
        QTemporaryDir langs;
        auto write = [&](const char *name, const QByteArray &bytes) {
            QFile f(langs.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        };
        // Translator names are listed after the "INFO:Translated By" key, separated by a comma.
        write("Turkish.lang.txt", "{INFO:Translated By}Ay\xC5\x9F" "e, Can\n{OK}Tamam\n");
        write("German.lang.txt", "{OK}OK\n");
        // The key is present but empty, so this language has no translators to show.
        write("Klingon.lang.txt", "{INFO:Translated By}\n");
        EnvironmentScope env;
        env.set("SCRIVORA_LANGUAGE_DIR", langs.path().toUtf8());
        AppFixture fx("syn", "LanguageFile=Turkish.lang.txt\r\n");
        // Opens the language window through its menu action.
        fx.trigger("Language1");
        auto *w = fx.window<TFormLanguage>();
        QVERIFY(w);
        auto *list = w->findChild<QComboBox *>("LanguageList");
        auto *memo = w->findChild<QPlainTextEdit *>("TranslatorsMemo");
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // English appears although it has no file, and the entries come in alphabetical order.
        QCOMPARE(items, QStringList({"English", "German", "Klingon", "Turkish"}));
        QCOMPARE(list->currentText(), QString("Turkish"));
        // The comma-separated names come out one per line.
        QCOMPARE(memo->toPlainText(), QString::fromUtf8("Ay\xC5\x9F" "e\nCan"));
        list->setCurrentText("English");
        // English has no file and shows a fixed credit.
        QCOMPARE(memo->toPlainText(), QString("Tessary"));
        list->setCurrentText("German");
        QCOMPARE(memo->toPlainText(), QString("INFO:Translated By"));   // no entry: the key shows
        list->setCurrentText("Klingon");
        QCOMPARE(memo->toPlainText(), QString());

        // The starting choice again: OK just closes.
        list->setCurrentText("Turkish");
        w->okClick();
        QVERIFY(fx.dialogs->asked.isEmpty());
        // QTRY_VERIFY keeps polling, since the window may be destroyed only after the event loop
        // runs.
        QTRY_VERIFY(!fx.window<TFormLanguage>());

        // Another choice: No keeps everything; Yes stores it and restarts.
        fx.trigger("Language1");
        w = fx.window<TFormLanguage>();
        w->findChild<QComboBox *>("LanguageList")->setCurrentText("English");
        // The scripted answer must be set before okClick, which asks the restart question straight
        // away.
        fx.dialogs->answerButton(DialogButton::No);
        w->okClick();
        QCOMPARE(fx.dialogs->asked.last().text, QString("Restart Application?"));
        QCOMPARE(fx.dialogs->asked.last().title, QString("Confirmation"));
        // The question is asked left to right here, as the current language, Turkish, is not one
        // that mirrors.
        QVERIFY(!fx.dialogs->asked.last().rightToLeft);
        QCOMPARE(fx.stored("LanguageFile"), QString("Turkish.lang.txt"));
        QCOMPARE(fx.platform->restarts, 0);
        // On No the stored file and the restart count are unchanged, and the window stays open for
        // another choice.
        QVERIFY(w->isVisible());
        fx.dialogs->answerButton(DialogButton::Yes);
        w->okClick();
        QCOMPARE(fx.stored("LanguageFile"), QString("English.lang.txt"));
        // On Yes the new file is stored and exactly one restart is requested.
        QCOMPARE(fx.platform->restarts, 1);
    }

    void shippedGermanIsComplete()
    {
        int exitCode = -1;
        // With --check the tool exits with a non-zero code if the file lacks entries and prints
        // what is missing.
        const QStringList missing = runTemplateTool(
            {"--check", kSourceRoot + "/data/share/Languages/German.lang.txt"}, &exitCode);
        if (exitCode != 0)
            qWarning().noquote() << "Regenerate with scripts/language-template.py and translate:\n"
                                 << missing.join(u'\n');
        QCOMPARE(exitCode, 0);
    }

    void pseudoLanguageLeavesNoBareEnglish()
    {
        const QStringList entries = runTemplateTool({});
        // Guards against a tool that runs but returns almost nothing, which would let the test
        // pass vacuously.
        QVERIFY(entries.size() > 300);
        QTemporaryDir langs;
        {
            QFile f(langs.filePath("Pseudo.lang.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (const QString &e : entries) {
                // Each entry must be a whole key in braces, such as "{&File}".
                QVERIFY2(e.startsWith(u'{') && e.endsWith(u'}'), qPrintable(e));
                // "{&File}" becomes "{&File}[[&File]]", so every translated text shows up wrapped
                // in double brackets and anything outside them missed Translate.
                f.write((e + "[[" + e.mid(1, e.size() - 2) + "]]\n").toUtf8());
            }
        }
        EnvironmentScope env;
        env.set("SCRIVORA_LANGUAGE_DIR", langs.path().toUtf8());
        AppFixture fx("syn", "LanguageFile=Pseudo.lang.txt\r\n", AppFixture::Start::Deferred);
        TAppForm &f = fx.f();
        QStringList bare;
        // Records where a text was found together with the text itself, so the failure message can
        // point to each leftover.
        auto check = [&](const QString &where, const QString &text) {
            if (!bareWords(text).isEmpty())
                bare << where + ": " + text;
        };

        // Every menu caption and hint, every tool-bar caption and hint.
        for (QMenu *m : f.findChildren<QMenu *>()) {
            check("menu", m->title());
            for (QAction *a : m->actions()) {
                // Submenus are checked through their own QMenu in the outer loop, so their entry
                // actions are skipped here.
                if (a->isSeparator() || a->menu())
                    continue;
                // The spelling languages are listed by their dictionary codes
                // ("en-US"), which are names, not texts.
                static const QRegularExpression dictionaryCode(QStringLiteral("^[a-z]{2,3}([-_][A-Za-z0-9]+)*$"));
                // "en-US" or "de" match and are skipped; a caption with a space or an upper-case
                // first letter does not match.
                if (dictionaryCode.match(a->text()).hasMatch())
                    continue;
                check("menu item " + menuPathOf(a), a->text());
                check("hint of " + menuPathOf(a), a->statusTip());
            }
        }
        for (QAction *a : f.findChild<QToolBar *>("ToolBar1")->actions()) {
            if (a->isSeparator())
                continue;
            check("tool button " + a->objectName(), a->text());
            check("tool tip " + a->objectName(), a->toolTip());
            check("status hint " + a->objectName(), a->statusTip());
        }
        // The status bar's panels; the encoding name is a name, not a text.
        f.ImlecNerede();
        for (QLabel *l : f.statusBar()->findChildren<QLabel *>())
            if (l->text() != QLatin1String("UTF-8"))
                check("status panel", l->text());

        // A sample of windows: every caption, label and button in them.
        f.MemoLinesTextSet("x\r\n");
        for (const char *id : {"Language1", "SendFeedback1", "FindLines1", "FilterLinesbyLength1", "IDTransformer1",
                               "RegEx1", "Goto1", "SidebySide1", "Statistics1", "CropLines1", "InsertNumbers1",
                               "Insertsametextmultipletimes1", "RandomNumberGenerator1", "Extract1",
                               "ASCIIArt1", "DeleteAfter1", "LinestoFiles1", "SeparateLines1"}) {
            const QWidgetList shown = QApplication::topLevelWidgets();
            // Windows that were already open are noted, so only the ones this action opens are
            // examined.
            const QSet<QWidget *> before(shown.cbegin(), shown.cend());
            fx.trigger(id);
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // Hidden top-level widgets are skipped, which leaves only windows the user would
                // actually see.
                if (before.contains(w) || !w->isVisible())
                    continue;
                check(QString(id) + " caption", w->windowTitle());
                for (QLabel *l : w->findChildren<QLabel *>())
                    check(QString(id) + " label", QTextDocumentFragment::fromHtml(l->text()).toPlainText());
                for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                    check(QString(id) + " button", b->text());
                for (QGroupBox *g : w->findChildren<QGroupBox *>())
                    check(QString(id) + " group", g->title());
                // Closed so the next action's snapshot does not count this window as new.
                w->close();
            }
        }

        // A sample of message boxes: warnings, results with numbers filled in, questions.
        f.MemoClear();
        // Run once on an empty memo and once on text with empty lines, so both a warning and a
        // result message with numbers are recorded.
        fx.trigger("DeleteEmptyLines1");
        f.MemoLinesTextSet("a\r\n\r\nb\r\n\r\n");
        fx.trigger("DeleteEmptyLines1");
        // Asked directly to include a question with Yes and No captions among the boxes checked.
        f.askYesNo(Translate("Restart Application?"), true);
        // Fails if fewer than the three boxes above were recorded, which would leave the check
        // below with little to test.
        QVERIFY(fx.dialogs->asked.size() >= 3);
        for (const ScriptedDialogs::Asked &a : fx.dialogs->asked) {
            check("message title", a.title);
            check("message", a.text);
            for (const QString &c : a.captions)
                check("button", c);
        }
        // Lists every leftover together, instead of stopping at the first one found.
        QVERIFY2(bare.isEmpty(), qPrintable("Shown without translation:\n" + bare.join(u'\n')));
    }
};

QTEST_MAIN(LanguageTest)
#include "qtest_languages.moc"
