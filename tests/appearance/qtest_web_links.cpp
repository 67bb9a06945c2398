// The URL highlighter in the programmer's engine: web addresses marked on the
// lines shown, after opening, scrolling and typing; the link gesture and
// visited addresses; the look's link colours on screen; and a large text that
// keeps no style bytes under it.
#include "core/gui/ProgrammersEngine.h"
#include "support/AppFixture.h"

#include <Qsci/qsciscintilla.h>

#include <QImage>
#include <QtTest>

namespace {
using Mark = ProgrammersEngine::LinkMark;

struct Fixture : AppFixture {
    Fixture() : AppFixture(QStringLiteral("syn"), {}, Start::Ready)
    {
        form->resize(900, 600);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    ProgrammersEngine *engine() { return qobject_cast<ProgrammersEngine *>(form->currentEditor()); }
    QsciScintilla *sci() { return static_cast<QsciScintilla *>(engine()->view()->widget()); }
    bool styleBytes()
    {
        return !(sci()->SendScintilla(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS)
                 & QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
    }
    // Opens a real file the way the File menu does.
    void open(const QString &name, const QByteArray &bytes)
    {
        form->DosyayiGuzelAc(write(name, bytes));
        form->TimerTabChangedTimer();
    }
    qint64 at(int line, int column) { return engine()->lineOffset(line) + column; }
    // Pixels of exactly this colour in the editor as shown: the address's
    // underline is drawn in the link colour, without smoothing.
    int pixelsOf(const QColor &c)
    {
        const QImage shot = sci()->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += shot.pixelColor(x, y).rgb() == c.rgb();
        return n;
    }
    QPoint pointOf(qint64 offset)
    {
        const long pos = long(sci()->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, 0UL, long(offset)));
        return {int(sci()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
                int(sci()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 4};
    }
};

// A million lines, an address on each: "<n> see https://example.org/<n> now".
QByteArray millionLines()
{
    QByteArray text;
    text.reserve(40 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        text += QByteArray::number(i) + " see https://example.org/" + QByteArray::number(i) + " now\n";
    return text;
}
}

class WebLinksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"); }

    // A large text under the URL highlighter: no style bytes, the addresses
    // on screen marked at the top and at the end, and the rest of the text
    // still told apart from prose.
    void largeTextMarkedWhereShown()
    {
        Fixture fx;
        fx.open(QStringLiteral("big.txt"), millionLines());
        ProgrammersEngine *e = fx.engine();
        QCOMPARE(e->view()->highlighterName(), QStringLiteral("url"));
        QVERIFY(!fx.styleBytes());
        const int address = int(QByteArrayLiteral("0 see ").size());
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, address)), Mark::Link);
        QCOMPARE(e->linkMarkAt(fx.at(0, address - 1)), Mark::None);
        QCOMPARE(e->linkMarkAt(fx.at(0, int(QByteArrayLiteral("0 see https://example.org/0").size()))), Mark::None);

        fx.sci()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        const int last = 999999;
        const int lastAddress = int(QByteArrayLiteral("999999 see ").size());
        QTRY_COMPARE(e->linkMarkAt(fx.at(last, lastAddress)), Mark::Link);
        QCOMPARE(e->linkMarkAt(fx.at(last, lastAddress + 20)), Mark::Link);
        QVERIFY(!fx.styleBytes());

        QVERIFY(!e->prose()->isProseAt(fx.at(500000, int(QByteArrayLiteral("500000 see https").size()))));
        QVERIFY(e->prose()->isProseAt(fx.at(500000, int(QByteArrayLiteral("500000 s").size()))));
    }

    // Marks follow the text as it is typed: a new address is marked, one
    // broken by an edit is not, and marks after an insertion move with it.
    void markingFollowsTyping()
    {
        Fixture fx;
        ProgrammersEngine *e = fx.engine();
        QCOMPARE(e->view()->highlighterName(), QStringLiteral("url"));
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QStringLiteral("first line\r\nmail mailto:a@b.example here"));
        QTRY_COMPARE(e->linkMarkAt(fx.at(1, 5)), Mark::Link);

