// The feedback window against a real HTTPS server on 127.0.0.1.
#include "online/FeedbackPost.h"
#include "online/gui/FeedbackForm.h"
#include "support/AppFixture.h"
#include "HttpsTestServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QToolButton>

namespace {
// Expected text of the failure box; \r\r separates its two paragraphs, as it does in the success
// message.
const QString kFailure = QStringLiteral("Something went wrong. Your feedback could not be delivered.\r\r"
                                        "Please try again later.");
}

class FeedbackTest : public QObject
{
    Q_OBJECT
    QTemporaryDir certs;
    // Each holds paths inside certs, so the files last as long as this test object.
    TestCertificate local, otherName, untrusted;

    // A window from the Help menu, pointed at address.
    TFeedbackForm *open(AppFixture &fx, const QString &address)
    {
        fx.f().settings().setText(Setting::FeedbackAddress, address);
        fx.trigger("SendFeedback1");
        return fx.window<TFeedbackForm>();
    }
    // Sends and waits for the outcome; false when none came.
    static bool sendAndWait(TFeedbackForm *w, int ms = 20000)
    {
        QSignalSpy done(w, &TFeedbackForm::postFinished);
        w->BitBtn1->click();
        // The outcome may already have been signalled during click, for instance when sending
        // fails at once, so the spy is checked before waiting. With ms 0, only that immediate case
        // counts.
        return !done.isEmpty() || done.wait(ms);
    }

private slots:
    void initTestCase()
    {
        // The posted form carries this version, as the version field 1.0 expected in
        // everyFieldArrivesByteForByte.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
        local = makeCertificate(certs, QStringLiteral("local"), QStringLiteral("IP:127.0.0.1,DNS:localhost"));
        otherName = makeCertificate(certs, QStringLiteral("other"), QStringLiteral("DNS:other.example"));
        untrusted = makeCertificate(certs, QStringLiteral("untrusted"), QStringLiteral("IP:127.0.0.1"));
        // If openssl fails, no files exist and every later test would fail for an unclear reason;
        // a failing initTestCase stops the run here instead.
        QVERIFY(QFile::exists(local.certFile) && QFile::exists(otherName.certFile) && QFile::exists(untrusted.certFile));
        // Trust added for the local and the wrongly named certificate, never the untrusted one.
        QFile ca(certs.filePath(QStringLiteral("extra-ca.pem")));
        QVERIFY(ca.open(QIODevice::WriteOnly));
        // otherName is trusted on purpose, so its refusal later can only come from the host-name
        // mismatch and not from an unknown issuer.
        ca.write(AppFixture::read(local.certFile) + AppFixture::read(otherName.certFile));
        ca.close();
        // initTestCase runs once before all test functions, so the variable is in place for each
        // of them.
        qputenv(kExtraCaEnv, ca.fileName().toLocal8Bit());
    }

    void windowFromTheHelpMenu()
    {
        AppFixture fx;
        QAction *a = fx.f().action(QStringLiteral("SendFeedback1"));
        QVERIFY(a);
        QCOMPARE(a->text(), QStringLiteral("Send Feedback..."));
        fx.trigger("SendFeedback1");
        fx.trigger("SendFeedback1");
        QCOMPARE(fx.f().findChildren<TFeedbackForm *>().size(), 2);   // each use a new window
        TFeedbackForm *w = fx.window<TFeedbackForm>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Scrivora feedback"));
        QCOMPARE(w->Panel4->text(), QStringLiteral("I like it!"));
        QCOMPARE(w->Panel5->text(), QStringLiteral("I dislike it!"));
        QCOMPARE(w->Label2->text(), QStringLiteral("What did you like or dislike?"));
        QCOMPARE(w->BitBtn1->text(), QStringLiteral("Send"));
        // Edit1 is the e-mail field that the tests below fill with addresses.
        QCOMPARE(w->Edit1->maxLength(), 100);
    }

