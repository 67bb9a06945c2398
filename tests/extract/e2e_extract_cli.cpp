// The Extract rows of the real scrivora-cli: lists, ID Transformer, the cipher
// keeping every unit through UTF-16 files, and a template against Python's
// http.server on 127.0.0.1.
#include "support/CliRun.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Prepends the FF FE byte-order mark and copies the raw units in host byte order, so lone
// surrogates and NULs survive unchanged.
QByteArray utf16le(const QString &s)
{
    QByteArray b("\xFF\xFE");
    b.append(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    return b;
}

TEST(ExtractCli, Lists)
{
    // Each case gives the arguments, the standard input, the expected standard output, the exit
    // code and the standard error. For example, word-list folds case, drops duplicates and sorts,
    // and a list that finds nothing exits 1 with a warning.
    const struct { QStringList args; QByteArray in, out; int code; QByteArray err; } cases[] = {
        {{"word-list"}, "Hello, hello World! 42\n", "42\nhello\nworld\n", 0, ""},
        {{"email-list"}, "To: A@B.com, c@d.org.\r\n", "a@b.com\r\nc@d.org.\r\n", 0, ""},
        {{"email-list"}, "nobody\n", "", 1, "Warning: E-mail not found!\n"},
        {{"erroneous-emails"}, "ok@a.com\n-x@y.com\n", "E-mail: -x@y.com\r\rE-mail starts with hyphen.\n", 0, ""},
        {{"url-list"}, "(http://Www.Ex.COM/a).\n", "http://Www.Ex.COM/a\n", 0, ""},
        {{"hostname-list"}, "https://u:p@Sub.Ex.COM:8080/x\n", "Sub.Ex.COM\n", 0, ""},
        {{"domain-list"}, "https://u:p@Sub.Ex.COM:8080/x http://a.b.Example.com/\n", "Sub.Ex.COM\nExample.com\n", 0, ""},
        {{"domain-list"}, "no urls\n", "", 1, "Warning: URL not found!\n"},
    };
    for (const auto &c : cases) {
        const CliRun r = runCli(c.args, c.in);
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err) << c.args.join(' ').toStdString();
    }
}

TEST(ExtractCli, IdTransform)
{
    QTemporaryDir dir;
    const QString a = writeTestFile(dir, "a.txt", "US\nTR\nUS\n");
    const QString m = writeTestFile(dir, "m.txt", "United States\nTurkey\nUSA\n");
    // TR maps to Turkey and the unknown XX to an empty line. US appears twice in the
    // abbreviations, so it yields both of its matching lines.
    const CliRun r = runCli({"id-transform", "--abbreviations", a, "--matching", m}, "TR\nXX\nUS\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray("Turkey\n\nUnited States\nUSA\n"));
    const QString shorter = writeTestFile(dir, "s.txt", "one\n");
    // A matching list shorter than the abbreviations fails with exit code 2.
    EXPECT_EQ(runCli({"id-transform", "--abbreviations", a, "--matching", shorter}, "x\n").exitCode, 2);
}

TEST(ExtractCli, CipherKeepsEveryUnitInUtf16)
{
    QTemporaryDir dir;
    // The text mixes CR, LF, CR LF, a lone surrogate, NUL and U+2028, units that line handling or
    // a UTF-8 round trip could alter.
    QString plain = QStringLiteral("one\rtwo\nthree\r\n");
    plain += QChar(0xD800);
    plain += QChar(0);
    plain += QStringLiteral("\u2028end");
    const QString in = writeTestFile(dir, "plain.txt", utf16le(plain));
    const QString enc = dir.filePath("enc.txt");
    // The key file starts with a UTF-8 BOM and uses an LF line end.
    const QString key = writeTestFile(dir, "k.key", "\xEF\xBB\xBFk\xC3\xA9y\nline two");
    CliRun r = runCli({"encode", "--key-file", key, in, "-o", enc});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runCli({"decode", "--key-file", key, enc});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, utf16le(plain));
    // The same key typed with its CR LF.
    r = runCli({"decode", "--key", QString::fromUtf8("k\xC3\xA9y\r\nline two"), enc});
    EXPECT_EQ(r.out, utf16le(plain));
    r = runCli({"decode", "--key", "other", enc});
    // The wrong key is detected: exit code 1 and an error message, not garbled output.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QByteArray("Error: Wrong Key!\n"));
    EXPECT_EQ(runCli({"encode", "--key", ""}, "x").err, QByteArray("Warning: Key cannot be empty!\n"));
    EXPECT_EQ(runCli({"encode", "--key", "k"}, "").err, QByteArray("Warning: Write something first!\n"));
    // UTF-8 cannot hold a lone surrogate: an error, never a silent substitution.
    EXPECT_EQ(runCli({"encode", "--key", "k", in, "--encoding", "utf8"}).exitCode, 3);
}

TEST(ExtractCli, TemplateAgainstLocalServer)
{
    QTemporaryDir dir;
    writeTestFile(dir, "page.html", "<html><body><p>Hello Wide World</p><p>world again</p></body></html>");
    // Port 0: the server picks a free one and says which once it listens.
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start("python3", {"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", dir.path(), "0"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray said;
    QRegularExpressionMatch m;
    // Reads until the port appears, giving up once 10 seconds pass with no new output.
    while (!(m = QRegularExpression("port (\\d+)").match(QString::fromLatin1(said))).hasMatch()
           && server.waitForReadyRead(10000))
        said += server.readAll();
    ASSERT_TRUE(m.hasMatch()) << said.toStdString();
    const int port = m.captured(1).toInt();
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    const QString templ = writeTestFile(
        dir, "t.txt",
        ("Head\n$GETURLREADABLE[" + base + "page.html]\n$GETURLWORDS[" + base + "page.html]\n$GETURL[" + base
         + "missing.html]\n$GETLINE[2]\n$GETPARTOFLINE2[0;1,3]\n$GETPARTOFLINE1[1;zz,x]\n")
            .toUtf8());
    const CliRun r = runCli({"extract", "--template", templ}, "first\nsecond\n");
    // Stops the server before the checks so that it does not outlive the test.
    server.kill();
    server.waitForFinished();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each directive's result appears in template order. The missing page adds no text, only a 404
    // warning on stderr, and the run still exits 0.
    EXPECT_EQ(r.out, QByteArray("Head\nHello Wide World\nworld again\nagain\nhello\nwide\nworld\n\n\nsecond\nfi\nse\n"));
    EXPECT_TRUE(r.err.contains("Warning: HTTP status 404")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Information: zz does not exist.")) << r.err.toStdString();

    const QString bad = writeTestFile(dir, "bad.txt", "$GETLINE[x]\n");
    const CliRun e = runCli({"extract", "--template", bad}, "a\n");
    // A non-integer line number is fatal: exit code 2 with the message below.
    EXPECT_EQ(e.exitCode, 2);
    EXPECT_EQ(e.err, QByteArray("Error: 'x' is not a valid integer value\n"));
}

} // namespace
