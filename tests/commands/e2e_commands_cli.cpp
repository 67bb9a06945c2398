// The Split, Case, Codec and Generator rows of the real scrivora-cli: bytes
// written, messages and exit codes.
#include "support/CliRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Thin wrapper over runCli so each table row reads as one call; in defaults to an empty byte
// array.
CliRun cli(const QStringList &args, const QByteArray &in = {}) { return runCli(args, in); }

// One expected success: the arguments, the bytes fed in, and the exact bytes the run must leave in
// out.
struct OutputCase {
    QStringList args;
    QByteArray in, out;
};

// Each command ends with exit code 0 and writes exactly `out`.
void expectOutputs(std::initializer_list<OutputCase> cases)
{
    // EXPECT_ rather than ASSERT_ lets every row run and report, even after an earlier row fails.
    for (const auto &c : cases) {
        const CliRun r = cli(c.args, c.in);
        // The joined arguments and the captured err text go into the failure message, so a failing
        // row names itself.
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString() << " " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(' ').toStdString();
    }
}

// One expected refusal: arguments, input, the exit code, and the text that err must start with.
struct RefusalCase {
    QStringList args;
    QByteArray in;
    int exitCode;
    QByteArray message;
};

// Each command ends with its exit code and message and writes nothing.
void expectRefusals(std::initializer_list<RefusalCase> cases)
{
    for (const auto &c : cases) {
        const CliRun r = cli(c.args, c.in);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
        // Only a prefix is checked, so a message of just "Error: " accepts any error detail after
        // it.
        EXPECT_TRUE(r.err.startsWith(c.message)) << r.err.toStdString();
    }
}

} // namespace

TEST(SplitCli, CommandsKeepTheInputsLineBreaks)
{
    expectOutputs({
        {{"separate-long-lines", "5", "--keep-words"}, "one two three\n", "one \ntwo \nthree\n"},
        {{"clip-lines", "--before-last", "3"}, "ab\r\nabcdef\r\n", "ab\r\ndef\r\n"},
        {{"add-thousand-separator", "--separator", ","}, "1234567\n-1234\n123\n", "1,234,567\n-1,234\n123\n"},
        {{"add-thousand-separator", "--locale", "de-DE"}, "1234\n", "1.234\n"},
        {{"combine-lines"}, "a\n\nb\n", "a, , b"},
        {{"numbers-to-new-lines", "5", "1", "2"}, "x\n", "x\n5\n3\n1\n"},
        {{"insert-same-text", "ab", "2", "--at", "1"}, "xy", "xabab\r\ny"},
        {{"insert-same-text", "", "9223372036854775807"}, "xy", "\r\nxy"},
    });
}

TEST(CaseCli, CommandsKeepTheInputsLineBreaks)
{
    // The English alphabet leaves "3rd" alone because its first character is a digit; non-english
    // capitalizes the letter after the digit, giving "3Rd". With tr-TR, uppercasing "i" gives the
    // Turkish dotted capital.
    expectOutputs({
        {{"capitalize"}, "3rd street\n", "3rd Street\n"},
        {{"capitalize", "--alphabet", "non-english"}, "3rd street\n", "3Rd Street\n"},
        {{"uppercase", "--alphabet", "non-english", "--locale", "tr-TR"}, "i\n", "\xC4\xB0\n"},
    });
}

TEST(CodecCli, CommandsKeepTheInputsLineBreaks)
{
    // html-decode turns &amp;, &lt;, &gt;, decimal &#65; and lower-case hex &#x42; into
    // characters, but leaves upper-case &#X43; and the unknown &bogus; untouched. url-encode
    // writes a space as + and percent-encodes ~ and /.
    expectOutputs({
        {{"html-decode"}, "AT&amp;T &lt;b&gt; &#65;&#x42; &#X43; &bogus;", "AT&T <b> AB &#X43; &bogus;"},
        {{"url-encode"}, "a b~c/\xC3\xA9", "a+b%7Ec%2F%C3%A9"},
        {{"url-encode"}, "a\nb", "a%0D%0Ab"},   // the document's line breaks are CR LF
        {{"convert-numbers-to-text"}, "1,234,567\n", "One Million Two Hundred Thirty-Four Thousand Five Hundred Sixty-Seven\n"},
    });
}

TEST(GeneratorCli, CommandsKeepTheInputsLineBreaks)
{
    // Minimum and maximum are both 5, so both numbers can only be "5"; with no input at all the
    // lines end in CR LF.
    expectOutputs({
        {{"random-numbers", "5", "5", "2", "--seed", "1"}, "", "5\r\n5\r\n"},
    });
}

TEST(SplitCli, RefusalsAndFailuresWriteNothing)
{
    expectRefusals({
        {{"separate-by-char", ",,"}, "a", 1, "Warning: Too long. Char NOT accepted!"},
        {{"separate-long-lines", "0"}, "abc", 1, "Warning: Input must be greater than zero. Input NOT accepted!"},
        {{"combine-lines"}, "", 1, "Warning: The text contains no lines!"},
        {{"clip-lines", "0"}, "abc", 2, "Error: "},
        {{"insert-same-text", "0123456789", "64000000"}, "xy", 1,
         "Warning: The text to insert is too long. At most 134217728 characters can be inserted."},
        {{"numbers-to-new-lines", "1", "20000000", "1"}, "x", 1,
         "Warning: Too many numbers. At most 10000000 numbers can be added."},
    });
}

TEST(CodecCli, RefusalsAndFailuresWriteNothing)
{
    // Both decoding failures end with exit code 3 and the decoder's own message.
    expectRefusals({
        {{"base64-decode"}, "/w==", 3, "Error: No mapping for the Unicode character exists in the target multi-byte code page"},
        {{"url-decode"}, "x%zz", 3, "Error: Invalid URL encoded character (%zz) at position 2"},
    });
}

TEST(GeneratorCli, RefusalsAndFailuresWriteNothing)
{
    // With all four character sets turned off there is nothing to draw from, so the command warns
    // and exits with 1.
    expectRefusals({
        {{"random-text", "5", "--no-integers", "--no-lowercase", "--no-uppercase", "--no-others"}, "", 1,
         "Warning: Character set cannot be empty!"},
    });
}

TEST(GeneratorCli, RandomCommandsRepeatFromSeed)
{
    const QStringList text = {"random-text", "40", "--seed", "99"};
    // The same seed must give byte-identical output on two separate runs, and a length of 40 gives
    // exactly 40 bytes.
    EXPECT_EQ(cli(text).out, cli(text).out);
    EXPECT_EQ(cli(text).out.size(), 40);
    // The range reaches the largest int, 2147483647; asking for 20 numbers must give 20 line
    // feeds.
    const QStringList numbers = {"random-numbers", "1", "2147483647", "20", "--seed", "7"};
    const CliRun r = cli(numbers);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, cli(numbers).out);
    EXPECT_EQ(r.out.count('\n'), 20);
}

TEST(GeneratorCli, ExportLinesToFiles)
{
    QTemporaryDir dir;
    const CliRun r = cli({"export-lines-to-files", dir.path()}, "a\nb\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The second input line goes to 2.txt, written with a CR LF break although the input used LF.
    QFile f(QDir(dir.path()).filePath("2.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("b\r\n"));
    // A folder that does not exist ends with exit code 3.
    EXPECT_EQ(cli({"export-lines-to-files", dir.path() + "/missing"}, "a\n").exitCode, 3);
}
