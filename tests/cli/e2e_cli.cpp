// Runs the real scrivora-cli on files in a temporary folder and checks the
// bytes it writes, its messages and its exit codes.
#include "support/CliRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each test gets its own temporary folder. file writes bytes there and returns the path, and run
// starts the command-line program with arguments and standard input bytes.
class CliTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes) { return writeTestFile(dir, name, bytes); }
    CliRun run(const QStringList &args, const QByteArray &stdinBytes = {}) { return runCli(args, stdinBytes); }
};

// Writes each UTF-16 code unit low byte first, after the FF FE mark unless bom is false.
// Characters beyond U+FFFF come out as two units.
QByteArray utf16le(const QString &s, bool bom = true)
{
    QByteArray b = bom ? QByteArray("\xff\xfe", 2) : QByteArray();
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xff));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Writes each code unit high byte first, and always puts the FE FF mark in front.
QByteArray utf16be(const QString &s)
{
    QByteArray b("\xfe\xff", 2);
    for (QChar c : s) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xff));
    }
    return b;
}

TEST_F(CliTest, KeepsLineBreakStyleAndEncoding)
{
    const struct { const char *cmd; QByteArray in, out; } cases[] = {
        {"sort-alphabetical", "b\nApple\napple\nBanana", ""},
        {"reverse-line-sequence", "a\nb", "b\na\n"},
        {"reverse-line-sequence", "a\r\nb", "b\r\na\r\n"},
        {"reverse-line-sequence", "a\rb\r", "b\ra\r"},
        {"reverse-line-sequence", "one line", "one line\r\n"},               // no break: CR LF
        {"delete-numbers", "a1\nb2", "a\nb"},                                  // whole text: no break added
        {"reverse-line-sequence", "\xef\xbb\xbf" "a\nb\n", "\xef\xbb\xbf" "b\na\n"},
        {"reverse-line-contents", "caf\xe9\n", "\xe9" "fac\n"},              // ANSI in, ANSI out
    };
    for (const auto &c : cases) {
        const CliRun r = run({QString::fromUtf8(c.cmd), file(QStringLiteral("in.txt"), c.in)});
        EXPECT_EQ(r.exitCode, 0) << c.cmd << " " << r.err.toStdString();
        // An empty expected output means only the exit code is checked for that case.
        if (!c.out.isEmpty()) {
            EXPECT_EQ(r.out, c.out) << c.cmd;
        }
    }
    const CliRun sorted = run({QStringLiteral("sort-alphabetical"), file(QStringLiteral("s.txt"), "b\nApple\napple\nBanana")});
    // Apple and apple are equal when case is ignored, so either order passes. The last line gains
    // "\n", the break style of the input.
    EXPECT_TRUE(sorted.out == "Apple\napple\nb\nBanana\n" || sorted.out == "apple\nApple\nb\nBanana\n") << sorted.out.toStdString();
    EXPECT_TRUE(sorted.err.isEmpty());

    // UTF-16 LE input with an empty line and a non-ASCII character; each line is reversed in
    // place.
    const QString u16 = QString::fromUtf8("ab\r\n\r\nx\u00e9y\r\n");
    const CliRun le = run({QStringLiteral("reverse-line-contents"), file(QStringLiteral("le.txt"), utf16le(u16))});
    EXPECT_EQ(le.exitCode, 0);
    // The output keeps UTF-16 LE and its mark.
    EXPECT_EQ(le.out, utf16le(QString::fromUtf8("ba\r\n\r\ny\u00e9x\r\n")));
    const CliRun be = run({QStringLiteral("reverse-line-sequence"), file(QStringLiteral("be.txt"), utf16be(QStringLiteral("1\n2\n")))});
    EXPECT_EQ(be.out, utf16be(QStringLiteral("2\n1\n")));
}