        QWidget *w = e->view()->widget();
        w->setFocus();
        e->setCaretXY(11, 1);   // after "first line"
        QTest::keyClicks(w, QStringLiteral(" www.example.com"));
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, 11)), Mark::Link);
        QCOMPARE(e->linkMarkAt(fx.at(0, 10)), Mark::None);

        // Text put in front of an address moves its mark exactly.
        e->setCaretXY(1, 2);
        e->setSelText(QStringLiteral("\u00e9\U0001F600 "));
        QTRY_COMPARE(e->linkMarkAt(fx.at(1, 4 + 5)), Mark::Link);
        QCOMPARE(e->linkMarkAt(fx.at(1, 4 + 4)), Mark::None);

        // "www." becomes "ww." : no address any more.
        e->setCaretXY(13, 1);
        QTest::keyClick(w, Qt::Key_Delete);
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, 11)), Mark::None);
        QCOMPARE(e->linkMarkAt(fx.at(1, 4 + 5)), Mark::Link);
        QCOMPARE(f.MemoLinesTextGet(),
                 QStringLiteral("first line ww.example.com\r\n\u00e9\U0001F600 mail mailto:a@b.example here"));
    }

    // Ctrl+click opens the address through the platform and marks it
    // visited in the visited colour; a plain click opens nothing. The dark
    // look draws the addresses in its own link colours.
    void clickOpensAndMarksVisited()
    {
        Fixture fx;
        ProgrammersEngine *e = fx.engine();
        fx.f().MemoLinesTextSet(QStringLiteral("go https://example.org/a now\r\nand https://example.org/b"));
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, 3)), Mark::Link);
        QVERIFY(fx.pixelsOf(QColor(0, 0, 255)) > 0);
        QCOMPARE(fx.pixelsOf(QColor(128, 0, 128)), 0);

        QWidget *view = fx.sci()->viewport();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, fx.pointOf(fx.at(0, 8)));
        QVERIFY(fx.platform->calls.isEmpty());
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, fx.pointOf(fx.at(0, 8)));
        QCOMPARE(fx.platform->calls, QStringList{"openUrl https://example.org/a"});
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, 3)), Mark::Visited);
        QCOMPARE(e->linkMarkAt(fx.at(1, 4)), Mark::Link);
        QTRY_VERIFY(fx.pixelsOf(QColor(128, 0, 128)) > 0);

        // Clicking beside an address opens nothing.
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, fx.pointOf(fx.at(0, 0)));
        QCOMPARE(fx.platform->calls.size(), 1);

        fx.trigger("Dark1");
        QTRY_VERIFY(fx.pixelsOf(QColor(0, 255, 0)) > 0);    // link
        QVERIFY(fx.pixelsOf(QColor(0, 128, 0)) > 0);        // visited
        QCOMPARE(fx.pixelsOf(QColor(0, 0, 255)), 0);
    }

    // URL, then C++, then URL again from the Syntax menu: the language's
    // lexer gets style bytes and drops the marks; back under the URL
    // highlighter the marks return and the menu's check follows.
    void switchingToLanguageAndBack()
    {
        Fixture fx;
        QByteArray text;
        for (int i = 0; text.size() < (1 << 20) + 1; ++i)
            text += "int x" + QByteArray::number(i) + "; // https://example.org/" + QByteArray::number(i) + "\n";
        fx.open(QStringLiteral("big.txt"), text);
        ProgrammersEngine *e = fx.engine();
        const int address = int(QByteArrayLiteral("int x0; // ").size());
        QVERIFY(!fx.styleBytes());
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, address)), Mark::Link);

        fx.trigger("Cpp1");
        QCOMPARE(e->view()->highlighterName(), QStringLiteral("cpp"));
        QVERIFY(fx.styleBytes());
        QCOMPARE(e->linkMarkAt(fx.at(0, address)), Mark::None);
        QVERIFY(fx.f().action(QStringLiteral("Cpp1"))->isChecked());

        fx.trigger("URLOpener1");
        QCOMPARE(e->view()->highlighterName(), QStringLiteral("url"));
        QTRY_COMPARE(e->linkMarkAt(fx.at(0, address)), Mark::Link);
        QVERIFY(fx.f().action(QStringLiteral("URLOpener1"))->isChecked());
        QVERIFY(!fx.f().action(QStringLiteral("Cpp1"))->isChecked());
        QCOMPARE(fx.f().MemoLinesTextGet().size(), qsizetype(text.size() + text.count('\n')));

        fx.trigger("None1");
        QCOMPARE(e->view()->highlighterName(), QString());
        QCOMPARE(e->linkMarkAt(fx.at(0, address)), Mark::None);
    }
};

QTEST_MAIN(WebLinksTest)
#include "qtest_web_links.moc"
