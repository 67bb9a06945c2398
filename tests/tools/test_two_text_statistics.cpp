// Two-text statistics: the analyzer's counting with the statistics rules, the
// shared words, the plain-number tables and their CSV.
#include "tools/TwoTextStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace twotext;

namespace {

// Every row in these tests is formatted with this US English locale.
const QLocale kEn(QLocale::English, QLocale::UnitedStates);

// Joins each row's cells with "|", so a whole table compares as one vector of strings.
std::vector<std::string> cells(const TwoTextResult &r, Table t)
{
    std::vector<std::string> out;
    for (qsizetype i = 0; i < tableRowCount(r, t); ++i)
        out.push_back(tableRow(r, t, i, kEn).join(u'|').toStdString());
    return out;
}

// Turns the list into std::string values so that gtest can print both sides of a failed
// comparison.
std::vector<std::string> strings(const QStringList &l)
{
    std::vector<std::string> out;
    for (const QString &s : l)
        out.push_back(s.toStdString());
    return out;
}

// Shares round to two decimals: 2 of 6 words gives 33.33 and 4 of 6 gives 66.67, while 1 of 20002
// characters rounds to 0.00 and is left blank before " %".
TEST(TwoTextStatistics, RulesOfTheWindow)
{
    struct Row {
        const char *name;
        QString text1, text2;
        Table table;
        std::vector<std::string> expected;
    } rows[] = {
        {"blanks are not characters", "a b", "b c", Table::General1,
         {"Size:|5 bytes", "Total Chars:|2", "Unique Chars:|2", "Total Words:|2", "Unique Words:|2",
          "Total Lines:|1", "Unique Lines:|1"}},
        {"tabs and control characters never listed", "a\tb \x01", "", Table::Chars1, {"A|1|50 %", "B|1|50 %"}},
        {"Latin-1 letters are word characters, only A-Z folded", "x", QStringLiteral("Café CAFÉ"), Table::Words2,
         {"cafÉ|1|50 %", "café|1|50 %"}},
        {"lines counted without a table", "x\ny\nx", "", Table::General1,
         {"Size:|9 bytes", "Total Chars:|3", "Unique Chars:|2", "Total Words:|3", "Unique Words:|2",
          "Total Lines:|3", "Unique Lines:|2"}},
        {"a share that rounds to nothing stays empty", QString(20001, u'a') + u'b', "", Table::Chars1,
         {"A|20001|100 %", "B|1| %"}},
        {"one third, one half", "a a b b b b", "", Table::Words1, {"a|2|33.33 %", "b|4|66.67 %"}},
        {"empty texts give zero counts", "", "", Table::General2,
         {"Size:|0 bytes", "Total Chars:|0", "Unique Chars:|0", "Total Words:|0", "Unique Words:|0",
          "Total Lines:|0", "Unique Lines:|0"}},
        {"words separated by apostrophes and signs", "don't x-ray 4x4", "", Table::Words1,
         {"4x4|1|20 %", "don|1|20 %", "ray|1|20 %", "t|1|20 %", "x|1|20 %"}},
    };
    // SCOPED_TRACE adds the row's name to any failure inside this pass of the loop.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cells(compareTexts(row.text1, row.text2, kEn), row.table), row.expected);
    }
}

TEST(TwoTextStatistics, SameWordsInTextOnesOrder)
{
    struct Row {
        const char *name;
        QString text1, text2;
        std::vector<std::string> words;
        const char *label;
    } rows[] = {
        {"one shared word", "a b", "b c", {"b"}, "1 / 4"},
        {"first-met order of text 1, case folded", "Zeta alpha ZETA beta", "BETA zeta", {"zeta", "beta"}, "2 / 5"},
        {"no word in one text", "a b", "...", {}, "0 / 2"},
    };
    // The label's second number is the sum of both texts' unique-word counts: 2 + 2 = 4, then 3
    // (zeta, alpha, beta) + 2 = 5, then 2 + 0 = 2.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const TwoTextResult r = compareTexts(row.text1, row.text2, kEn);
        EXPECT_EQ(strings(r.sameWords), row.words);
        EXPECT_EQ(sameWordsLabel(r.sameWords.size(), r).toStdString(), row.label);
    }
}