    void choicesToggleAndExclude()
    {
        AppFixture fx;
        fx.trigger("SendFeedback1");
        TFeedbackForm *w = fx.window<TFeedbackForm>();
        QVERIFY(!w->Panel4->isChecked() && !w->Panel5->isChecked());
        QTest::mouseClick(w->Panel4, Qt::RightButton);
        QVERIFY(!w->Panel4->isChecked());   // left button only
        QTest::mouseClick(w->Panel4, Qt::LeftButton);
        QVERIFY(w->Panel4->isChecked());
        // Checking Panel5 clears Panel4, and clicking a checked choice again clears it, so at most
        // one is on at each step here.
        QTest::mouseClick(w->Panel5, Qt::LeftButton);
        QVERIFY(!w->Panel4->isChecked() && w->Panel5->isChecked());
        QTest::mouseClick(w->Panel5, Qt::LeftButton);
        QVERIFY(!w->Panel4->isChecked() && !w->Panel5->isChecked());
    }

    // Nothing leaves the window for a blank message or a malformed address.
    void badInputIsRefusedBeforeSending()
    {
        HttpsTestServer server(local);
        AppFixture fx;
        TFeedbackForm *w = open(fx, server.address());
        w->Panel4->click();
        // Text made only of whitespace counts as blank: one beep, no message box, no post.
        w->Memo1->setPlainText(QStringLiteral(" \n\t  \n"));
        w->BitBtn1->click();
        QCOMPARE(fx.platform->beeps, 1);
        QVERIFY(fx.dialogs->messages().isEmpty());

        w->Memo1->setPlainText(QStringLiteral("Nice"));
        // a@b is refused because its host has no dot; the padding alone would not cause a refusal,
        // since everyFieldArrivesByteForByte sends a padded address.
        w->Edit1->setText(QStringLiteral("  a@b "));
        w->BitBtn1->click();
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Invalid e-mail address!")});
        QCOMPARE(fx.dialogs->asked.last().title, QStringLiteral("Failure"));
        QVERIFY(!w->posting());
        // The wait gives any stray connection time to reach the server before handshakes is
        // checked against 0.
        QTest::qWait(300);
        QCOMPARE(server.handshakes, 0);
        // The window stays open after a refusal, so the input can be corrected.
        QVERIFY(fx.window<TFeedbackForm>());
    }

    void everyFieldArrivesByteForByte()
    {
        HttpsTestServer server(local);
        AppFixture fx;
        // QPointer becomes null when the window is deleted, which the last check uses to see that
        // the window was closed.
        QPointer<TFeedbackForm> w = open(fx, server.address());
        // Plus, ampersand, equals and percent signs, a literal %25, newlines and multi-byte UTF-8
        // sequences exercise the form encoding and the text handling end to end.
        const QString message = QString::fromUtf8("a+b&c=d%e 50%25\nzweite Zeile \xF0\x9F\x98\x80 \xF0\x9D\x84\x9E\n\nEnde");
        w->Panel4->click();
        // Whitespace is added around the message; the expected feedback field shows it removed,
        // while the inner blank line survives.
        w->Memo1->setPlainText(QStringLiteral("\n  ") + message + QStringLiteral("  \n"));
        w->Edit1->setText(QStringLiteral(" x+y@example.com "));
        QVERIFY(sendAndWait(w));

        QCOMPARE(server.requests.size(), 1);
        const HttpsTestServer::Request r = server.requests.first();
        QVERIFY2(r.head.startsWith("POST /php/feedback.php HTTP/1.1\r\n"), r.head.constData());
        QVERIFY(r.head.toLower().contains("\r\ncontent-type: application/x-www-form-urlencoded"));
        QVERIFY(r.head.toLower().contains("\r\nconnection: close"));
        const FormFields expected{{QStringLiteral("cmd"), QStringLiteral("feedback")},
                                  {QStringLiteral("appname"), QStringLiteral("TESSARY - Scrivora")},
                                  {QStringLiteral("version"), QStringLiteral("1.0")},
                                  {QStringLiteral("feedback"), QStringLiteral("I like it!\r") + message},
                                  {QStringLiteral("email"), QStringLiteral("x+y@example.com")}};
        QCOMPARE(decodeForm(r.body), expected);
        // Comparing the raw body with encodeForm as well pins the exact bytes and the field order,
        // not just the decoded values.
        QCOMPARE(r.body, encodeForm(expected));

        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Your feedback is received.\r\rThank you!")});
        QCOMPARE(fx.dialogs->asked.last().title, QStringLiteral("Success"));
        QTRY_VERIFY(w.isNull());   // closed and gone
    }