// The commands see the text as the editor's engine returns it: every break (CR LF,
// lone CR, lone LF, U+2028) ends one line and reads as CR LF.
TEST_F(CliTest, MixedBreaksEndLinesAsInTheEditor)
{
    // A lone CR, a tab, a lone LF: three lines, the middle one emptied.
    CliRun r = run({QStringLiteral("delete-non-alphabetic")}, "a\r\t\nb");
    // Whole-text commands keep the lines but not a missing final break: "b" ends without one while
    // the two earlier breaks become CR LF.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "a\r\n\r\nb");

    // In "a\r \nb\n\r" the blank line " " and the empty line ended by the final CR are removed,
    // which makes 2. In "1\r2\n3" all three lines are emptied and the last stays without a break.
    const struct { const char *cmd; QByteArray in, out, err; } cases[] = {
        {"reverse-line-sequence", "a\rb\nc\r\n", "c\r\nb\r\na\r\n", ""},
        {"reverse-line-sequence", "a\r\r\nb", "b\r\n\r\na\r\n", ""},                 // CR, then CR LF
        {"reverse-line-sequence", "a\xe2\x80\xa8" "b\r\nc", "c\xe2\x80\xa8" "b\xe2\x80\xa8" "a\xe2\x80\xa8", ""},
        {"delete-empty-lines", "a\r \nb\n\r", "a\r\nb\r\n", "Information: Number of deleted lines: 2\n"},
        {"delete-empty-lines", "a\xe2\x80\xa8\t\xe2\x80\xa8" "b", "a\xe2\x80\xa8" "b\xe2\x80\xa8",
         "Information: Number of deleted lines: 1\n"},
        {"delete-numbers", "1\r2\n3", "\r\n\r\n", ""},
    };
    for (const auto &c : cases) {
        r = run({QString::fromUtf8(c.cmd)}, c.in);
        EXPECT_EQ(r.exitCode, 0) << c.cmd << " " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.cmd << " " << c.in.toStdString();
        EXPECT_EQ(r.err, c.err) << c.cmd << " " << c.in.toStdString();
    }
}

