// The real scrivora-cli regex-replace and regex-list on files in each
// line-break style, and the errors that write nothing.
#include "support/CliRun.h"

#include <gtest/gtest.h>

namespace {

struct CliCase {
    const char *name;
    // The arguments exclude the input file; out is the expected standard output, and exitCode is
    // the expected exit status.
    QStringList args;   // the file is appended
    QByteArray input, out;
    int exitCode;
};

TEST(SearchCli, RegexCommands)
{
    QTemporaryDir dir;
    // A replacement of only spaces is trimmed to nothing. With (?m), $ matches before each CR and
    // again at the very end, which adds the last ";". Invalid and catastrophic patterns must exit
    // with 1 and print nothing.
    const CliCase cases[] = {
        {"replace keeps LF breaks", {"regex-replace", "\"(.*?)\"", "$1"}, "say \"hi\"\nand \"a\"\n",
         "say hi\nand a\n", 0},
        {"replace across CR LF", {"regex-replace", "\\r\\n(?=b)", "+"}, "a\r\nb\r\nc", "a+b\r\nc", 0},
        {"a replacement of spaces is trimmed away", {"regex-replace", "-", " "}, "a-b", "ab", 0},
        {"(?m)$ before CR breaks", {"regex-replace", "(?m)$", ";"}, "a\rb\r", "a;\rb;\r;", 0},
        {"list, one match per line", {"regex-list", "\\d+"}, "a1 b22\nc\n333\n", "1\n22\n333\n", 0},
        {"list of nothing is empty", {"regex-list", "z"}, "abc\n", "", 0},
        {"UTF-8 and non-BMP", {"regex-list", "\\S+"}, "\xc3\xa7" "ay \xf0\x9f\x98\x80\n",
         "\xc3\xa7" "ay\n\xf0\x9f\x98\x80\n", 0},
        {"invalid pattern", {"regex-replace", "(ab", "x"}, "ab\n", "", 1},
        {"catastrophic pattern", {"regex-list", "(a+)+$"}, QByteArray(40, 'a') + "b\n", "", 1},
    };
    int n = 0;
    for (const CliCase &c : cases) {
        // Each case writes its own in<n>.txt, so no case reads another case's result.
        const QString in = writeTestFile(dir, QString("in%1.txt").arg(n++), c.input);
        const CliRun r = runCli(QStringList(c.args) << in);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.name;
        // Failing cases must also write a message beginning "Error: " to standard error.
        if (c.exitCode != 0) {
            EXPECT_TRUE(r.err.startsWith("Error: ")) << c.name << ": " << r.err.toStdString();
        }
    }
}

} // namespace