// The statistics tables are the analyzer's counting: with the same letters
// and blanks left out, both give the same rows and totals.
TEST(TwoTextStatistics, AgreesWithTheAnalyzerApartFromItsRules)
{
    // 3000 lines that cycle through 97 numbers, so words repeat in both cases, with Latin-1
    // letters, a comma, a tab and a double blank on every line.
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("Wort%1 ÄÖü,  wort%1\tEnde.\n").arg(i % 97);
    const TwoTextResult r = compareTexts(text, QString(), kEn);
    // Giving the analyzer the statistics letters and leaving control characters uncounted makes it
    // count under the same rules as the two-text tables.
    analyzer::AnalyzerOptions o;
    o.letters = statisticsLetters();
    o.countControlChars = false;
    const analyzer::AnalysisResult a = analyzer::analyzeText(text, kEn, o);
    // The sizes are asserted first, so the loop below never indexes past either word vector.
    ASSERT_EQ(r.text1.chars.size(), a.chars.size());
    ASSERT_EQ(r.text1.words.size(), a.words.size());
    for (size_t i = 0; i < a.words.size(); ++i) {
        EXPECT_EQ(r.text1.words[i].text, a.words[i].text);
        EXPECT_EQ(r.text1.words[i].count, a.words[i].count);
    }
    EXPECT_EQ(r.text1.totalChars, a.totalChars);
    EXPECT_EQ(r.text1.totalWords, a.totalWords);
    EXPECT_EQ(r.text1.uniqueLines, a.uniqueLines);
    EXPECT_EQ(r.text1.size, a.size);
    // The analyzer's own percentages and counts read differently.
    EXPECT_EQ(analyzer::formatPercent(1, 30000, kEn), QStringLiteral("0.00"));
    EXPECT_EQ(formatPercent(1, 30000, kEn), QStringLiteral(" %"));
    // Row 5 of General1 is Total Lines, written as a plain "3000" without a group separator.
    EXPECT_EQ(tableRow(r, Table::General1, 5, kEn).at(1), QStringLiteral("3000"));
    EXPECT_TRUE(r.text1.lines.empty());
}

TEST(TwoTextStatistics, CsvOfEachKindOfTable)
{
    // Text one holds six non-blank characters, two of them '"', so '"' gets 2/6 = 33.33 % and ';'
    // gets 1/6 = 16.67 %.
    const TwoTextResult r = compareTexts(QStringLiteral("a;b \"q\""), QStringLiteral("q"), kEn);
    EXPECT_EQ(exportCsv(r, Table::Words1, kEn, u';'),
              QStringLiteral("Word;Usage;%\r\na;1;33.33 %\r\nb;1;33.33 %\r\nq;1;33.33 %\r\n"));
    const QString chars = exportCsv(r, Table::Chars1, kEn, u';');
    // A cell holding the separator ';' or a quote is quoted, and a quote inside it is doubled;
    // each row ends in CR LF.
    EXPECT_TRUE(chars.contains(QStringLiteral("\r\n\"\"\"\";2;33.33 %\r\n"))) << chars.toStdString();
    EXPECT_TRUE(chars.contains(QStringLiteral("\r\n\";\";1;16.67 %\r\n"))) << chars.toStdString();
    EXPECT_EQ(exportCsv(r, Table::SameWords, kEn, u','), QStringLiteral("q\r\n"));
    EXPECT_TRUE(exportCsv(r, Table::General2, kEn, u',').startsWith(QStringLiteral("Size:,3 bytes\r\n")));
    Table t;
    // "same-words" names a table, while "lines" is rejected because the statistics tables have no
    // line table.
    ASSERT_TRUE(tableFromOptionName(QStringLiteral("same-words"), &t));
    EXPECT_EQ(t, Table::SameWords);
    EXPECT_FALSE(tableFromOptionName(QStringLiteral("lines"), &t));
}

} // namespace
