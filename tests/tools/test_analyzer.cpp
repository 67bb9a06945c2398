/*
 * Checks the text analyzer's counting and formatting: the character, word, line and 2-to-4-word
 * phrase tables, the General table, percent and CSV output, suggested export names and the options
 * used for two-text statistics. Most tests run analyzeText through analyze() with the US English
 * locale. They compare tables through rows(), which turns FrequencyRow values into (text, count)
 * pairs that gtest can print. Larger texts come from seeded random generators, so every run sees
 * the same input. These tests check that stepped runs and phrase-only runs give the same tables as
 * one whole run, and that phrase and line order match a plain reference count and QCollator.
 */
#include "tools/Analyzer.h"

#include <QCollator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace analyzer;

// Readable failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// English groups thousands with a comma and uses a decimal point; German does the reverse, as the
// format tests expect.
const QLocale kEn(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

using Rows = std::vector<std::pair<std::string, qint64>>;

Rows rows(const std::vector<FrequencyRow> &v)
{
    Rows out;
    for (const auto &r : v)
        out.emplace_back(r.text.toStdString(), r.count);
    return out;
}

// Unless a test passes options, the analyzer's defaults apply.
AnalysisResult analyze(const QString &text, const AnalyzerOptions &o = {})
{
    return analyzeText(text, kEn, o);
}

// count random words of vocab, each followed by a random one of seps.
template <size_t V, size_t S>
QString randomPhrases(quint32 seed, const char *const (&vocab)[V], const char *const (&seps)[S], int count)
{
    // A fixed seed gives the same text on every run.
    QRandomGenerator gen(seed);
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QString::fromUtf8(vocab[gen.bounded(quint32(V))]);
        text += QString::fromUtf8(seps[gen.bounded(quint32(S))]);
    }
    return text;
}

} // namespace

TEST(Analyzer, WordsAreAsciiLowerCasedAndCountedOnce)
{
    // Words are lower-cased, so the three spellings make one row with count 3. The table row gives
    // word, count and "100" percent.
    const auto r = analyze(QStringLiteral("Cat cat CAT"));
    EXPECT_EQ(rows(r.words), (Rows{{"cat", 3}}));
    EXPECT_EQ(r.totalWords, 3);
    EXPECT_EQ(tableRow(r, Table::Words, 0, kEn), (QStringList{"cat", "3", "100"}));
}

TEST(Analyzer, ApostropheSplitsTableWordsButNotPhraseWords)
{
    // The word table splits at the apostrophe (don, t), but the phrase table keeps "don't stop"
    // whole. "stop don't" occurs once and is left out.
    const auto r = analyze(QStringLiteral("don't stop don't stop"));
    EXPECT_EQ(rows(r.words), (Rows{{"don", 2}, {"stop", 2}, {"t", 2}}));
    EXPECT_EQ(rows(r.phrases[0]), (Rows{{"don't stop", 2}}));
}

TEST(Analyzer, PhraseExamples)
{
    struct Case {
        const char *text;
        Rows two, three, four;
    } cases[] = {
        // Runs continue across lines; only repeated phrases are listed.
        {"a b\na b", {{"a b", 2}}, {}, {}},
        // The comma after "one" resets the run: "one two" never counts.
        {"one, two three\none, two three", {{"two three", 2}}, {}, {}},
        // Only the delimiter right after a word resets; a skipped comma does not.
        {"one , two\none , two", {{"one two", 2}}, {}, {}},
        // Equal ignoring case: counted under the first form met.
        {"Hello hello.\nhello Hello.", {{"Hello hello", 2}}, {}, {}},
        {"x y z w. x y z w.", {{"x y", 2}, {"y z", 2}, {"z w", 2}}, {{"x y z", 2}, {"y z w", 2}},
         {{"x y z w", 2}}},
        // Tabs, "!" and quotes belong to words; leading blanks are trimmed.
        {"  a\tb !c\n\ta\tb !c", {{"a\tb !c", 2}}, {}, {}},
        // Sorted case-insensitively.
        {"B c; B c; a c; a c;", {{"a c", 2}, {"B c", 2}}, {}, {}},
    };
    // phrases[0], [1] and [2] hold the 2-, 3- and 4-word phrases.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = analyze(QString::fromUtf8(c.text));
        EXPECT_EQ(rows(r.phrases[0]), c.two);
        EXPECT_EQ(rows(r.phrases[1]), c.three);
        EXPECT_EQ(rows(r.phrases[2]), c.four);
    }
}

