// "ASCII Art..." through the main window: the fixture picture's lines replace
// the document; bad pictures get a message and leave it alone.
#include "support/AppFixture.h"
#include "tools/gui/FormAscii.h"

#include <QComboBox>
#include <QImage>
#include <QSpinBox>
#include <QtTest>

namespace {

// Paths from here are absolute, under the test data folder. The bad-picture test relies on that
// leading slash to tell them from names in the fixture folder.
QString picture(const char *name) { return QStringLiteral(SCRIVORA_TEST_DATA "/tools/pictures/") + QString::fromLatin1(name); }

// A successful import closes the window, which deletes itself: watch it
// through a guarded pointer.
bool waitDone(TFormAscii *w)
{
    const QPointer<TFormAscii> alive(w);
    // Done means either the window is gone (the pointer is null) or it is no longer importing. A
    // window that stays open after a failed import counts as done too.
    return QTest::qWaitFor([&alive] { return !alive || !alive->importing(); }, 30000);
}

} // namespace

class PictureTextWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Each row gives the editor engine for AppFixture, the palette list index and the document
    // expected after the import.
    void fixturePictureReplacesTheDocument_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("palette");
        QTest::addColumn<QString>("expected");
        // Row 0: black black white white red red; row 2: white grey grey black white black.
        QTest::newRow("24 bit from A, syn") << "syn" << 3 << "AABBCC\r\nBDDABA\r\n";
        QTest::newRow("24 bit from A, memo") << "memo" << 3 << "AABBCC\r\nBDDABA\r\n";
        // In 16 colours red's grey (76) falls on the palette's grey, like 128.
        QTest::newRow("4 bit from A") << "syn" << 1 << "AABBCC\r\nBCCABA\r\n";
        // With one bit there are two letters: black and red become A, while white and grey become
        // B.
        QTest::newRow("1 bit from A") << "syn" << 0 << "AABBAA\r\nBBBABA\r\n";
    }
    void fixturePictureReplacesTheDocument()
    {
        QFETCH(QString, engine);
        QFETCH(int, palette);
        QFETCH(QString, expected);
        AppFixture fx(engine);
        fx.form->MemoLinesTextSet("old text\r\nto go");
        QVERIFY(fx.form->action("ASCIIArt1"));
        // The action must carry a status tip or a tool tip; this check fails only if both are
        // empty.
        QCOMPARE(fx.form->action("ASCIIArt1")->statusTip().isEmpty() && fx.form->action("ASCIIArt1")->toolTip().isEmpty(), false);
        fx.trigger("ASCIIArt1");
        auto *w = fx.window<TFormAscii>();
        QVERIFY(w);
        w->paletteList->setCurrentIndex(palette);
        w->startCharList->setCurrentIndex(3);   // "#65 (A)"
        // The fixture's dialogs answer the next file chooser with this picture.
        fx.dialogs->answer(QStringList{picture("shades_6x4.png")});
        QPointer<TFormAscii> alive(w);
        w->ImportClick();
        // The same wait as waitDone, inline, with the pointer taken before the import can delete
        // the window.
        QVERIFY(QTest::qWaitFor([&] { return !alive || !alive->importing(); }, 30000));
        QCOMPARE(fx.text(), expected);
        QCOMPARE(fx.dialogs->messages(), QStringList());
        QTRY_VERIFY(!alive);   // the window closes after an import
        // One undo brings back the old text, so the replacement is a single edit.
        fx.form->currentEditor()->undo();
        QCOMPARE(fx.text(), QString("old text\r\nto go"));   // one edit
    }

    void largePictureIsShrunkByAWholeFactor()
    {
        AppFixture fx;
        QImage img(250, 100, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString file = fx.path("wide.bmp");
        QVERIFY(img.save(file));
        fx.trigger("ASCIIArt1");
        auto *w = fx.window<TFormAscii>();
        w->importFile(file);
        QVERIFY(waitDone(w));
        const QStringList lines = fx.text().split("\r\n", Qt::SkipEmptyParts);
        // 250 x 100 pixels come out as 25 lines of 125 characters: width divided by 2 and height
        // by 4. SkipEmptyParts drops the empty piece after the last CR LF.
        QCOMPARE(lines.size(), 25);
        // The single flat colour maps to blanks.
        QCOMPARE(lines.first(), QString(125, u' '));
    }

    void badPicturesLeaveTheDocumentAlone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // Files from picture() exist in the test data; the fixture-folder names are written or
        // left missing by the test itself.
        QTest::newRow("damaged") << picture("damaged.png") << "The picture cannot be read:";
        QTest::newRow("huge") << picture("huge_20000x20000.png") << "The picture is too large: 20000 x 20000";
        QTest::newRow("empty file") << QString("empty.png") << "The picture cannot be read:";
        QTest::newRow("not a picture") << QString("text.bmp") << "The picture cannot be read:";
        QTest::newRow("missing") << QString("missing.gif") << "The picture cannot be read:";
    }
    void badPicturesLeaveTheDocumentAlone()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        AppFixture fx;
        fx.write("empty.png", "");
        fx.write("text.bmp", "just some text, no bitmap\n");
        // Only relative names are moved into the fixture folder, and missing.gif is never written
        // there.
        if (!file.startsWith(u'/'))
            file = fx.path(file);
        fx.form->MemoLinesTextSet("keep me");
        fx.trigger("ASCIIArt1");
        auto *w = fx.window<TFormAscii>();
        w->importFile(file);
        QVERIFY(waitDone(w));
        QCOMPARE(fx.text(), QString("keep me"));
        QCOMPARE(fx.dialogs->messages().size(), 1);
        // Only the start of the one message is checked; its full text is printed if the check
        // fails.
        QVERIFY2(fx.dialogs->messages().first().startsWith(message), qPrintable(fx.dialogs->messages().first()));
        QVERIFY(fx.window<TFormAscii>());   // stays open for another try
    }
};

QTEST_MAIN(PictureTextWindowTest)
#include "qtest_picture_text.moc"