TEST_F(CliTest, OutputOptions)
{
    const QString in = file(QStringLiteral("in.txt"), "b\r\na\r\n");
    EXPECT_EQ(run({QStringLiteral("sort-line-length"), QStringLiteral("--eol"), QStringLiteral("lf"), in}).out, "a\nb\n");
    // --eol takes its value either as the next argument or after "=".
    EXPECT_EQ(run({QStringLiteral("sort-line-length"), QStringLiteral("--eol=cr"), in}).out, "a\rb\r");
    // Whole-text commands keep mixed breaks apart; --eol writes every one of them the same.
    const QString mixed = file(QStringLiteral("mixed.txt"), "a1\r\nb2\rc3\nd4");
    EXPECT_EQ(run({QStringLiteral("delete-numbers"), QStringLiteral("--eol"), QStringLiteral("crlf"), mixed}).out,
              "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(run({QStringLiteral("delete-numbers"), QStringLiteral("--eol"), QStringLiteral("lf"), mixed}).out, "a\nb\nc\nd");
    EXPECT_EQ(run({QStringLiteral("sort-line-length"), QStringLiteral("--encoding"), QStringLiteral("utf16le"), in}).out,
              utf16le(QStringLiteral("a\r\nb\r\n")));
    // --encoding utf8bom puts the UTF-8 mark in front even though the input had none.
    EXPECT_EQ(run({QStringLiteral("sort-line-length"), QStringLiteral("--encoding"), QStringLiteral("utf8bom"), in}).out,
              "\xef\xbb\xbf" "a\r\nb\r\n");
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    // With -o the result goes to the named file and standard output stays empty.
    const CliRun r = run({QStringLiteral("sort-line-length"), in, QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "a\r\nb\r\n");
}

TEST_F(CliTest, StandardInputAndMessages)
{
    // Without a file the input comes from standard input. A line of only a space and a tab counts
    // as empty, and the count of deleted lines goes to standard error.
    CliRun r = run({QStringLiteral("delete-empty-lines")}, "a\n\n \t\nb\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "a\nb\n");
    EXPECT_EQ(r.err, "Information: Number of deleted lines: 2\n");
    // The duplicate test is case-sensitive here: apple stays, and only the repeated Apple is
    // removed.
    r = run({QStringLiteral("delete-duplicate-lines"), QStringLiteral("-")}, "Apple\r\napple\r\nApple\r\n");
    EXPECT_EQ(r.out, "Apple\r\napple\r\n");
    EXPECT_EQ(r.err, "Information: Number of deleted lines: 1\n");
    r = run({QStringLiteral("delete-duplicate-lines-quick-sort")}, "b\nApple\napple\n\nb\n");
    EXPECT_EQ(r.out, "Apple\nb\n");
    EXPECT_EQ(r.err, "Information: Number of deleted lines: 2\n");
    // Here "-" is the string to delete, so the leading "-" of the first line goes and one line is
    // affected.
    r = run({QStringLiteral("delete-string"), QStringLiteral("-")}, "-a\nb\n");
    EXPECT_EQ(r.out, "a\nb\n");
    EXPECT_EQ(r.err, "Information: Number of affected lines: 1\n");
    // No line ends in "x". The exit code is still 0, with a warning on standard error and the text
    // unchanged.
    r = run({QStringLiteral("delete-string"), QStringLiteral("--ending"), QStringLiteral("x")}, "-a\nb\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "-a\nb\n");
    EXPECT_EQ(r.err, "Warning: No lines were affected!\n");
    // The option also removes the "=" itself, leaving only "key".
    r = run({QStringLiteral("delete-after"), QStringLiteral("="), QStringLiteral("--also-delete-entered-text")}, "key=value\n");
    EXPECT_EQ(r.out, "key\n");
    r = run({QStringLiteral("move-down"), QStringLiteral("--line"), QStringLiteral("1")}, "a\nb\nc\n");
    EXPECT_EQ(r.out, "b\na\nc\n");
    r = run({QStringLiteral("move-up"), QStringLiteral("--at"), QStringLiteral("3")}, "a\nb\nc\n");
    EXPECT_EQ(r.out, "b\na\nc\n");
}

TEST_F(CliTest, ResultCommandsPrintTheirResult)
{
    // Matching ignores case by default, so "ERR" finds "error 1" and "Err".
    CliRun r = run({QStringLiteral("find-lines"), QStringLiteral("ERR")}, "error 1\nfine\nErr\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "error 1\nErr\n");
    // The last even line "d" gains CR LF, the style of the input.
    r = run({QStringLiteral("copy-even-lines")}, "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(r.out, "b\r\nd\r\n");
}

TEST_F(CliTest, FiltersAndRandomSeeds)
{
    const QString unwanted = file(QStringLiteral("unwanted.txt"), utf16le(QStringLiteral("pear\r\nplum\r\n")));
    // The unwanted lines are read from a UTF-16 LE file. Matching lines are emptied rather than
    // removed, so the line count stays at four.
    CliRun r = run({QStringLiteral("filter-using-file"), unwanted}, "apple\npear\nplum\nfig\n");
    EXPECT_EQ(r.out, "apple\n\n\nfig\n");
    // Matching "P" at the start ignores case: pear and plum are kept and apple is emptied.
    r = run({QStringLiteral("filter-using-text"), QStringLiteral("--wanted"), QStringLiteral("P"),
             QStringLiteral("--starts-with")}, "apple\npear\nplum\n");
    EXPECT_EQ(r.out, "\npear\nplum\n");
    r = run({QStringLiteral("filter-using-characters"), QStringLiteral("--unwanted"), QStringLiteral("#;")}, "a#\nb\nc;\n");
    EXPECT_EQ(r.out, "\nb\n\n");
    r = run({QStringLiteral("filter-using-length"), QStringLiteral("--less-than"), QStringLiteral("3")}, "a\nab\nabc\n");
    EXPECT_EQ(r.out, "\n\nabc\n");

    // 100 lines shuffled twice with the same seed must give the same order both times. That order
    // differs from the input but has the same byte count.
    QByteArray many;
    for (int i = 0; i < 100; ++i)
        many += QByteArray::number(i) + '\n';
    const QStringList args = {QStringLiteral("randomize-line-order"), QStringLiteral("--seed"), QStringLiteral("5")};
    const CliRun a = run(args, many), b = run(args, many);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, many);
    EXPECT_EQ(a.out.size(), many.size());
}

TEST_F(CliTest, ExitCodes)
{
    // 1: refused as the window refuses; nothing on standard output.
    CliRun r = run({QStringLiteral("reverse-line-sequence"), file(QStringLiteral("empty.txt"), "")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "Warning: The text contains no lines!\n");
    // An empty string argument is refused with code 1, as the window refuses it.
    r = run({QStringLiteral("delete-after"), QString()}, "a=b\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());

    // 2: usage errors.
    const QList<QStringList> usage = {
        {QStringLiteral("no-such-command")},
        {},
        {QStringLiteral("sort-natural"), QStringLiteral("--bogus")},
        {QStringLiteral("move-up"), QStringLiteral("--line"), QStringLiteral("x")},
        {QStringLiteral("move-up"), QStringLiteral("--line"), QStringLiteral("0")},
        {QStringLiteral("randomize-line-order"), QStringLiteral("--seed"), QStringLiteral("abc")},
        {QStringLiteral("delete-after")},
        {QStringLiteral("filter-using-text"), QStringLiteral("--contains")},
        {QStringLiteral("filter-using-length"), QStringLiteral("--more-than"), QStringLiteral("0")},
        {QStringLiteral("sort-alphabetical"), QStringLiteral("--eol"), QStringLiteral("nl")},
        {QStringLiteral("sort-alphabetical"), QStringLiteral("--locale"), QStringLiteral("qq-ZZ")},
        {QStringLiteral("sort-alphabetical"), QStringLiteral("a.txt"), QStringLiteral("b.txt")},
    };
    // Every usage error exits with 2, leaves standard output empty, and starts its message with
    // "Error: ".
    for (const QStringList &args : usage) {
        r = run(args, "x\n");
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("Error: ")) << r.err.toStdString();
    }

    // 3: input and output failures.
    r = run({QStringLiteral("sort-alphabetical"), dir.filePath(QStringLiteral("missing.txt"))});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.startsWith("Error: "));
    r = run({QStringLiteral("filter-using-file"), dir.filePath(QStringLiteral("missing.txt"))}, "a\n");
    EXPECT_EQ(r.exitCode, 3);
    // ANSI cannot hold U+2192, so the write fails with 3 and the message names the code point.
    r = run({QStringLiteral("sort-alphabetical"), QStringLiteral("--encoding"), QStringLiteral("ansi")},
            "\xe2\x86\x92 arrow\n");  // U+2192 has no Windows-1252 byte
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("U+2192")) << r.err.toStdString();
    // A character that ANSI does hold is written as its single byte, and the exit code is 0.
    r = run({QStringLiteral("sort-alphabetical"), QStringLiteral("--encoding"), QStringLiteral("ansi")}, "\xe2\x82\xac\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "\x80\n");
    // A lone surrogate in UTF-16 input cannot be written back.
    r = run({QStringLiteral("sort-alphabetical"), file(QStringLiteral("lone.txt"), QByteArray("\xff\xfe\x3d\xd8\x61\x00", 6))});
    EXPECT_EQ(r.exitCode, 3);
    // The message names the unpaired code unit that could not be written.
    EXPECT_TRUE(r.err.contains("U+D83D")) << r.err.toStdString();
    // After a UTF-8 mark, the byte 0xFF is not valid UTF-8, so reading the input fails with 3.
    r = run({QStringLiteral("sort-alphabetical")}, "\xef\xbb\xbf" "ok\n\xff\n");
    EXPECT_EQ(r.exitCode, 3);
    // The output folder does not exist, and writing there fails with 3.
    const QString out = dir.filePath(QStringLiteral("no/such/folder/out.txt"));
    r = run({QStringLiteral("sort-alphabetical"), QStringLiteral("-o"), out}, "a\n");
    EXPECT_EQ(r.exitCode, 3);
}

TEST_F(CliTest, HelpListsEveryCommand)
{
    const CliRun r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    // Each command name must appear at the start of a help line, indented by two spaces and
    // followed by a space.
    for (const char *name : {"sort-alphabetical", "sort-line-length", "sort-natural", "reverse-line-sequence",
                             "reverse-line-contents", "randomize-line-order", "randomize-line-contents", "move-up",
                             "move-down", "delete-empty-lines", "delete-truly-empty-lines", "delete-duplicate-lines",
                             "delete-duplicate-lines-quick-sort", "delete-all-spaces", "delete-extra-spaces",
                             "delete-string", "delete-numbers", "delete-alphabetic", "delete-non-alphabetic",
                             "delete-alphanumeric", "delete-non-alphanumeric", "delete-after", "delete-before",
                             "copy-even-lines", "copy-odd-lines", "delete-even-lines", "delete-odd-lines",
                             "filter-using-file", "filter-using-text", "filter-using-characters",
                             "filter-using-length", "find-lines"})
        EXPECT_TRUE(r.out.contains(QByteArray("\n  ") + name + ' ')) << name;
    // Help for a single command also exits 0 and lists that command's options.
    const CliRun c = run({QStringLiteral("filter-using-text"), QStringLiteral("--help")});
    EXPECT_EQ(c.exitCode, 0);
    EXPECT_TRUE(c.out.contains("--case-sensitive"));
}

} // namespace
