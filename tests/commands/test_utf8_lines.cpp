// The byte-level twins of the line commands against the general path
// (decode, CR LF breaks, the command's own function, the file's breaks,
// encode) on one table of files: the same bytes whenever a twin answers.
#include "commands/CaseCommands.h"
#include "commands/CodecCommands.h"
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "commands/OrderCommands.h"
#include "commands/SplitCommands.h"
#include "commands/Utf8LineCommands.h"
#include "files/TextEncoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds the bytes with the std::string's own length, so the table can hold NUL bytes:
// "nul\0byte\nkalo" keeps all 13 bytes instead of stopping at the first NUL.
QByteArray b(std::string s) { return QByteArray(s.data(), qsizetype(s.size())); }

// A file with long lines and every break kind, so the wide scans see matches
// on both sides of their sixteen-byte steps.
QByteArray longMixedFile()
{
    QByteArray out;
    // Besides LF, CR LF and CR, "\n\n" makes an empty line and "\r\r\n" a lone CR followed by CR
    // LF, so breaks of different kinds meet.
    const char *breaks[] = {"\n", "\r\n", "\r", "\n\n", "\r\r\n"};
    for (int i = 0; i < 60; ++i) {
        // Line lengths run from 0 to 36 bytes (i % 37), so the matches and breaks fall at every
        // offset within a sixteen-byte step.
        out += QByteArray(i % 37, char('a' + i % 26));
        // The i % 7 test comes first: i = 35 gets " kalo ", i = 5 and i = 10 get the tab,
        // non-ASCII and control-character text, and every other line gets "x".
        out += (i % 7 == 0) ? " kalo " : (i % 5 == 0) ? "\t Grüße KALO\x01" : "x";
        // Break kinds cycle every five lines: i = 3 ends in "\n\n" and i = 4 in "\r\r\n".
        out += breaks[i % 5];
    }
    return out;
}

// Three hundred LF-ended lines of up to 40 letters and a last line without a break, so the wide
// scans meet LF on both sides of their steps.
QByteArray longLfFile()
{
    // Every third line (i % 3 == 0) ends "  end \n", giving trailing blanks and a needle that
    // holds a line break; the rest end in "kalo ü\n".
    QByteArray out;
    for (int i = 0; i < 300; ++i)
        out += QByteArray(i % 41, char('A' + i % 26)) + (i % 3 ? "kalo ü\n" : "  end \n");
    return out + "no final break";
}

// Built once and shared by every test: empty text, lone breaks, mixed breaks, a BOM alone,
// non-UTF-8 bytes, UTF-16 with its mark, U+2028, control characters, a NUL byte and long lines.
const std::vector<QByteArray> &files()
{
    static const std::vector<QByteArray> f = {
        b(""),
        b("abc"),
        b("abc\n"),
        b("\n"),
        b("\r\n\r\n"),
        b("\r"),
        b("Hello World\nsecond kalo line\n\nKALO at the end\n"),
        b("a\r\nB kalo\r\n\r\nc"),
        b("one\rtwo kalo\rthree\r"),
        b("a\nb\r\nc\rd kalo\n\r\n\r"),
        b("x\r\r\nkalo\n\r"),
        b("Grüße kalo\nÄpfel\n日本語 kalo\n😀 emoji\n"),
        b("\xEF\xBB\xBF" "bom line\nkalo\n"),
        b("\xEF\xBB\xBF"),
        b("caf\xE9 kalo\nna\xEFve\n"),                   // not UTF-8: ANSI
        b("\xED\xA0\x80 surrogate\n"),                    // encoded surrogate: ANSI
        b("\xC0\xAF overlong\n"),
        b("\xEF\xBB\xBF\xE9 broken after mark\n"),
        b(std::string("\xFF\xFE" "a\0\n\0k\0a\0l\0o\0", 14)),   // UTF-16 LE
        b(std::string("\xFE\xFF\0a\0\r\0\n\0b", 10)),           // UTF-16 BE
        b("a\xE2\x80\xA8" "b\nc"),                         // U+2028
        b("  padded\t\n\x01x\x1F \n   \n\t"),
        b(std::string("nul\0byte\nkalo", 13)),
        b("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        longMixedFile(),
        longLfFile(),
    };
    return f;
}

// What scrivora-cli writes for a command that rewrites the text (or leaves
// it), by the general path.
QByteArray generalPath(const QByteArray &file, const std::function<CommandResult(const QString &)> &fn,
                       CommandResult *result)
{
    // The decoded document carries the encoding, the BOM flag and the file's break style, all
    // three needed again when the result is encoded back.
    const DecodedText d = decodeDocument(file);
    // The command sees CR LF breaks whatever the file used; the file's own breaks are put back
    // afterwards.
    const QString text = convertLineBreaks(d.text, LineBreakStyle::CrLf);
    *result = fn(text);
    // A command that leaves the text unchanged still yields the converted text, so the file is
    // written back with its own breaks and encoding.
    const QString doc = result->changed ? result->text : text;
    return encodeDocument(withLineBreaks(doc, lineBreakText(d.lineBreaks)), d.encoding, d.hadBom);
}

// Runs twin and general path on every file; returns how many files the twin took.
int expectSameBytes(const char *what, const std::function<std::optional<QByteArray>(const QByteArray &)> &twin,
                    const std::function<CommandResult(const QString &)> &fn)
{
    // A twin that returns nothing has declined the file; only files it takes are compared, and the
    // count lets each test require a minimum.
    int taken = 0;
    for (const QByteArray &file : files()) {
        const std::optional<QByteArray> fast = twin(file);
        if (!fast)
            continue;
        ++taken;
        CommandResult r;
        const QByteArray general = generalPath(file, fn, &r);
        // On a file the twin takes, the general path must finish with no message and no beep, so
        // the twin only answers where the command would have run silently.
        EXPECT_EQ(r.kind, MessageKind::None) << what << " on " << file.toStdString();
        EXPECT_FALSE(r.beep);
        EXPECT_EQ(*fast, general) << what << " on " << file.toStdString();
    }
    return taken;
}

} // namespace

