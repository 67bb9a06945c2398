// The Line table from a UTF-8 file's bytes against the general path (decode,
// CR LF breaks, analyzeText, exportCsv, UTF-8) on one table of files, locales
// and separators: the same bytes whenever the byte path answers.
#include "files/TextEncoding.h"
#include "tools/Analyzer.h"
#include "tools/AnalyzerLinesUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace analyzer;

namespace {

QByteArray b(std::string s) { return QByteArray(s.data(), qsizetype(s.size())); }

// Many lines sharing long beginnings, so the sort has to look past eight,
// sixteen and more weights; some repeated, some only differing in case.
QByteArray sharedBeginnings()
{
    QByteArray out;
    const char *stems[] = {"ialbpsqula ialbpsqula ", "ialbpsqula ialbpsqulb", "the same start, then ", "x"};
    for (int i = 0; i < 200; ++i) {
        QByteArray line = stems[i % 4];
        line += QByteArray::number(i % 37) + (i % 3 ? " tail" : " TAIL");
        if (i % 11 == 0)
            line += '\x01';   // ignored by the collation
        out += line + (i % 5 == 0 ? "\r\n" : "\n");
    }
    return out;
}

const std::vector<QByteArray> &files()
{
    static const std::vector<QByteArray> f = {
        b("Cat\ncat\nCAT\ncat\n"),
        b("b\r\na\r\n\r\nB\r\nA\r\n\r\n"),                 // CR LF, empty lines
        b("one\rtwo\ronE\r"),                               // lone CR
        b("a\nb\r\nc\rd\n\r\n\r"),                          // mixed breaks
        b("no final break\nno final break"),
        b("a-b\na b\nab\na_b\na.b\na\tb\n-ab\n"),          // punctuation and blanks weigh
        b("a\x01" "b\nab\na\x1F" "b\n\x7F" "ab\n"),          // control characters are ignored
        b("10\n9\n1\n100\n01\n"),
        b("say \"hi\"\nx,y\n\"\"\nplain\n"),                // quoting
        b("Grüße\ngrüsse\nÄpfel\napfel\nzebra\nÉcole\nécole\nEcole\n"),
        b("日本語\n😀 emoji\nemoji\n"),
        b("a\xEF\xBB\xBF\na\xF3\xA0\x80\x81\na\n"),          // ignorables: UTF-8 and UTF-16 orders differ
        b("\xEF\xBB\xBF" "marked\nMarked\n"),               // byte-order mark
        b(std::string("nul\0byte\nnul\n", 13)),
        b("..,,\n;;\n"),                                    // no word
        b("  padded  \n\tpadded\npadded\n"),
        sharedBeginnings(),
    };
    return f;
}

// What scrivora-cli writes for analyze --table lines by the general path.
QByteArray generalPath(const QByteArray &file, const QLocale &locale, QChar separator, bool *noWords)
{
    const QString text = convertLineBreaks(decodeDocument(file).text, LineBreakStyle::CrLf);
    const AnalysisResult r = analyzeText(text, locale);
    *noWords = r.noWords();
    const QByteArray csv = exportCsv(r, Table::Lines, locale, separator).toUtf8();
    // The line table alone, as scrivora-cli asks for it, is the same table.
    AnalyzerOptions linesOnly;
    linesOnly.countPhrases = false;
    linesOnly.linesOnly = true;
    const AnalysisResult l = analyzeText(text, locale, linesOnly);
    EXPECT_EQ(exportCsv(l, Table::Lines, locale, separator).toUtf8(), csv);
    EXPECT_EQ(l.noWords(), r.noWords());
    return csv;
}

struct Collect : ByteSink {
    QByteArray bytes;
    void write(const char *p, qsizetype n) override { bytes.append(p, n); }
};

} // namespace

TEST(AnalyzerLinesUtf8, SameBytesAsTheGeneralPath)
{
    struct Setting {
        const char *locale;
        QChar separator;
    };
    const Setting settings[] = {
        {"en_US", u','}, {"de_DE", u';'}, {"de_DE", u','},  // "33,33" needs quotes
        {"en_US", u'\t'}, {"en_US", u'\u00fc'},             // a separator of two bytes
        {"cs_CZ", u','},   // "ch" is one letter: no ASCII weights
        {"tr_TR", u','},   // dotted and dotless i
    };
    for (const Setting &s : settings) {
        const QLocale locale(QString::fromLatin1(s.locale));
        for (size_t i = 0; i < files().size(); ++i) {
            const QByteArray &file = files()[i];
            bool generalNoWords = false;
            const QByteArray general = generalPath(file, locale, s.separator, &generalNoWords);
            // The collator's keys, and the ASCII weights wherever they apply.
            for (const qsizetype weightsFrom : {kAsciiWeightsFrom, qsizetype(0)}) {
                SCOPED_TRACE(testing::Message() << s.locale << " separator U+" << std::hex
                                                << int(s.separator.unicode()) << " file " << std::dec << i
                                                << " weights from " << weightsFrom);
                Collect out;
                bool noWords = false;
                ASSERT_TRUE(lineTableCsvUtf8(file, locale, s.separator, out, &noWords, weightsFrom));
                EXPECT_EQ(out.bytes, general);
                EXPECT_EQ(noWords, generalNoWords);
            }
        }
    }
}

TEST(AnalyzerLinesUtf8, LeavesToTheGeneralPathWhatItDoesNotCover)
{
    const QByteArray declined[] = {
        b("caf\xE9\n"),                                     // not UTF-8: ANSI
        b(std::string("\xFF\xFE" "a\0\n\0", 6)),            // UTF-16
        b("a\xE2\x80\xA8" "b\n"),                           // U+2028 breaks a line
        b(" \r\n\t\r\n"),                                    // blank: the empty-file warning
        b(""),
        b("\xEF\xBB\xBF"),
    };
    const QLocale en(QStringLiteral("en_US"));
    for (const QByteArray &file : declined) {
        Collect out;
        bool noWords = false;
        EXPECT_FALSE(lineTableCsvUtf8(file, en, u',', out, &noWords)) << file.toStdString();
        EXPECT_TRUE(out.bytes.isEmpty());
    }
    Collect out;
    bool noWords = false;
    EXPECT_FALSE(lineTableCsvUtf8("text\n", en, QChar(0xD800), out, &noWords));
}
