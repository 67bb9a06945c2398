// Runs the real scrivora-cli analyze on files in a temporary folder.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class AnalyzeCli : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    CliRun run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.setProgram(QStringLiteral(SCRIVORA_BIN_DIR "/scrivora-cli"));
        p.setArguments(args);
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        CliRun r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
};

} // namespace

TEST_F(AnalyzeCli, GeneralTableIsTheDefaultWithoutByteOrderMark)
{
    const QString in = file("a.txt", "Cat cat CAT\nsame\nsame\n");
    const CliRun r = run({"analyze", "--locale", "en-US", in});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("Size:,25 bytes\r\nTotal Chars:,19\r\nUnique Chars:,7\r\nTotal Words:,5\r\n"
                                "Unique Words:,2\r\nTotal Lines:,3\r\nUnique Lines:,2\r\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(AnalyzeCli, TablesSeparatorAndQuoting)
{
    // UTF-16 input with a byte-order mark is decoded like a document.
    QByteArray utf16("\xff\xfe", 2);
    for (QChar c : QStringLiteral("a;b \"x\" a;b \"x\"\n"))
        utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    const QString in = file("u16.txt", utf16);
    const CliRun lines = run({"analyze", "--table", "lines", "--separator", ";", in});
    EXPECT_EQ(lines.exitCode, 0);
    EXPECT_EQ(lines.out, QByteArray("Line;Occurrence;%\r\n\"a;b \"\"x\"\" a;b \"\"x\"\"\";1;100\r\n"));
    const CliRun phrases = run({"analyze", "--table", "phrases2", "--separator", ";", in});
    EXPECT_EQ(phrases.out, QByteArray("\"b \"\"x\"\"\";2\r\n"));
    // German numbers: a comma as decimal separator makes ";" the default separator.
    const QString words = file("w.txt", "x y y\n");
    const CliRun de = run({"analyze", "--table", "words", "--locale", "de-DE", words});
    EXPECT_EQ(de.out, QByteArray("Word;Occurrence;%\r\nx;1;33,33\r\ny;2;66,67\r\n"));
}

TEST_F(AnalyzeCli, RefusalsWarningsAndUsageErrors)
{
    const CliRun blank = run({"analyze", file("blank.txt", " \r\n\t\r\n")});
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_TRUE(blank.out.isEmpty());
    EXPECT_EQ(blank.err.trimmed(), QByteArray("Warning: The file is empty!"));

    const CliRun noWords = run({"analyze", "--table", "words", file("p.txt", "..,,\n")});
    EXPECT_EQ(noWords.exitCode, 0);
    EXPECT_EQ(noWords.out, QByteArray("Word,Occurrence,%\r\n"));
    EXPECT_TRUE(noWords.err.startsWith("Warning: No word recognized using letters: ABCDEFGHIJ"));

    const QString in = file("t.txt", "text\n");
    EXPECT_EQ(run({"analyze", "--table", "pie", in}).exitCode, 2);
    EXPECT_EQ(run({"analyze", "--separator", ";;", in}).exitCode, 2);
    EXPECT_EQ(run({"analyze", dir.filePath("missing.txt")}).exitCode, 3);
}