TEST(Analyzer, PhraseViewRowsAndExportHaveNoHeader)
{
    // "a b" occurs twice and "b a" once, so the 2-word export is one row. The 3-word export is
    // empty, since "a b a" and "b a b" occur once each.
    const auto r = analyze(QStringLiteral("a b a b"));
    EXPECT_EQ(exportCsv(r, Table::Phrases2, kEn, u','), QStringLiteral("a b,2\r\n"));
    EXPECT_EQ(exportCsv(r, Table::Phrases3, kEn, u','), QString());
}

TEST(Analyzer, EqualLinesAndPercentages)
{
    // The final line break adds no fifth line. "other" is 1 of 4 lines (25) and "same" 3 of 4
    // (75).
    const auto r = analyze(QStringLiteral("same\nother\nsame\nsame\n"));
    EXPECT_EQ(r.totalLines, 4);
    EXPECT_EQ(r.uniqueLines, 2);
    EXPECT_EQ(rows(r.lines), (Rows{{"other", 1}, {"same", 3}}));
    EXPECT_EQ(tableRow(r, Table::Lines, 0, kEn)[2], QStringLiteral("25"));
    EXPECT_EQ(tableRow(r, Table::Lines, 1, kEn)[2], QStringLiteral("75"));
}

TEST(Analyzer, LinesAreExactEmptyLinesIncludedAndSortIgnoresCase)
{
    // Six lines, two of them empty. The empty line sorts first, and B and b stay separate rows
    // with B first.
    const auto r = analyze(QStringLiteral("b\n\nB\na\n\nb"));
    EXPECT_EQ(rows(r.lines), (Rows{{"", 2}, {"a", 1}, {"B", 1}, {"b", 2}}));
    EXPECT_EQ(r.totalLines, 6);
    EXPECT_EQ(r.uniqueLines, 4);
}

TEST(Analyzer, NoWordRecognized)
{
    // With no word, every phrase table is empty, yet characters still count: four commas and four
    // points over two distinct lines.
    const auto r = analyze(QStringLiteral("...,,\n,.,"));
    EXPECT_TRUE(r.noWords());
    EXPECT_EQ(r.totalWords, 0);
    for (const auto &p : r.phrases)
        EXPECT_TRUE(p.empty());
    EXPECT_EQ(rows(r.chars), (Rows{{",", 4}, {".", 4}}));
    EXPECT_EQ(r.uniqueLines, 2);
}

TEST(Analyzer, CharactersUpperCasedInAsciiOnlyBlanksCounted)
{
    // The line break is not counted: a, A, tab, blank, é, É and z make 7.
    const auto r = analyze(QStringLiteral("aA\t \u00e9\u00c9\nz"));
    EXPECT_EQ(r.totalChars, 7);
    Rows got = rows(r.chars);
    // Tab and blank collate as whitespace, before letters; é and É stay apart.
    EXPECT_EQ(got, (Rows{{"\t", 1}, {" ", 1}, {"A", 2}, {"\u00c9", 1}, {"\u00e9", 1}, {"Z", 1}}));
    EXPECT_EQ(r.size, 7 + 4);  // 7 characters, two CR LF
    EXPECT_EQ(tableRow(r, Table::General, 0, kEn), (QStringList{"Size:", "11 bytes"}));
}

