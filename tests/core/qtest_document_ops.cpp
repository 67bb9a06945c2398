// Work that runs over time stays on the document it started on: started on
// tab A, then the user switches to tab B, or closes A, before it ends. B's
// text and modified flag never change; A gets the result, or, when it was
// closed, nothing and one message. Timers are driven by hand, the picture is
// converted on its real worker thread, Extract Text fetches from a real HTTP
// server on loopback that answers when the test lets it.
#include "aids/gui/ClipboardAuto.h"
#include "aids/gui/KeyPressSimulator.h"
#include "aids/gui/MacroMenu.h"
#include "extract/LoopbackHttp.h"
#include "extract/gui/ExtractWindow.h"
#include "output/PdfTools.h"
#include "output/gui/PdfExport.h"
#include "support/AppFixture.h"
#include "tools/gui/FormAscii.h"
#include "tools/gui/FormSideBySide.h"
#include "tools/gui/FormTextCompare.h"

#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>

namespace {
const QString kClosedMessage =
    QStringLiteral("The document this work started on was closed; its result was not applied.");
const QString kBravo = QStringLiteral("BRAVO document\r\nkeep me");

QString tenLines()
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("line %1 of the ALPHA text").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// Tab A (active, modified) and tab B (saved, unmodified) side by side.
struct TwoTabs {
    AppFixture fx;
    int a = 0;
    int b = 0;

    explicit TwoTabs(const QString &aText)
    {
        TAppForm &f = fx.f();
        a = f.currentTag();
        f.MemoLinesTextSet(aText);
        f.YeniSekmeOlustur();
        b = f.currentTag();
        f.MemoLinesTextSet(kBravo);
        f.markSaved(b);
        f.activateTab(f.tabPositionOfTag(a));
    }
    TAppForm &f() { return fx.f(); }
    EditorEngine *editor(int tag) { return f().editorOf(tag); }
    bool open(int tag) { return f().tabPositionOfTag(tag) >= 0; }
    QString text(int tag) { return editor(tag)->textGet(); }
    void toB() { f().activateTab(f().tabPositionOfTag(b)); }
    // The user goes to B and closes A with its close button, not saving it.
    void closeAFromB()
    {
        toB();
        // Answered before anything else queued: this may run while another dialog is up.
        if (f().tabs()[a].modified)
            fx.dialogs->answers.prepend(int(DialogButton::No));
        f().closeTabButtonClick(f().tabPositionOfTag(a));
    }
    void end(const QString &ending)
    {
        if (ending == QLatin1String("switch"))
            toB();
        else
            closeAFromB();
    }
    // B as it was, and the one message when A was closed.
    void checkB(const QString &ending)
    {
        QVERIFY(open(b));
        QCOMPARE(text(b), kBravo);
        QVERIFY(!f().tabs()[b].modified);
        QCOMPARE(f().currentTag(), b);
        if (ending == QLatin1String("close"))
            QVERIFY(!open(a));
    }
    void checkClosedMessage(const QString &ending)
    {
        QStringList shown = fx.dialogs->messages();
        shown.removeIf([](const QString &m) { return m.startsWith(QLatin1String("Do you want to save")); });
        QCOMPARE(shown, ending == QLatin1String("close") ? QStringList({kClosedMessage}) : QStringList());
    }
};

int typeToTheEnd(KeyPressSimulator &s)
{
    int ticks = 0;
    while (s.tick() >= 0 && ticks < 100000)
        ++ticks;
    return ticks;
}

void addEndings(const char *operation)
{
    for (const char *ending : {"switch", "close"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(operation), QLatin1String(ending))))
            << QString::fromLatin1(ending);
}
} // namespace

class DocumentOpsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // "Computer will press keys": the rest of A's text goes into A.
    void computerTypingStaysOnItsDocument_data()
    {
        QTest::addColumn<QString>("ending");
        addEndings("computer typing");
    }
    void computerTypingStaysOnItsDocument()
    {
        QFETCH(QString, ending);
        TwoTabs t(tenLines());
        KeyPressSimulator &s = KeyPressSimulator::of(t.f());
        s.setRandom([](quint32 bound) -> quint32 { return bound == 99 ? 1 : bound / 2; });
        t.fx.trigger("Computerwillpresskeys1");
        for (int i = 0; i < 30; ++i)
            s.tick();
        QVERIFY(s.computerRunning());
        t.end(ending);
        typeToTheEnd(s);
        QVERIFY(!s.computerRunning());
        t.checkB(ending);
        if (ending == QLatin1String("switch"))
            QCOMPARE(t.text(t.a), tenLines());
        QVERIFY(!t.f().action("Computerwillpresskeys1")->isChecked());
    }

    // Escape in the other tab stops the typing: A gets its whole text back, B keeps its own.
    void escapeInAnotherTabRestoresTheTypedDocument_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("computer typing") << "Computerwillpresskeys1";
        QTest::newRow("user typing") << "KeyPressSimulator1";
    }
    void escapeInAnotherTabRestoresTheTypedDocument()
    {
        QFETCH(QString, mode);
        TwoTabs t(tenLines());
        KeyPressSimulator &s = KeyPressSimulator::of(t.f());
        s.setRandom([](quint32 bound) -> quint32 { return bound == 99 ? 1 : bound / 2; });
        t.fx.trigger(qPrintable(mode));
        for (int i = 0; i < 30; ++i)
            s.tick();
        if (s.userOn())
            QTest::keyClicks(t.editor(t.a)->view()->widget(), "abc");
        QVERIFY(t.text(t.a).size() < tenLines().size());
        t.toB();
        QTest::keyClick(t.editor(t.b)->view()->widget(), Qt::Key_Escape);
        typeToTheEnd(s);
        QVERIFY(!s.computerRunning());
        QVERIFY(!s.userOn());
        t.checkB("switch");
        QCOMPARE(t.text(t.a), tenLines());
        QVERIFY(!t.f().action(mode)->isChecked());
    }

    // "User will press keys" on A: closing A from B ends it, and B keeps its text.
    void userTypingEndsWithItsDocument()
    {
        TwoTabs t(tenLines());
        KeyPressSimulator &s = KeyPressSimulator::of(t.f());
        t.fx.trigger("KeyPressSimulator1");
        QTest::keyClicks(t.editor(t.a)->view()->widget(), "abcd");
        QCOMPARE(t.text(t.a), QString("line"));
        t.closeAFromB();
        QVERIFY(!s.userOn());
        t.checkB("close");
        QTest::keyClicks(t.editor(t.b)->view()->widget(), "z");
        QCOMPARE(t.text(t.b), QString("z") + kBravo);   // an ordinary key again
    }

    // Extract Text: the page arrives after the user has left A.
    void extractTextAppliesToTheTabItStartedOn_data()
    {
        QTest::addColumn<QString>("ending");
        addEndings("extract text");
    }
    void extractTextAppliesToTheTabItStartedOn()
    {
        QFETCH(QString, ending);
        LoopbackHttp http;
        http.page("/slow", "page text");
        http.hold("/slow");
        TwoTabs t(QStringLiteral("alpha line\r\nsecond"));
        t.fx.trigger("Extract1");
        QPointer<TExtract> w = t.fx.window<TExtract>();
        QVERIFY(w);
        w->Memo1->setPlainText(QStringLiteral("$GETURL[") + http.url("/slow") + QStringLiteral("]\n$GETLINE[1]"));
        QSignalSpy done(w.data(), &TExtract::extractionDone);
        w->BitBtn1->click();
        QTRY_COMPARE(http.requests("/slow"), 1);
        t.end(ending);
        http.release("/slow");
        QVERIFY(done.wait(20000));
        t.checkB(ending);
        if (ending == QLatin1String("switch"))
            QCOMPARE(t.text(t.a), QString("page text\r\nalpha line\r\n"));
        t.checkClosedMessage(ending);
        QVERIFY(w->BitBtn1->isEnabled());
    }

    // Import Picture As Text: the worker thread ends after the user has left A.
    void pictureTextAppliesToTheTabItStartedOn_data()
    {
        QTest::addColumn<QString>("ending");
        addEndings("picture to text");
    }
    void pictureTextAppliesToTheTabItStartedOn()
    {
        QFETCH(QString, ending);
        TwoTabs t(QStringLiteral("old picture text"));
        QImage img(6, 2, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(0, 0, qRgb(0, 0, 0));
        img.setPixel(5, 1, qRgb(128, 128, 128));
        const QString file = t.fx.path("dots.png");
        QVERIFY(img.save(file));
        QString expected;
        for (const QString &line : convertPictureFile(file, 100, picturetext::Depth(1), u' ').lines)
            expected += line + QStringLiteral("\r\n");
        t.fx.trigger("ASCIIArt1");
        QPointer<TFormAscii> w = t.fx.window<TFormAscii>();
        QVERIFY(w);
        w->maxSizeBox->setValue(100);
        w->paletteList->setCurrentIndex(1);
        w->startCharList->setCurrentIndex(0);
        QSignalSpy done(w.data(), &TFormAscii::done);
        w->importFile(file);
        QVERIFY(w->importing());
        t.end(ending);
        QVERIFY(done.wait(30000));
        t.checkB(ending);
        if (ending == QLatin1String("switch"))
            QCOMPARE(t.text(t.a), expected);
        t.checkClosedMessage(ending);
    }

    // Run Macro Multiple Times: the tab changes while the number is asked.
    void macroPlaysIntoTheTabItWasRunOn_data()
    {
        QTest::addColumn<QString>("ending");
        addEndings("macro playback");
    }
    void macroPlaysIntoTheTabItWasRunOn()
    {
        QFETCH(QString, ending);
        TwoTabs t(QStringLiteral("alpha"));
        t.editor(t.a)->setSelStart(5);
        MacroRecorder::of(t.f()).setMacro({MacroEvent::inserted(QStringLiteral("MACRO"))});
        t.f().action("RunMacro1")->setEnabled(true);
        t.f().action("RunMacroMultipleTimes1")->setEnabled(true);
        t.fx.dialogs->onAsk = [&](const ScriptedDialogs::Asked &asked) {
            if (asked.what == QLatin1String("input")) {
                t.fx.dialogs->onAsk = nullptr;
                t.end(ending);
            }
        };
        t.fx.dialogs->answer(QStringLiteral("2"));
        t.fx.trigger("RunMacroMultipleTimes1");
        t.checkB(ending);
        if (ending == QLatin1String("switch"))
            QCOMPARE(t.text(t.a), QString("alphaMACROMACRO"));
        t.checkClosedMessage(ending);
    }

    // Export to HTML and PDF, and printing: the tab changes while the file name
    // or the printer is asked for.
    void exportWritesTheTabItWasAskedFor_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ending");
        for (const char *item : {"ExporttoHTML1", "ExporttoPDF1", "Print1"})
            for (const char *ending : {"switch", "close"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(item), QLatin1String(ending))))
                    << QString::fromLatin1(item) << QString::fromLatin1(ending);
    }
    void exportWritesTheTabItWasAskedFor()
    {
        QFETCH(QString, item);
        QFETCH(QString, ending);
        const bool print = item == QLatin1String("Print1");
        const bool pdf = print || item == QLatin1String("ExporttoPDF1");
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("alpha export line %1").arg(i);
        TwoTabs t(lines.join(QStringLiteral("\r\n")));
        const QString captionA = t.f().tabCaption(t.a);
        const QString target = t.fx.path(pdf ? "out.pdf" : "out.html");
        t.fx.dialogs->onAsk = [&](const ScriptedDialogs::Asked &asked) {
            if (asked.what == QLatin1String("save") || asked.what == QLatin1String("print")) {
                t.fx.dialogs->onAsk = nullptr;
                t.end(ending);
            }
        };
        if (print)
            t.fx.dialogs->answer(QVariantMap{{"pdf", target}});
        else
            t.fx.dialogs->answer(QVariantMap{{"fileName", target}});
        t.fx.trigger(qPrintable(item));
        if (pdf && ending == QLatin1String("switch"))
            QTRY_VERIFY(!t.f().findChild<PdfExportJob *>());
        t.checkB(ending);
        t.checkClosedMessage(ending);
        if (ending == QLatin1String("close")) {
            QVERIFY(!QFile::exists(target));
            return;
        }
        if (pdf) {
            const QStringList shown = pdf::lines(target);
            QVERIFY(shown.contains(QStringLiteral("alpha export line 199")));
            QVERIFY(!shown.join(u' ').contains(QStringLiteral("BRAVO")));
        } else {
            const QByteArray written = AppFixture::read(target);
            QVERIFY(written.contains(("<title>" + captionA + " | Tessary Scrivora</title>").toUtf8()));
            QVERIFY(written.contains("alpha export line 199"));
            QVERIFY(!written.contains("BRAVO"));
        }
    }

    // Auto paste is a service of the active tab, not work begun on one: each
    // tick appends the new clipboard text to the tab active at that tick.
    void autoPasteGoesToTheActiveTab()
    {
        TwoTabs t(QStringLiteral("alpha"));
        t.fx.platform->clipboard = QStringLiteral("before");
        t.fx.trigger("AutoPasteWhenClipboardChanges1");
        t.fx.platform->clipboard = QStringLiteral("first");
        TimerAutoPasteTimer(t.f());
        t.toB();
        t.fx.platform->clipboard = QStringLiteral("second");
        TimerAutoPasteTimer(t.f());
        QCOMPARE(t.text(t.a), QString("alpha\r\nfirst"));
        QCOMPARE(t.text(t.b), kBravo + QStringLiteral("\r\nsecond"));
        t.fx.trigger("AutoPasteWhenClipboardChanges1");
    }

    // Compare Side by Side: a tab closed after the lists were filled does not
    // shift the choice onto another document.
    void sideBySideComparesTheChosenTabs()
    {
        TwoTabs t(QStringLiteral("alpha\r\nshared"));
        t.f().YeniSekmeOlustur();
        const int c = t.f().currentTag();
        t.f().MemoLinesTextSet(QStringLiteral("charlie\r\nshared"));
        t.f().markSaved(c);
        t.fx.trigger("SidebySide1");
        auto *w = t.fx.window<TFormSideBySide>();
        QVERIFY(w);
        w->TimerRefresh.stop();
        w->ComboBox1->setCurrentIndex(t.f().tabPositionOfTag(t.a));
        w->ComboBox2->setCurrentIndex(t.f().tabPositionOfTag(c));
        t.f().closeTabButtonClick(t.f().tabPositionOfTag(t.b));
        TFormTextCompare *compare = w->Button1Click();
        QVERIFY(compare);
        QCOMPARE(t.fx.dialogs->messages(), QStringList());
        QCOMPARE(AppFixture::read(t.f().dataFolder() + "temp1.txt"), QByteArray("\xEF\xBB\xBF" "alpha\r\nshared"));
        QCOMPARE(AppFixture::read(t.f().dataFolder() + "temp2.txt"), QByteArray("\xEF\xBB\xBF" "charlie\r\nshared"));
    }
};

QTEST_MAIN(DocumentOpsTest)
#include "qtest_document_ops.moc"
