// Opening a UTF-8 file reads it in parts straight into the engine; the document
// must be the one the general path makes from the decoded text, in both engines.
#include "FormFixture.h"

#include <Qsci/qsciscintillabase.h>

#include <QDirIterator>
#include <QtTest>

class OpenUtf8PartsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void sameDocumentAsGeneralPath_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QList<QPair<QString, QByteArray>> files;
        QDirIterator it(QStringLiteral(SCRIVORA_TEST_DATA "/files/data"), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            files.append({QFileInfo(path).fileName(), FormFixture::read(path)});
        }
        files.append({QStringLiteral("mixed breaks"), QByteArray("a\r\nb\nc\rd\r\r\n\n\re")});
        files.append({QStringLiteral("line separator"), QByteArray("one\xE2\x80\xA8two\r\nthree")});
        files.append({QStringLiteral("NUL and mark inside"), QByteArray("a\0b\xEF\xBB\xBF\nc", 8)});
        files.append({QStringLiteral("mark, lone CR"), QByteArray("\xEF\xBB\xBFx\ry")});
        files.append({QStringLiteral("cipher's digest line"),
                      QByteArray("0123456789ABCDEF0123456789ABCDEF\r\nkept\nas\ris\r\n")});
        // Several reading parts, so parts meet inside lines and characters.
        QByteArray big;
        for (int i = 0; big.size() < 9 * 1024 * 1024; ++i)
            big += QByteArray::number(i) + (i % 3 ? " Grüße €\n" : " naïve\r\n") + (i % 7 ? "" : "\r");
        for (const char *engine : {"syn", "memo"})
            for (const auto &[name, bytes] : files)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engine, name))) << engine << name << bytes;
        // Below the programmer's engine's large-file size; the classic engine would ask.
        QTest::newRow("syn 9 MB") << QStringLiteral("syn") << QStringLiteral("9 MB") << big;
        // No highlighter: the text goes into a document without style bytes.
        QTest::newRow("syn 9 MB plain") << QStringLiteral("syn plain") << QStringLiteral("9 MB") << big;
    }
    void sameDocumentAsGeneralPath()
    {
        QFETCH(QString, engine);
        QFETCH(QByteArray, bytes);
        const bool plain = engine.endsWith(QLatin1String(" plain"));
        FormFixture fx(engine.section(u' ', 0, 0), plain ? QByteArray("DefaultSyntax=None\r\n") : QByteArray());
        TAppForm &f = fx.f();
        const QString file = fx.write(QStringLiteral("doc.txt"), bytes);
        f.DosyaAc(file, 0);
        EditorEngine *opened = f.currentEditor();
        const Document *openedDocument = f.currentDocument();
        if (plain)
            QVERIFY(static_cast<QsciScintillaBase *>(opened->view()->widget())->SendScintilla(
                        QsciScintillaBase::SCI_GETDOCUMENTOPTIONS) & QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);

        f.YeniSekmeOlustur();
        EditorEngine *general = f.currentEditor();
        QVERIFY(general != opened);
        const DecodedText d = decodeDocument(bytes);
        general->storage()->loadText(d.text);
        general->lineBreakStyle = d.lineBreaks;

        QCOMPARE(openedDocument->fileEncoding(), d.encoding);
        QCOMPARE(openedDocument->writeBom(), d.hadBom);
        QCOMPARE(opened->lineBreakStyle, general->lineBreakStyle);
        QCOMPARE(opened->linesCount(), general->linesCount());
        QCOMPARE(opened->textLength(), general->textLength());
        const QString exact = opened->storage()->textExact();
        QVERIFY(exact == general->storage()->textExact());
        QVERIFY(opened->textGet() == general->textGet());
        QVERIFY(opened->textForSave() == general->textForSave());
        QVERIFY(!opened->isModified());
        QVERIFY(!opened->canUndo());
        QCOMPARE(opened->caretY(), 1);
        QCOMPARE(opened->caretX(), 1);
        // The length counted at the load gives way to the text's own after an edit.
        opened->setSelText(QStringLiteral("\U0001F600"));
        QCOMPARE(opened->textLength(), general->textLength() + 2);
    }
};

QTEST_MAIN(OpenUtf8PartsTest)
#include "qtest_open_utf8_parts.moc"