TEST(Analyzer, SurrogatePairIsOneCharacter)
{
    // Two copies of a character outside the basic plane, each stored as a surrogate pair, around
    // x.
    const auto r = analyze(QString::fromUtf8("\xF0\x9F\x98\x80x\xF0\x9F\x98\x80"));
    EXPECT_EQ(r.totalChars, 3);
    EXPECT_EQ(r.chars.size(), 2u);
    qint64 emoji = 0;
    for (const auto &c : r.chars)
        if (c.text == QString::fromUtf8("\xF0\x9F\x98\x80"))
            emoji = c.count;
    EXPECT_EQ(emoji, 2);
}

TEST(Analyzer, GeneralTableUsesThousandsSeparators)
{
    QString text;
    // Each line is w0, w1 or w2: 2 characters plus CR LF, 4 bytes. So 1,200 lines give 4,800 bytes
    // and 2,400 characters over 4 distinct ones (w, 0, 1, 2).
    for (int i = 0; i < 1200; ++i)
        text += QStringLiteral("w%1\n").arg(i % 3);
    const auto r = analyze(text);
    const QStringList labels = generalLabels();
    QStringList values;
    for (int i = 0; i < 7; ++i) {
        const QStringList row = tableRow(r, Table::General, i, kEn);
        EXPECT_EQ(row[0], labels[i]);
        values << row[1];
    }
    EXPECT_EQ(values, (QStringList{"4,800 bytes", "2,400", "4", "1,200", "3", "1,200", "3"}));
    // German groups with a point, and QLocale::c() still gives a comma here.
    EXPECT_EQ(tableRow(r, Table::General, 0, kDe)[1], QStringLiteral("4.800 bytes"));
    EXPECT_EQ(tableRow(r, Table::General, 3, QLocale::c())[1], QStringLiteral("1,200"));
}

TEST(Analyzer, PercentFormats)
{
    struct Case {
        qint64 count, total;
        const char *en, *de;
    } cases[] = {
        {1, 1, "100", "100"},        {1, 2, "50", "50"},         {1, 3, "33.33", "33,33"},
        {2, 3, "66.67", "66,67"},    {1, 8, "12.5", "12,5"},     {1, 32, "3.13", "3,13"},
        {1, 200, "0.5", "0,5"},      {1, 20000, "0.01", "0,01"}, {1, 40000, "0.00", "0,00"},
        {1, 100000, "0.00", "0,00"}, {2500, 2000, "125", "125"}, {123456, 100, "123456", "123456"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.total));
        EXPECT_EQ(formatPercent(c.count, c.total, kEn).toStdString(), c.en);
        EXPECT_EQ(formatPercent(c.count, c.total, kDe).toStdString(), c.de);
    }
}

