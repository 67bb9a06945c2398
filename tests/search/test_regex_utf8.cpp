// regex-replace on UTF-8 bytes against the general path (decode, CR LF breaks,
// regexReplace, the file's breaks, encode): the same bytes whenever the byte
// path answers, and the inputs it must leave alone.
#include "commands/LineList.h"
#include "search/RegexUtf8.h"
#include "search/SearchRegex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QByteArray b(std::string s) { return QByteArray(s.data(), qsizetype(s.size())); }

std::optional<QByteArray> bytePath(const QByteArray &file, const QString &pattern, const QString &replacement)
{
    return utf8Output([&](ByteSink &o) { return regexReplaceUtf8(file, pattern, replacement, o); });
}

// What scrivora-cli writes by the general path; nullopt when it refuses.
std::optional<QByteArray> generalPath(const QByteArray &file, const QString &pattern, const QString &replacement)
{
    const DecodedText d = decodeDocument(file);
    const RegexOutcome r = regexReplace(convertLineBreaks(d.text, LineBreakStyle::CrLf), pattern, replacement);
    if (!r.ok)
        return std::nullopt;
    return encodeDocument(withLineBreaks(r.text, lineBreakText(d.lineBreaks)), d.encoding, d.hadBom);
}

QByteArray longFile()
{
    QByteArray out;
    const char *breaks[] = {"\n", "\r\n", "\r", "\n\n", "\r\r\n"};
    for (int i = 0; i < 200; ++i)
        out += QByteArray(i % 37, char('a' + i % 26)) + (i % 3 ? " Kalo mine ü" : " 😀 kalo") + breaks[i % 5];
    return out;
}

TEST(RegexUtf8, SameBytesAsTheGeneralPath)
{
    const QByteArray files[] = {
        b("abc"),
        b("kalo\n"),
        b("\n"),
        b("a\r\nKalo b\r\n\r\nc"),
        b("one\rtwo kalo\rthree\r"),
        b("a\nb\r\nc\rd kalo\n\r\n\r"),
        b("Grüße kalo\nÄpfel\n日本語 kalo\n😀 emoji\n"),
        b("\xEF\xBB\xBF" "marked kalo\nline\n"),
        b(std::string("nul\0kalo\nx", 10)),
        longFile(),
    };
    const struct { const char *pattern, *replacement; } edits[] = {
        {"([Kk]a)(lo)", "$2$1"},
        {"(mi|ne)+", "-"},
        {"(?<w>\\w+) (\\w+)", "${2} ${w}"},
        {"x*", "-"},                  // empty matches, also beside non-BMP characters
        {"b*", "-"},
        {".", "[$0]"},
        {"\\r\\n", " "},              // a pattern that joins lines
        {"\\n", "\\r"},
        {"\\r", ""},                  // leaves lone LFs behind
        {"$", "-"},
        {"(?m)^", "> "},
        {"(?m)$", "<"},
        {"(?s).+", "all"},
        {"(?i)kalo", "Ü\n"},          // a replacement with a break of its own
        {"\\R", "|"},
        {"\\p{L}+", "$$"},
        {"[^\\x00-\\x7F]", "?"},
        {"(a)|(b)", "<$1$2>"},
        {"😀|ü", "\u2028"},
        {"k(?=alo)", "K"},
        {"(?<=\\s)\\w", "_"},
        {"\\X", "."},
        // Patterns kept within lines: a file whose breaks are all one kind
        // is replaced as it is read.
        {"[]k]a+", "<$0>"},
        {"[a-z]+ [A-Z]", "|"},
        {"ü+|😀", "Ä"},
        {"(K|k)a(lo)?x{0,2}", "${2}"},
        {"a(?:b)", "-"},                // a "(?" group is left to the CR LF text
    };
    int taken = 0;
    for (const QByteArray &file : files)
        for (const auto &e : edits) {
            const QString p = QString::fromUtf8(e.pattern), r = QString::fromUtf8(e.replacement);
            const auto fast = bytePath(file, p, r);
            const auto general = generalPath(file, p, r);
            ASSERT_TRUE(general) << e.pattern;
            if (!fast)
                continue;
            ++taken;
            EXPECT_EQ(*fast, *general) << e.pattern << " on " << file.toStdString();
        }
    EXPECT_EQ(taken, int(std::size(files) * std::size(edits)));
}

TEST(RegexUtf8, LeavesToTheGeneralPath)
{
    const struct { const char *name; QByteArray file; QString pattern, replacement; } cases[] = {
        {"empty document", b(""), "a", "b"},
        {"bytes that load as ANSI", b("caf\xE9\n"), "a", "b"},
        {"UTF-16", b(std::string("\xFF\xFE" "a\0\n\0", 6)), "a", "b"},
        {"U+2028 breaks a line of its own", b("a\xE2\x80\xA8" "b"), "a", "b"},
        {"invalid pattern", b("a\n"), "(", "b"},
        {"missing group", b("a\n"), "a", "$2"},
        {"\\C is a byte here, a UTF-16 unit there", b("ü\n"), "\\C", "-"},
        {"lone surrogate in the replacement", b("a\n"), "a", QString(QChar(0xD800))},
        {"match limit", b(std::string(40, 'a') + "b" + std::string(40, 'x') + "y\n"), "(x+x+)+$", "-"},
        {"match limit within a line", b("kalo\n" + std::string(40, 'x') + "z y\n"), "(x+x+)+y", "-"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(bytePath(c.file, c.pattern, c.replacement)) << c.name;
}

} // namespace
