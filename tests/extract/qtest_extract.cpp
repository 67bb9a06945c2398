// The Extract commands and windows driven through the main window: the list
// commands, Extract Text against a real HTTP server on 127.0.0.1, the ID
// Transformer, and the cipher through both engines, also across a save.
#include "extract/ExtractTemplate.h"
#include "extract/TextCipher.h"
#include "extract/gui/CipherWindow.h"
#include "extract/gui/ExtractWindow.h"
#include "extract/gui/IdTransformerWindow.h"
#include "extract/net/PageFetch.h"
#include "LoopbackHttp.h"
#include "RandomUnits.h"
#include "support/AppFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Literals in these tests are UTF-8 source text; decoding them as UTF-8 keeps é, ö and 中 as
// written.
QString t(const char *s) { return QString::fromUtf8(s); }

// Opens the cipher window through its command id, types the key into its box as a user would see
// it, checks that the window's key() gives back the exact key, and presses OK.
void runCipher(AppFixture &fx, const char *id, const QString &key)
{
    fx.trigger(id);
    QPointer<Tcrypt> w = fx.window<Tcrypt>();
    QVERIFY(w);
    QString shown = key;
    // The box holds LF line breaks, so a CR LF in the key is shown as LF. The comparison below
    // then shows that key() turns them back: a key ending in CR LF k is typed as LF k and reads
    // back as CR LF k.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    w->Memo1->setPlainText(shown);
    QCOMPARE(w->key(), key);
    w->okClick();
}

} // namespace

class ExtractTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    // Each row names an editor engine for AppFixture, so every command here is checked on both the
    // programmer's and the classic editor.
    void listCommands_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << t("syn");
        QTest::newRow("classic") << t("memo");
    }
    void listCommands()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        // Words are lowered, sorted and kept once, each ending in CR LF. Hello and hello become
        // one hello, and 42 counts as a word and sorts first.
        fx.form->MemoLinesTextSet(t("Hello, hello World! 42"));
        fx.trigger("GenerateWordList1");
        QCOMPARE(fx.text(), t("42\r\nhello\r\nworld\r\n"));

        fx.form->MemoLinesTextSet(t("Mail Me@X.org, then you@y.com."));
        fx.trigger("GenerateEmailList1");
        QCOMPARE(fx.text(), t("me@x.org\r\nyou@y.com.\r\n"));
        // With no address the command shows a message and leaves the document as it was.
        fx.form->MemoLinesTextSet(t("nothing"));
        fx.trigger("GenerateEmailList1");
        QCOMPARE(fx.dialogs->asked.last().title, t("URL Processor"));
        QCOMPARE(fx.dialogs->asked.last().text, t("E-mail not found!"));
        QCOMPARE(fx.text(), t("nothing"));

        // Only the second line breaks a rule. The report names it as an error, with two bare CRs
        // between the address and the reason, and the document is left unchanged.
        fx.form->MemoLinesTextSet(t("a@b.com\r\n-x@y.com"));
        fx.trigger("FindErroneousEmails1");
        QCOMPARE(fx.dialogs->asked.last().title, t("Found!"));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        QCOMPARE(fx.dialogs->asked.last().text, t("E-mail: -x@y.com\r\rE-mail starts with hyphen."));
        QCOMPARE(fx.text(), t("a@b.com\r\n-x@y.com"));

        // The same address appears twice, once in brackets with a full stop after it, plus one
        // address with user info. The URL list keeps order, duplicates and host case and drops the
        // brackets. The hostname list drops the port and user info. The domain list keeps the last
        // two labels here.
        const QString urls = t("(http://www.Example.COM:81/a). x https://u@Host.org/ http://www.Example.COM:81/a");
        fx.form->MemoLinesTextSet(urls);
        fx.trigger("GenerateURLList1");
        QCOMPARE(fx.text(), t("http://www.Example.COM:81/a\r\nhttps://u@Host.org/\r\nhttp://www.Example.COM:81/a\r\n"));
        fx.form->MemoLinesTextSet(urls);
        fx.trigger("GenerateHostnamelist1");
        QCOMPARE(fx.text(), t("www.Example.COM\r\nHost.org\r\nwww.Example.COM\r\n"));
        fx.form->MemoLinesTextSet(urls);
        fx.trigger("GenerateDomainNameList1");
        QCOMPARE(fx.text(), t("Example.COM\r\nHost.org\r\nExample.COM\r\n"));
        fx.form->MemoLinesTextSet(t("no links"));
        fx.trigger("GenerateURLList1");
        QCOMPARE(fx.dialogs->asked.last().text, t("URL not found!"));
        // The busy cursor set while the command runs is restored even when nothing is found.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(fx.text(), t("no links"));
    }

    void extractTemplateAgainstLocalServer()
    {
        LoopbackHttp http;
        // The readable view drops the title, the style and the words after </html>. The words view
        // lowers ALPHA and keeps ö as a word character.
        http.page("/page", "<html><head><title>Title</title><style>p{color:red}</style></head><body>"
                           "<p>Hello W\xC3\xB6rld</p><p>beta ALPHA</p></body></html>trailing words");
        // These bytes are not UTF-8. The expected output below shows that the raw view decodes
        // them with the charset from the Content-Type header.
        http.page("/legacy", "<p>\xC1\xC2</p>", "text/html; charset=koi8-r");
        AppFixture fx;
        fx.form->MemoLinesTextSet(t("name=John;age=42\r\nabcdefgh\r\nthird"));
        fx.trigger("Extract1");
        QPointer<TExtract> w = fx.window<TExtract>();
        QVERIFY(w);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        const QString page = http.url("/page");
        // Expected output, in order: Report as written; the legacy page raw; the readable page in
        // two lines; alpha, beta, hello, wörld plus an empty line from the words view's own
        // closing CR LF; third; name=John, from name= to before the ;; cde, positions 3 to 5 of
        // abcdefgh with 6 excluded; bcde, from position 2 to before fg; then, since n is 0, every
        // line from its first a to before position 3: a, ab, and thi, the first 3 units of a line
        // without an a.
        w->Memo1->setPlainText(QStringList{
            t("Report"), t("$GETURL[") + http.url("/legacy") + u']', t("$GETURLREADABLE[") + page + u']',
            t("$GETURLWORDS[") + page + u']', t("$GETLINE[3]"), t("$GETPARTOFLINE1[1;name=,;]"),
            t("$GETPARTOFLINE2[2;3,6]"), t("$GETPARTOFLINE3[2;2,fg]"), t("$GETPARTOFLINE4[0;a,3]")}.join(u'\n'));
        // The run is asynchronous, and extractionDone marks its end, so the test waits on the
        // signal rather than on the click.
        QSignalSpy done(w.data(), &TExtract::extractionDone);
        w->BitBtn1->click();
        // The button is disabled as soon as the run starts, before any page has arrived.
        QVERIFY(!w->BitBtn1->isEnabled());   // the window answers while pages arrive
        QVERIFY(done.wait(10000));
        QCOMPARE(fx.text(), t("Report\r\n<p>аб</p>\r\nHello Wörld\r\nbeta ALPHA\r\nalpha\r\nbeta\r\nhello\r\n"
                              "wörld\r\n\r\nthird\r\nname=John\r\ncde\r\nbcde\r\na\r\nab\r\nthi\r\n"));
        // /page is named by both $GETURLREADABLE and $GETURLWORDS, yet it is requested once,
        // because addresses are gathered without duplicates before fetching.
        QCOMPARE(http.requests("/page"), 1);   // one fetch per address
        QCOMPARE(http.lastUserAgent, QByteArray(kExtractUserAgent));
        QVERIFY(w->isVisible());
        // With every page fetched, the status line stays empty. The next test shows it filled with
        // the reasons for failed pages.
        QVERIFY(w->StatusLabel->text().isEmpty());

        // Part messages come one at a time, untranslated; a bad number stops
        // the run with the conversion error and leaves the document.
        const QString before = fx.text();
        // The first line only gives a message. The second cannot convert x, which ends the run
        // with an error and no output.
        w->Memo1->setPlainText(t("$GETPARTOFLINE1[1;zz,x]\n$GETLINE[x]"));
        const int asked = fx.dialogs->asked.size();
        w->BitBtn1->click();
        // The dialogs are compared from the count taken before the click, so only this run's
        // messages are checked, in the order they were shown.
        QCOMPARE(fx.dialogs->messages().mid(asked), QStringList({t("zz does not exist."),
                                                                 t("'x' is not a valid integer value")}));
        QCOMPARE(fx.text(), before);
    }

    void networkFailures()
    {
        LoopbackHttp http;
        // /slow never answers, /loop redirects to itself, /missing answers 404, and /big sends
        // 5000 bytes.
        http.silent("/slow");
        http.page("/loop", "", "text/html", "302 Found", "Location: /loop\r\n");
        http.page("/missing", "gone", "text/html", "404 Not Found");
        http.page("/big", QByteArray(5000, 'x'));
        quint16 closedPort;
        {
            // Listening on port 0 lets the system pick a free port. The server closes at the end
            // of the block, so a later connection to that port is refused.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            closedPort = probe.serverPort();
        }
        AppFixture fx;
        fx.form->MemoLinesTextSet(t("doc"));
        fx.trigger("Extract1");
        QPointer<TExtract> w = fx.window<TExtract>();
        // A 400 ms timeout makes /slow fail quickly, and the 1000-byte limit is below /big's 5000
        // bytes.
        w->fetcher()->setTimeout(400);
        w->fetcher()->setSizeLimit(1000);
        const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort);
        w->Memo1->setPlainText(QStringList{t("start"), t("$GETURL[") + http.url("/slow") + u']',
                                           t("$GETURL[") + http.url("/loop") + u']',
                                           t("$GETURL[") + http.url("/missing") + u']',
                                           t("$GETURLREADABLE[") + http.url("/big") + u']',
                                           t("$GETURLWORDS[") + refused + u']', t("$GETURL[ftp://x/]"), t("end")}
                                   .join(u'\n'));
        QSignalSpy done(w.data(), &TExtract::extractionDone);
        w->BitBtn1->click();
        QVERIFY(done.wait(20000));
        // Every failed page is empty; the window says why for each.
        QCOMPARE(fx.text(), t("start\r\n\r\n\r\n\r\n\r\n\r\n\r\nend\r\n"));
        const QString why = w->StatusLabel->text();
        QVERIFY2(why.contains(t("No answer within")), qPrintable(why));
        QVERIFY2(why.contains(t("Too many redirects")), qPrintable(why));
        QVERIFY2(why.contains(t("HTTP status 404")), qPrintable(why));
        QVERIFY2(why.contains(t("larger than")), qPrintable(why));
        QVERIFY2(why.contains(refused), qPrintable(why));
        QVERIFY2(why.contains(t("Not a web address: ftp://x/")), qPrintable(why));
        // The label is required to be visible only while the window itself is shown.
        QVERIFY(w->StatusLabel->isVisible() || !w->isVisible());

        // Cancel stops a fetch under way and leaves the document.
        w->fetcher()->setTimeout(30000);
        w->Memo1->setPlainText(t("$GETURL[") + http.url("/slow") + u']');
        w->BitBtn1->click();
        // The first request to /slow came from the earlier run. Waiting for the second one means
        // the new fetch is under way before Cancel is pressed.
        QTRY_COMPARE(http.requests("/slow"), 2);
        w->cancelClick();
        // If extractionDone is emitted inside cancelClick, wait() sees no new emission, and the
        // spy's second entry covers that case.
        QVERIFY(done.wait(5000) || done.size() == 2);
        QVERIFY(w->isVisible());
        QCOMPARE(w->StatusLabel->text(), t("Cancelled."));
        // The document still holds the output of the previous run.
        QCOMPARE(fx.text(), t("start\r\n\r\n\r\n\r\n\r\n\r\n\r\nend\r\n"));
    }

    void templateIsKept()
    {
        AppFixture fx;
        // The template is kept in extracttext.txt. The file does not exist until the box is
        // edited, and the default template is shown meanwhile.
        const QString file = fx.path(t("extracttext.txt"));
        fx.trigger("Extract1");
        TExtract *w = fx.window<TExtract>();
        QCOMPARE(w->Memo1->toPlainText(), defaultTemplate().join(u'\n'));
        QVERIFY(!QFile::exists(file));
        w->Memo1->setPlainText(t("één\n$GETLINE[1]"));
        // An edit writes the file at once, as UTF-8 with a byte order mark and CR LF after every
        // line, the last one included.
        QCOMPARE(AppFixture::read(file), QByteArray("\xEF\xBB\xBF\xC3\xA9\xC3\xA9n\r\n$GETLINE[1]\r\n"));
        w->close();
        fx.trigger("Extract1");
        QCOMPARE(fx.window<TExtract>()->Memo1->toPlainText(), t("één\n$GETLINE[1]"));
        // Clearing the box removes the file, so the next opening falls back to the default
        // template.
        fx.window<TExtract>()->Memo1->clear();
        QVERIFY(!QFile::exists(file));
        fx.window<TExtract>()->close();
        fx.trigger("Extract1");
        QCOMPARE(fx.window<TExtract>()->Memo1->toPlainText(), defaultTemplate().join(u'\n'));
        // Help goes through the platform layer, which records the page it was asked to open.
        fx.window<TExtract>()->helpClick();
        QVERIFY(fx.platform->calls.last().endsWith(t("/extract_help.htm")));
    }

    void idTransformer()
    {
        AppFixture fx;
        fx.form->MemoLinesTextSet(t("untouched"));
        fx.trigger("IDTransformer1");
        TIDTrans *w = fx.window<TIDTrans>();
        // Count1 counts the first list's lines and starts at 4, so the lists come filled when the
        // window opens.
        QCOMPARE(w->Count1->text(), t("4 lines"));
        QVERIFY(w->BitBtn1->isEnabled());
        // Matching is exact: XX has no row, us differs in case, and the last TR has a trailing
        // space, so each of those three gives an empty line.
        w->Memo3->setPlainText(t("TR\nXX\nus\nTR "));
        w->BitBtn1->click();
        QCOMPARE(boxLines(w->Memo4), QStringList({t("Turkey"), QString(), QString(), QString()}));
        // Five lines against the second list's four disables the button.
        w->Memo1->appendPlainText(t("DE"));
        QCOMPARE(w->Count1->text(), t("5 lines"));
        QCOMPARE(w->Count2->text(), t("4 lines"));
        QVERIFY(!w->BitBtn1->isEnabled());
        // The transformer works on its own boxes and leaves the document untouched.
        QCOMPARE(fx.text(), t("untouched"));
    }

    void cipherMessages()
    {
        AppFixture fx;
        // An empty key is refused with a message, and the window stays open for another try.
        runCipher(fx, "Encode1", QString());
        QCOMPARE(fx.dialogs->asked.last().text, t("Key cannot be empty!"));
        QCOMPARE(fx.dialogs->asked.last().title, t("Cipher"));
        QVERIFY(fx.window<Tcrypt>()->isVisible());
        fx.window<Tcrypt>()->close();
        // A key with an empty document gives its own message.
        runCipher(fx, "Encode1", t("k"));
        QCOMPARE(fx.dialogs->asked.last().text, t("Write something first!"));
        fx.window<Tcrypt>()->close();
        fx.form->MemoLinesTextSet(t("plain\r\ntext"));
        // Plain text has no digest line for the key, so decoding it fails as a wrong key.
        runCipher(fx, "Decode1", t("k"));
        QCOMPARE(fx.dialogs->asked.last().text, t("Wrong Key!"));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        QCOMPARE(fx.window<Tcrypt>()->windowTitle(), t("Decode"));
        fx.window<Tcrypt>()->CancelButton->click();
        QCOMPARE(fx.text(), t("plain\r\ntext"));

        // Key files keep their encoding; an ANSI key ANSI cannot hold goes out as UTF-8.
        const QString keyFile = fx.write(t("k.key"), QByteArray("\xFF\xFEk\0\xE9\0", 6));
        fx.trigger("Encode1");
        Tcrypt *w = fx.window<Tcrypt>();
        // The scripted dialog answers the next open-file request with this path.
        fx.dialogs->answer(QStringList{keyFile});
        w->LoadButton->click();
        QCOMPARE(w->key(), t("ké"));
        const QString saved = fx.path(t("saved.key"));
        fx.dialogs->answer(QVariantMap{{t("fileName"), saved}});
        w->SaveButton->click();
        // Saving writes the same bytes back, in the encoding the file was loaded with.
        QCOMPARE(AppFixture::read(saved), QByteArray("\xFF\xFEk\0\xE9\0", 6));
        w->close();
        // A fresh window has loaded no file, so its key would go out as ANSI. ANSI cannot hold 中,
        // so the key is written as UTF-8 with a byte order mark instead.
        fx.trigger("Encode1");
        w = fx.window<Tcrypt>();
        w->Memo1->setPlainText(t("中"));
        fx.dialogs->answer(QVariantMap{{t("fileName"), saved}});
        w->SaveButton->click();
        QCOMPARE(AppFixture::read(saved), QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD"));
    }

    void cipherKeepsEveryUnit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("programmer's") << t("syn");
        QTest::newRow("classic") << t("memo");
    }
    void cipherKeepsEveryUnit()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        // A fixed seed makes the random units, and any failure, repeat from run to run.
        QRandomGenerator g(4);
        for (int round = 0; round < 40; ++round) {
            QString text = randomUnits(g, 80);
            // Encode refuses an empty document, so each round needs at least one unit.
            if (text.isEmpty())
                text = t("x");
            // A key is what a text box holds: its line breaks are CR LF.
            QString key = randomUnits(g, 6);
            for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(0x2029), QChar(0xFDD0), QChar(0xFDD1)})
                key.remove(c);
            // Rounds 0, 3, 6 and so on add a CR LF line, so keys with a line break are covered. A
            // key emptied by the removals becomes k, since an empty key is refused.
            key += round % 3 ? QString() : t("\r\nk");
            if (key.isEmpty())
                key = t("k");
            EditorEngine *e = fx.form->currentEditor();
            // The check right after proves that the editor holds the random units unchanged before
            // the cipher runs.
            e->storage()->replaceAllExact(text);
            QCOMPARE(e->storage()->textExact(), text);
            runCipher(fx, "Encode1", key);
            // The first 34 units are the 32-character key digest and CR LF, and the body keeps one
            // unit for each unit of text.
            QCOMPARE(fx.form->MemoLinesTextGet().left(34), keyDigest(key) + t("\r\n"));
            QCOMPARE(e->storage()->textExact().size(), text.size() + 34);
            // The editor's result equals what encodeText gives for the same text and key.
            QCOMPARE(e->storage()->textExact(), encodeText(text, key).text);
            runCipher(fx, "Decode1", key);
            QCOMPARE(e->storage()->textExact(), text);
        }
        // One undo step each.
        fx.form->MemoLinesTextSet(t("undo me"));
        runCipher(fx, "Encode1", t("q"));
        // A single undo brings back the plain text, so Encode is recorded as one step.
        fx.form->currentEditor()->undo();
        QCOMPARE(fx.text(), t("undo me"));
    }

    void encodedDocumentSurvivesSave_data() { cipherKeepsEveryUnit_data(); }
    void encodedDocumentSurvivesSave()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        // Every kind of line break, a lone low surrogate, a NUL, and the Unicode line and
        // paragraph separators; the round trip below must keep each of them.
        QString text = t("line one\rlone CR\nlone LF\r\n");
        text += QChar(0xDC00);
        text += QChar(0);
        text += t("\u2028\u2029end");
        fx.form->currentEditor()->storage()->replaceAllExact(text);
        // The key's second unit turns 'i' into a lone surrogate (0x69 + 0xD700).
        const QString key = QString(QChar(0xFFAC)) + QChar(0xD700);
        runCipher(fx, "Encode1", key);
        const QString encoded = fx.form->currentEditor()->storage()->textExact();
        // Checks that the encoded text really holds a lone surrogate before it is saved.
        QVERIFY(encoded.contains(QChar(0xD769)));

        // UTF-16 holds every unit: saved, opened again, decoded; a document
        // that came from an LF file keeps its CR LF pairs too.
        fx.form->currentEditor()->lineBreakStyle = LineBreakStyle::Lf;
        const QString file = fx.path(t("enc.txt"));
        QVERIFY(fx.form->Memo1Kaydet(-1, file, int(TextEncoding::Utf16LE)));
        fx.form->YeniSekmeOlustur();
        fx.form->DosyaAc(file, 0);
        QCOMPARE(fx.form->currentEditor()->storage()->textExact(), encoded);
        runCipher(fx, "Decode1", key);
        QCOMPARE(fx.form->currentEditor()->storage()->textExact(), text);

        // UTF-8 cannot hold a lone surrogate: the save asks first, and "No" writes nothing.
        fx.form->currentEditor()->storage()->replaceAllExact(encoded);
        const int asked = fx.dialogs->asked.size();
        fx.dialogs->answerButton(DialogButton::No);
        // The scripted No answers the one question the UTF-8 save asks. The save then returns
        // false and creates no file.
        QVERIFY(!fx.form->Memo1Kaydet(-1, fx.path(t("enc8.txt")), int(TextEncoding::Utf8)));
        QCOMPARE(fx.dialogs->asked.size(), asked + 1);
        QVERIFY(!QFile::exists(fx.path(t("enc8.txt"))));
    }
};

QTEST_MAIN(ExtractTest)
#include "qtest_extract.moc"