    void untrustedServersAreRefused_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("certificate for another name") << 0;
        QTest::newRow("self-signed, not trusted") << 1;
    }
    void untrustedServersAreRefused()
    {
        QFETCH(int, which);
        HttpsTestServer server(which == 0 ? otherName : untrusted);
        AppFixture fx;
        TFeedbackForm *w = open(fx, server.address());
        w->Memo1->setPlainText(QStringLiteral("secret words"));
        w->Edit1->setText(QStringLiteral("me@example.com"));
        QVERIFY(sendAndWait(w));
        QCOMPARE(fx.dialogs->messages(), QStringList{kFailure});
        QVERIFY(server.handshakes >= 1);     // the server was reached,
        QVERIFY(server.requests.isEmpty());  // but nothing was sent to it
        // No second try in the clear, and the window keeps everything for another go.
        QTest::qWait(200);
        QCOMPARE(server.handshakes, 1);
        QVERIFY(fx.window<TFeedbackForm>() == w);
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("secret words"));
        QVERIFY(w->BitBtn1->isEnabled());
    }

    // A server that takes the post and never answers: the post times out,
    // the window stays usable meanwhile, and Send cannot post twice.
    void silentServerTimesOut()
    {
        HttpsTestServer server(local, HttpsTestServer::Mode::Silent);
        AppFixture fx;
        TFeedbackForm *w = open(fx, server.address());
        w->Memo1->setPlainText(QStringLiteral("hello"));
        QSignalSpy done(w, &TFeedbackForm::postFinished);
        QElapsedTimer clock;
        clock.start();
        w->BitBtn1->click();
        // posting() is already true and Send disabled by the time click returns, before the server
        // has seen anything.
        QVERIFY(w->posting());
        QVERIFY(!w->BitBtn1->isEnabled());
        QTRY_COMPARE(server.requests.size(), 1);
        // Calling the slot directly bypasses the disabled button, so only the guard inside
        // BitBtn1Click can keep the request count at 1.
        w->BitBtn1Click();   // a second press while the first is under way
        w->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->Memo1, QStringLiteral(" again"));
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("hello again"));
        QVERIFY(done.isEmpty());
        // The wait allows the window's own timeout plus 10 seconds of slack. The elapsed check
        // allows 500 ms early, so timer granularity does not fail the test.
        QVERIFY(done.wait(TFeedbackForm::kTimeoutMs + 10000));
        QVERIFY(clock.elapsed() >= TFeedbackForm::kTimeoutMs - 500);
        // The first argument of postFinished is false for a failed post.
        QCOMPARE(done.first().first().toBool(), false);
        QCOMPARE(fx.dialogs->messages(), QStringList{kFailure});
        QCOMPARE(server.requests.size(), 1);
        // accepted at 1, together with one request, shows that the second press opened no new
        // connection.
        QCOMPARE(server.accepted, 1);
        QVERIFY(!w->posting());
        QVERIFY(w->BitBtn1->isEnabled());
    }

    void plainHttpAddressIsRefusedWithoutSending()
    {
        QTcpServer plain;
        // A plain TCP listener on loopback; any attempt on the http address would show up in
        // connections.
        QVERIFY(plain.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&plain, &QTcpServer::newConnection, this, [&] { ++connections; });
        AppFixture fx;
        TFeedbackForm *w = open(fx, QStringLiteral("http://127.0.0.1:%1/php/feedback.php").arg(plain.serverPort()));
        w->Memo1->setPlainText(QStringLiteral("private"));
        // ms 0 means the outcome must already have been signalled during the click, without any
        // network round trip.
        QVERIFY(sendAndWait(w, 0));
        QVERIFY(!w->posting());
        QCOMPARE(fx.dialogs->asked.size(), 1);
        QCOMPARE(fx.dialogs->asked.first().title, QStringLiteral("Failure"));
        QVERIFY(fx.dialogs->asked.first().text.startsWith(QStringLiteral("The feedback address must begin with https://.")));
        QTest::qWait(300);
        QCOMPARE(connections, 0);
        QVERIFY(!plain.hasPendingConnections());
    }
};

QTEST_MAIN(FeedbackTest)
#include "qtest_feedback.moc"