TEST(Utf8Lines, DocumentCheckDeclinesWhatDoesNotLoadAsUtf8)
{
    // taken says whether utf8Document accepts the bytes; eol is the break it reports, and it is
    // only checked when the bytes are taken.
    struct Case {
        std::string bytes;
        bool taken;
        const char *eol;
    } cases[] = {
        {"a\nb", true, "\n"},
        {"a\rb", true, "\r"},
        {"a\r\nb", true, "\r\n"},
        {"a\nb\rc", true, "\r\n"},
        {"no break", true, "\r\n"},
        {"\xEF\xBB\xBF" "marked\n", true, "\n"},
        {"Grüße\n", true, "\n"},
        {"caf\xE9", false, ""},
        {"\xF4\x90\x80\x80", false, ""},     // above U+10FFFF
        {"\xE2\x82", false, ""},             // truncated
        {"\xFF\xFE" "a", false, ""},
        {"\xFE\xFF" "a", false, ""},
        {"x\xE2\x80\xA8y", false, ""},
    };
    // As the cases show, mixed breaks ("a\nb\rc") and no break at all ("no break") both report CR
    // LF, while a single kind reports that kind.
    for (const Case &c : cases) {
        const auto d = utf8Document(b(c.bytes));
        ASSERT_EQ(d.has_value(), c.taken) << c.bytes;
        if (d) {
            EXPECT_EQ(d->eol, QByteArrayView(c.eol)) << c.bytes;
        }
    }
}

TEST(Utf8Lines, ValidatorAgreesWithStrictDecoder)
{
    // The byte validator and the strict decoder must agree on every table file, valid or not,
    // including surrogates, overlong forms and a broken byte after the mark.
    for (const QByteArray &file : files())
        EXPECT_EQ(isValidUtf8(file.constData(), file.size()), decodeUtf8Strict(file).has_value()) << file.toStdString();
}

TEST(Utf8Lines, ReverseLineSequence)
{
    // At least 15 of the table's files must be taken, so the comparison is not passed by a twin
    // that declines everything.
    EXPECT_GE(expectSameBytes("reverse", [](const QByteArray &f) { return utf8Output([&](ByteSink &o) { return reverseLineSequenceUtf8(f, o); }); },
                              reverseLineSequence),
              15);
    EXPECT_FALSE(utf8Output([](ByteSink &o) { return reverseLineSequenceUtf8(QByteArray(), o); }));   // refused: the general path says so
}

TEST(Utf8Lines, FilterUsingText)
{
    // Seven needles, two filter kinds, three tests and both case settings: 84 runs, each over the
    // whole table.
    for (const char *needle : {"kalo", "KALO", "a", "ü", "😀 e", "end \n", "  "})
        for (FilterKind kind : {FilterKind::Unwanted, FilterKind::Wanted})
            for (TextTest test : {TextTest::Contains, TextTest::StartsWith, TextTest::EndsWith})
                for (bool cs : {true, false}) {
                    const QString n = QString::fromUtf8(needle);
                    const int taken = expectSameBytes(
                        needle, [&](const QByteArray &f) { return utf8Output([&](ByteSink &o) { return filterUsingTextUtf8(f, kind, n, test, cs, o); }); },
                        [&](const QString &t) { return filterUsingText(t, kind, n, test, cs); });
                    // A needle with a line break is left to the general path.
                    EXPECT_EQ(taken > 0, !n.contains(u'\n')) << needle;
                }
    // An empty needle is declined by the twin.
    EXPECT_FALSE(utf8Output([](ByteSink &o) {
        return filterUsingTextUtf8("a\n", FilterKind::Unwanted, QString(), TextTest::StartsWith, true, o);
    }));
}

