// Runs the real scrivora-cli analyze on files in a temporary folder.
#include "support/CliRun.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each test gets a fresh QTemporaryDir, which is removed when the fixture is destroyed. file
// writes bytes there and returns the path; run starts the CLI and returns its exit code, stdout
// and stderr.
class AnalyzeCli : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes) { return writeTestFile(dir, name, bytes); }
    CliRun run(const QStringList &args) { return runCli(args); }
};

} // namespace

TEST_F(AnalyzeCli, GeneralTableIsTheDefaultWithoutByteOrderMark)
{
    const QString in = file("a.txt", "Cat cat CAT\nsame\nsame\n");
    const CliRun r = run({"analyze", "--locale", "en-US", in});
    // Rows are "label:,value" with CRLF line ends. "Cat", "cat" and "CAT" count as one unique
    // word, giving 2 unique words together with "same".
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QByteArray("Size:,25 bytes\r\nTotal Chars:,19\r\nUnique Chars:,7\r\nTotal Words:,5\r\n"
                                "Unique Words:,2\r\nTotal Lines:,3\r\nUnique Lines:,2\r\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(AnalyzeCli, TablesSeparatorAndQuoting)
{
    // UTF-16 input with a byte-order mark is decoded like a document.
    QByteArray utf16("\xff\xfe", 2);
    // Each UTF-16 code unit is written low byte first, after the FF FE mark, to make UTF-16LE
    // bytes.
    for (QChar c : QStringLiteral("a;b \"x\" a;b \"x\"\n"))
        utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    const QString in = file("u16.txt", utf16);
    const CliRun lines = run({"analyze", "--table", "lines", "--separator", ";", in});
    EXPECT_EQ(lines.exitCode, 0);
    // A cell holding the separator or a quote is wrapped in quotes, and each inner quote is
    // doubled.
    EXPECT_EQ(lines.out, QByteArray("Line;Occurrence;%\r\n\"a;b \"\"x\"\" a;b \"\"x\"\"\";1;100\r\n"));
    const CliRun phrases = run({"analyze", "--table", "phrases2", "--separator", ";", in});
    // The phrases2 output has no header row, only the phrase and its count of 2.
    EXPECT_EQ(phrases.out, QByteArray("\"b \"\"x\"\"\";2\r\n"));
    // German numbers: a comma as decimal separator makes ";" the default separator.
    const QString words = file("w.txt", "x y y\n");
    const CliRun de = run({"analyze", "--table", "words", "--locale", "de-DE", words});
    // Percentages use the locale's decimal comma: 1 of 3 words is 33,33.
    EXPECT_EQ(de.out, QByteArray("Word;Occurrence;%\r\nx;1;33,33\r\ny;2;66,67\r\n"));
}

TEST_F(AnalyzeCli, RefusalsWarningsAndUsageErrors)
{
    const CliRun blank = run({"analyze", file("blank.txt", " \r\n\t\r\n")});
    // A file of white space only gives exit code 1, nothing on stdout and the warning on stderr.
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_TRUE(blank.out.isEmpty());
    EXPECT_EQ(blank.err.trimmed(), QByteArray("Warning: The file is empty!"));

    const CliRun noWords = run({"analyze", "--table", "words", file("p.txt", "..,,\n")});
    // When no words are found, the run still succeeds and prints the header row alone, with the
    // warning on stderr.
    EXPECT_EQ(noWords.exitCode, 0);
    EXPECT_EQ(noWords.out, QByteArray("Word,Occurrence,%\r\n"));
    EXPECT_TRUE(noWords.err.startsWith("Warning: No word recognized using letters: ABCDEFGHIJ"));

    const QString in = file("t.txt", "text\n");
    // An unknown table name and a separator longer than one character are usage errors (exit 2); a
    // missing input file gives exit 3.
    EXPECT_EQ(run({"analyze", "--table", "pie", in}).exitCode, 2);
    EXPECT_EQ(run({"analyze", "--separator", ";;", in}).exitCode, 2);
    EXPECT_EQ(run({"analyze", dir.filePath("missing.txt")}).exitCode, 3);
}

TEST_F(AnalyzeCli, LineTableOfUtf8FileWarnsAsTheGeneralPath)
{
    // The Line table of a UTF-8 file is made from its bytes: the same
    // warnings and refusals as for any other file.
    const CliRun noWords = run({"analyze", "--table", "lines", "--locale", "en-US", file("p.txt", "..,,\r\n;;\n")});
    EXPECT_EQ(noWords.exitCode, 0);
    // The CRLF of the first line is not part of its text. "..,," is quoted because it holds the
    // comma separator, while ";;" is not.
    EXPECT_EQ(noWords.out, QByteArray("Line,Occurrence,%\r\n;;,1,50\r\n\"..,,\",1,50\r\n"));
    EXPECT_TRUE(noWords.err.startsWith("Warning: No word recognized using letters: ABCDEFGHIJ"));

    const CliRun blank = run({"analyze", "--table", "lines", file("blank.txt", " \n\t\n")});
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_TRUE(blank.out.isEmpty());
    EXPECT_EQ(blank.err.trimmed(), QByteArray("Warning: The file is empty!"));
    EXPECT_EQ(run({"analyze", "--table", "lines", "--separator", ";;", file("t.txt", "text\n")}).exitCode, 2);
}