TEST(Analyzer, CsvQuoting)
{
    struct Case {
        const char *cell;
        char sep;
        const char *out;
    } cases[] = {
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
        {"\"", ';', "\"\"\"\""},
        {" plain ", ',', " plain "},
        {"", ',', ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csvCell(QString::fromUtf8(c.cell), QChar(c.sep)).toStdString(), c.out) << c.cell;
    EXPECT_EQ(csvSeparatorFor(kEn), QChar(u','));
    EXPECT_EQ(csvSeparatorFor(kDe), QChar(u';'));
}

TEST(Analyzer, ExportWritesHeaderRowsQuotedCellsAndCrLf)
{
    // The two equal lines hold both ';' and a quote, so the line cell is quoted with its quote
    // doubled.
    const auto r = analyze(QStringLiteral("x;\"\nx;\"\n"));
    EXPECT_EQ(exportCsv(r, Table::Lines, kEn, u';'),
              QStringLiteral("Line;Occurrence;%\r\n\"x;\"\"\";2;100\r\n"));
    // ';', the quote and X each occur 2 of 6 times, giving 33,33 in German. The x is upper-cased.
    EXPECT_EQ(exportCsv(r, Table::Chars, kDe, u';'),
              QStringLiteral("Char;Occurrence;%\r\n\";\";2;33,33\r\n\"\"\"\";2;33,33\r\nX;2;33,33\r\n"));
    const QString general = exportCsv(r, Table::General, kEn, u',');
    // The General table has no header: seven rows, each ending in CR LF. 6 characters plus two CR
    // LF make 10 bytes.
    EXPECT_TRUE(general.startsWith(QStringLiteral("Size:,10 bytes\r\nTotal Chars:,6\r\n")));
    EXPECT_EQ(general.count(QStringLiteral("\r\n")), 7);
    // The window passes its translation; labels and headers go through it.
    const auto tr = [](const QString &s) { return QStringLiteral("<") + s + QStringLiteral(">"); };
    EXPECT_TRUE(exportCsv(r, Table::Words, kEn, u',', tr).startsWith(QStringLiteral("<Word>,<Occurrence>,<%>\r\n")));
    EXPECT_TRUE(exportCsv(r, Table::General, kEn, u',', tr).startsWith(QStringLiteral("<Size:>,")));
}

TEST(Analyzer, BlankText)
{
    // Blanks, tabs, line ends, the control character \x01 and a null string all count as blank,
    // while a single point does not.
    EXPECT_TRUE(isBlankText(QStringLiteral(" \t\r\n\x01 ")));
    EXPECT_TRUE(isBlankText(QString()));
    EXPECT_FALSE(isBlankText(QStringLiteral("\n.\n")));
}

TEST(Analyzer, SuggestedFileNames)
{
    // With no file, the suggestion is the table name plus ".csv".
    EXPECT_EQ(DosyaAdiTavsiye(QStringLiteral("Char")), QStringLiteral("Char.csv"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("report.final.txt"));
    // A path to a file that does not exist yet gives the plain name too.
    EXPECT_EQ(DosyaAdiTavsiye(QStringLiteral("2-Phrase"), file), QStringLiteral("2-Phrase.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Once the file exists, its name minus the last suffix leads, joined by "_".
    EXPECT_EQ(DosyaAdiTavsiye(QStringLiteral("2-Phrase"), file), QStringLiteral("report.final_2-Phrase.csv"));
    // A folder path does not serve as a base.
    EXPECT_EQ(DosyaAdiTavsiye(QStringLiteral("Word"), dir.path()), QStringLiteral("Word.csv"));
}

TEST(Analyzer, OptionsOfTheTwoTextStatistics)
{
    AnalyzerOptions o;
    // Control characters are not counted, codes 192 to 255 join the default letters, and the line
    // and phrase tables are off.
    o.countControlChars = false;
    o.letters = defaultAnalyzeLetters();
    for (char16_t c = 192; c <= 255; ++c)
        o.letters += QChar(c);
    o.countLineTable = false;
    o.countPhrases = false;
    const auto r = analyze(QStringLiteral("Caf\u00e9 CAF\u00c9\t\nx\nx"), o);
    // É and é are now letters, and lower-casing touches only ASCII, so CAFÉ becomes "cafÉ", a word
    // apart from "café".
    EXPECT_EQ(rows(r.words), (Rows{{"caf\u00c9", 1}, {"caf\u00e9", 1}, {"x", 2}}));
    // Of the 12 characters outside line breaks, the blank and the tab are dropped.
    EXPECT_EQ(r.totalChars, 10);  // blank and tab not counted
    // The line table is off, yet the distinct line count is still kept: the first line and x make
    // two.
    EXPECT_EQ(r.uniqueLines, 2);
    EXPECT_TRUE(r.lines.empty());
}

// Letters given only in upper case (a control character among them): the lower
// case is no letter, and words are still listed in lower case.
TEST(Analyzer, UpperCaseOnlyLettersListWordsInLowerCase)
{
    AnalyzerOptions o;
    o.letters = QStringLiteral("AB\x01");
    // Only A, B and \x01 are letters. "ABa" gives "ab", "AB\x01B" stays one word and "BA" gives
    // "ba", while the lower-case b, a and ab form no words.
    const auto r = analyze(QStringLiteral("ABa AB\x01" "B\nb BA ab"), o);
    Rows words = rows(r.words);
    // Sorted bytewise, so the check does not depend on where the table puts the control character.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (Rows{{"ab", 1}, {"ab\x01" "b", 1}, {"ba", 1}}));
}

TEST(Analyzer, SlicedRunEqualsOneRunAndCanCancel)
{
    // A text with case variants, punctuation, long and repeated lines.
    QRandomGenerator gen(7);
    const char *vocab[] = {"the", "The", "cat", "CAT", "sat", "on", "mat", "a", "dog's", "run"};
    const char *seps[] = {" ", " ", " ", ", ", ". ", " - ", "\n", "\t", "; "};
    QString text;
    for (int i = 0; i < 6000; ++i) {
        text += QString::fromUtf8(vocab[gen.bounded(10)]);
        text += QString::fromUtf8(seps[gen.bounded(9)]);
    }
    text += QString(5000, u'q');  // one long line split across slices
    const AnalysisResult whole = analyze(text);

    TextAnalyzer sliced(text, kEn);
    int last = -1;
    bool monotonic = true;
    // step(7) does a small share of the work and returns false once all is done; percent() must
    // never go down.
    while (sliced.step(7)) {
        monotonic &= sliced.percent() >= last;
        last = sliced.percent();
    }
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(sliced.percent(), 100);
    const AnalysisResult &s = sliced.result();
    EXPECT_EQ(rows(s.chars), rows(whole.chars));
    EXPECT_EQ(rows(s.words), rows(whole.words));
    EXPECT_EQ(rows(s.lines), rows(whole.lines));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(rows(s.phrases[k]), rows(whole.phrases[k]));
    // These checks make sure the text repeats enough for the shortest and longest phrase tables to
    // hold rows.
    EXPECT_FALSE(whole.phrases[0].empty());
    EXPECT_FALSE(whole.phrases[2].empty());

    TextAnalyzer cancelled(text, kEn);
    int calls = 0;
    // The callback returns false on its third call, which stops run early: run returns false and
    // finished() stays false. The callback's argument is ignored.
    EXPECT_FALSE(cancelled.run([&](int) { return ++calls < 3; }, 100));
    EXPECT_FALSE(cancelled.finished());
}

TEST(Analyzer, PhraseTablesAloneEqualTheWholeRun)
{
    const char *const vocab[] = {"Kalo", "kalo", "mi", "NE", "ne", "x", "Grüße"};
    const char *const seps[] = {" ", " ", " ", ",", ".", "\n", "  ", ":"};
    const QString text = randomPhrases(5, vocab, seps, 3000);
    const AnalysisResult whole = analyze(text);
    // phraseTables is a bit mask where bit k selects the (k+2)-word table. So 5 means 2- and
    // 4-word phrases, and 6 means 3- and 4-word phrases.
    for (int tables : {1, 2, 4, 5, 6}) {
        AnalyzerOptions o;
        o.phrasesOnly = true;
        o.phraseTables = tables;
        const AnalysisResult r = analyze(text, o);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rows(r.phrases[k]), (tables >> k & 1) ? rows(whole.phrases[k]) : Rows{})
                << "tables " << tables << ", length " << k + 2;
        // With phrasesOnly the word table stays empty, yet noWords() and the line count still
        // follow the text.
        EXPECT_FALSE(r.noWords());
        EXPECT_EQ(r.totalLines, whole.totalLines);
        EXPECT_TRUE(r.words.empty());
    }
    AnalyzerOptions o;
    o.phrasesOnly = true;
    // Separators alone give no word, but the single letter z is enough for one.
    EXPECT_TRUE(analyze(QStringLiteral("...,,\n,.,"), o).noWords());
    EXPECT_FALSE(analyze(QStringLiteral("..\n,.,z"), o).noWords());
}

TEST(Analyzer, PhrasesMatchAPlainReferenceCount)
{
    // Reference: the phrase algorithm with a map over lower-cased phrases
    // (ASCII text, so ignoring case is plain lower-casing).
    const char *const vocab[] = {"Alpha", "alpha", "beta", "BETA", "gamma", "x", "y"};
    const char *const seps[] = {" ", " ", " ", ",", ".", "\n", "  ", ":"};
    const QString text = randomPhrases(11, vocab, seps, 4000);
    std::map<std::string, std::pair<std::string, qint64>> ref[3];
    QStringList w;
    // Each line is trimmed and separators skipped, then a word is taken along with the character
    // after it (a blank at line end).
    for (const QString &line : text.split(u'\n')) {
        const QString t = line.trimmed();
        qsizetype p = 0;
        while (true) {
            while (p < t.size() && isPhraseSeparator(t[p].unicode()))
                ++p;
            if (p >= t.size())
                break;
            const qsizetype s = p;
            while (p < t.size() && !isPhraseSeparator(t[p].unicode()))
                ++p;
            const QChar delim = p < t.size() ? t[p] : QChar(u' ');
            w << t.mid(s, p - s);
            if (p < t.size())
                ++p;
            // Each new word ends up to three phrases of 2 to 4 words from the current run. The map
            // key is the lower-cased phrase, and the first form met is kept.
            for (int k = 2; k <= 4 && k <= w.size(); ++k) {
                const QString ph = w.mid(w.size() - k).join(u' ');
                auto &e = ref[k - 2][ph.toLower().toStdString()];
                if (e.second == 0)
                    e.first = ph.toStdString();
                ++e.second;
            }
            // A delimiter other than a blank ends the run. A line end does not, so runs carry onto
            // the next line.
            if (delim != u' ')
                w.clear();
        }
    }
    const auto r = analyze(text);
    for (int k = 0; k < 3; ++k) {
        Rows expected;
        // std::map orders rows by lower-cased key, the order the analyzer's case-insensitive sort
        // is expected to give for this ASCII vocabulary. Only phrases seen more than once are
        // listed.
        for (const auto &[key, e] : ref[k])
            if (e.second > 1)
                expected.emplace_back(e.first, e.second);
        EXPECT_EQ(rows(r.phrases[k]), expected) << "phrase length " << k + 2;
    }
}

TEST(Analyzer, LargeTablesSortLikeTheLocaleCollator)
{
    // More rows than one sort block, so the sliced merge passes run.
    QRandomGenerator gen(5);
    QStringList lines;
    for (int i = 0; i < 40000; ++i) {
        QString l;
        // Each line has 1 to 12 characters, mostly lower-case letters mixed with upper-case
        // letters, blanks, é and hyphens, so collation decides the order.
        const int n = 1 + int(gen.bounded(12));
        for (int k = 0; k < n; ++k) {
            const int r = int(gen.bounded(30));
            l += r < 26 ? QChar(u'a' + r)
                 : r == 26 ? QChar(u'A' + gen.bounded(26))
                 : r == 27 ? QChar(u' ')
                 : r == 28 ? QChar(0xe9)
                           : QChar(u'-');
        }
        lines << l;
    }
    TextAnalyzer sliced(lines.join(u'\n'), kEn);
    // Steps of 1000 run the whole analysis in slices.
    while (sliced.step(1000)) {
    }
    const AnalysisResult &r = sliced.result();

    QCollator col(kEn);
    col.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList distinct = lines;
    distinct.removeDuplicates();
    // The reference order is case-insensitive collation, with ties broken by plain QString
    // comparison so case variants still get a fixed order.
    std::sort(distinct.begin(), distinct.end(), [&](const QString &a, const QString &b) {
        const int c = col.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    // ASSERT stops at the first mismatch instead of reporting thousands of failures.
    ASSERT_EQ(r.lines.size(), size_t(distinct.size()));
    for (size_t i = 0; i < r.lines.size(); ++i)
        ASSERT_EQ(r.lines[i].text, distinct[qsizetype(i)]) << "row " << i;
    // The sliced word table must equal one whole run over the same text.
    EXPECT_EQ(rows(r.words), rows(analyze(lines.join(u'\n')).words));
}