TEST(Utf8Lines, AsciiCase)
{
    // Upper and lower case are both checked against convertCase with the English alphabet and the
    // C locale.
    for (bool upper : {true, false})
        EXPECT_GE(expectSameBytes(
                      "case", [&](const QByteArray &f) { return utf8Output([&](ByteSink &o) { return asciiCaseUtf8(f, upper, o); }); },
                      [&](const QString &t) {
                          return rewritten(convertCase(t, upper ? CaseKind::Upper : CaseKind::Lower,
                                                       Alphabet::English, QLocale::c()));
                      }),
                  15);
}

TEST(Utf8Lines, Base64Encode)
{
    // The plain table first, then files made to reach past the encoder's pieces.
    EXPECT_GE(expectSameBytes("base64", [](const QByteArray &f) { return utf8Output([&](ByteSink &o) { return base64EncodeUtf8(f, o); }); }, base64Encode), 15);
    // Past the encoder's 128 KiB pieces: short lines, then a line longer than a piece.
    {
        QByteArray file;
        // Lines of 0 to 52 bytes, two ending in LF and every third in CR LF, until the file passes
        // 300000 bytes.
        for (int i = 0; file.size() < 300000; ++i)
            file += QByteArray(i % 53, char('a' + i % 26)) + (i % 3 ? "\n" : "\r\n");
        file += QByteArray(200000, 'L') + "\rend";
        CommandResult r;
        // The twin is expected to take these files: its result is dereferenced without a check.
        EXPECT_EQ(*utf8Output([&](ByteSink &o) { return base64EncodeUtf8(file, o); }), generalPath(file, base64Encode, &r));
    }
    // Every remainder of three, across the 57-byte line.
    for (int len = 50; len < 120; ++len) {
        const QByteArray file(len, 'q');
        CommandResult r;
        EXPECT_EQ(*utf8Output([&](ByteSink &o) { return base64EncodeUtf8(file, o); }), generalPath(file, base64Encode, &r)) << len;
    }
}

TEST(Utf8Lines, CombineLines)
{
    // An empty separator, a non-ASCII one and one of several characters, each against
    // combineLines.
    for (const char *between : {", ", "", "→", "|x|"}) {
        const QString sep = QString::fromUtf8(between);
        EXPECT_GE(expectSameBytes(
                      between, [&](const QByteArray &f) { return utf8Output([&](ByteSink &o) { return combineLinesUtf8(f, sep, o); }); },
                      [&](const QString &t) { return combineLines(t, sep); }),
                  15);
    }
    // A separator holding a line break is declined.
    EXPECT_FALSE(utf8Output([](ByteSink &o) { return combineLinesUtf8("a\nb", QStringLiteral("\n"), o); }));
    // A separator made of a lone surrogate is declined.
    EXPECT_FALSE(utf8Output([](ByteSink &o) { return combineLinesUtf8("a\nb", QString(QChar(0xD800)), o); }));
}

TEST(Utf8Lines, DeleteEmptyLines)
{
    // Files whose runs of kept lines go out whole, and runs broken by blank
    // lines of every kind.
    std::vector<QByteArray> all = files();
    all.push_back(b("kept\n\nkept\n \t\nkept"));
    all.push_back(b("\n\n\n"));
    // CR breaks with two empty lines and one holding only a vertical tab.
    all.push_back(b("kept\r\rkept\r\x0B\r"));
    // A BOM followed by an empty line and a line of one blank.
    all.push_back(b("\xEF\xBB\xBF\n \nx"));
    // false compares against deleteEmptyLines, true against deleteTrulyEmptyLines.
    for (const bool truly : {false, true}) {
        int taken = 0;
        for (const QByteArray &file : all) {
            // Starts at -1, so the report check shows whether the twin set the count.
            qint64 deleted = -1;
            const auto fast = utf8Output([&](ByteSink &o) { return deleteEmptyLinesUtf8(file, truly, o, &deleted); });
            if (!fast)
                continue;
            ++taken;
            CommandResult r;
            const QByteArray general = generalPath(file, truly ? deleteTrulyEmptyLines : deleteEmptyLines, &r);
            EXPECT_EQ(*fast, general) << truly << " on " << file.toStdString();
            // The twin's count, turned into a report, must give the same message as the general
            // path.
            EXPECT_EQ(deletedLinesReport(deleted).message, r.message) << truly << " on " << file.toStdString();
        }
        // At least 19 of the table's files plus the four added here must be taken in each mode.
        EXPECT_GE(taken, 19);
    }
}
