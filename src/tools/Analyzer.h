#pragma once
// The text analyzer's public face: counting characters, words, lines and
// repeated 2- to 4-word phrases, and the tables, percentages and CSV export
// built on them. QtCore only. The counting runs in slices (TextAnalyzer::step)
// so a window can show progress and stay responsive on a text of hundreds of
// megabytes; every lookup is hashed, every table sort uses precomputed
// collation keys. Inside: Analyzer.cpp runs the steps, AnalyzerCounting and
// AnalyzerPhrases count, AnalyzerSort sorts the tables, AnalyzerTables formats.
#include "core/InterfaceText.h"
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace analyzer {

// The word characters of the word table (the analyzer's letters).
QString defaultAnalyzeLetters();

// The 16 characters that end a phrase word; all but the blank also end the run.
// Inline: the phrase scan asks for every character of the text.
inline constexpr char kPhraseSeparators[] = " (),-.:;<=>?[]{}";
constexpr quint64 phraseSeparatorBits(int half)
{
    quint64 m = 0;
    for (const char *p = kPhraseSeparators; *p; ++p)
        if (*p / 64 == half)
            m |= quint64(1) << (*p % 64);
    return m;
}
inline bool isPhraseSeparator(char16_t c)
{
    constexpr quint64 low = phraseSeparatorBits(0), high = phraseSeparatorBits(1);
    return c < 64 ? (low >> c & 1) != 0 : c < 128 && (high >> (c - 64) & 1) != 0;
}

inline const char *kFileEmptyWarning = interfaceText("The file is empty!");
inline const char *kNoWordWarning = interfaceText("No word recognized using letters:");

// True when the text trimmed of characters up to code 32 at both ends is empty.
bool isBlankText(const QString &text);

struct AnalyzerOptions {
    QString letters = defaultAnalyzeLetters();  // word characters (BMP code units)
    bool countControlChars = true;  // false: characters up to code 32 are not counted
    bool countLineTable = true;     // distinct lines with their counts
    bool countPhrases = true;       // 2-, 3- and 4-word phrases
    bool keepWordOrder = false;     // also list the distinct words in the order first met
    // Which phrase tables are made (bit 0: 2 words, bit 1: 3, bit 2: 4).
    int phraseTables = 7;
    // Only the phrase tables: no character, word or line tables or totals
    // (size and line count stay); the result's wordMet says whether a word of
    // the letters is there.
    bool phrasesOnly = false;
    // Only the line table and its totals (size and line count): no character,
    // word or phrase tables; wordMet as with phrasesOnly.
    bool linesOnly = false;
};

struct FrequencyRow {
    QString text;
    qint64 count = 0;
};

struct AnalysisResult {
    qint64 size = 0;  // UTF-16 code units of the lines, each followed by CR LF
    qint64 totalChars = 0;
    qint64 totalWords = 0;
    qint64 totalLines = 0;
    qint64 uniqueLines = 0;
    // Sorted case-insensitively by the locale; ties in the exact code order.
    std::vector<FrequencyRow> chars;
    std::vector<FrequencyRow> words;
    std::vector<FrequencyRow> lines;
    // The 2-, 3- and 4-word phrases met more than once, in the first-met
    // form, sorted like the tables.
    std::vector<FrequencyRow> phrases[3];
    // The distinct words (as in `words`) in the order first met; only with keepWordOrder.
    std::vector<QString> wordsFirstMet;
    bool wordMet = false;   // a word was met where the word table was not made
    bool noWords() const { return words.empty() && !wordMet; }
};

// The incremental analysis. Construct over a text (split into lines as a
// document is) or a line list; call step() until it returns false.
class TextAnalyzer {
public:
    TextAnalyzer(const QString &text, const QLocale &locale, const AnalyzerOptions &options = {});
    TextAnalyzer(const QStringList &lines, const QLocale &locale, const AnalyzerOptions &options = {});
    ~TextAnalyzer();
    TextAnalyzer(const TextAnalyzer &) = delete;
    TextAnalyzer &operator=(const TextAnalyzer &) = delete;

    // Does about `budget` units of work (roughly code units scanned or rows
    // keyed). Returns true while work remains.
    bool step(qint64 budget = 1 << 20);
    // Runs to the end; `progress` gets the percentage after every slice and may
    // return false to cancel (then the result is incomplete and false returned).
    bool run(const std::function<bool(int percent)> &progress = {}, qint64 budget = 1 << 20);
    bool finished() const;
    // 0-9 characters, 10-59 words, 60-79 word table, 80-89 lines, 90-94 line
    // table, 95-99 phrases, 100 done.
    int percent() const;
    const AnalysisResult &result() const;
    // Moves the result out (the analyzer is finished with it).
    AnalysisResult takeResult();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The whole analysis in one call: text and options in, sorted tables out.
AnalysisResult analyzeText(const QString &text, const QLocale &locale,
                           const AnalyzerOptions &options = {});

// A collator for "case-insensitively by the user's locale"; the C locale
// collates as en-US.
QLocale collationLocale(const QLocale &locale);

// Whole number with the locale's thousands separator.
QString formatCount(qint64 n, const QLocale &locale);
// count * 100 / total with at most two decimals and no thousands separator;
// nothing left becomes 0.00, a bare fraction gets a leading 0 ("0.5", "100").
QString formatPercent(qint64 count, qint64 total, const QLocale &locale);

enum class Table { General, Chars, Words, Lines, Phrases2, Phrases3, Phrases4 };
inline constexpr int kTableCount = 7;

// "General", "Char", "Word", "Line", "2-Phrase", "3-Phrase", "4-Phrase".
QString tableName(Table t);
// The command-line names: general, chars, words, lines, phrases2, phrases3, phrases4.
QString tableOptionName(Table t);
bool tableFromOptionName(const QString &name, Table *t);

using TranslateFn = std::function<QString(const QString &)>;

// The seven labels of the General table, "Size:" to "Unique Lines:".
QStringList generalLabels();
// The grid's header row ("Char", "Occurrence", "%"); empty for General, which
// has none. For the phrase views: their column captions (not exported).
QStringList tableHeader(Table t);
// Data rows (header not included).
qsizetype tableRowCount(const AnalysisResult &r, Table t);
QStringList tableRow(const AnalysisResult &r, Table t, qsizetype row, const QLocale &locale,
                     const TranslateFn &tr = {});

// The list separator of the locale for CSV files: ";" where the decimal
// separator is a comma, else ",".
QChar csvSeparatorFor(const QLocale &locale);
// A cell holding the separator or a double quote is quoted, quotes doubled.
QString csvCell(const QString &cell, QChar separator);
// The Export text of a table: one line per grid row (header included for the
// frequency grids, never for General or the phrase views), CR LF after each.
QString exportCsv(const AnalysisResult &r, Table t, const QLocale &locale, QChar separator,
                  const TranslateFn &tr = {});

// Suggested export file name: the table name and ".csv"; when `sourceFile`
// names an existing file, its base name, "_", the table name and ".csv".
QString DosyaAdiTavsiye(const QString &tableName, const QString &sourceFile = {});

} // namespace analyzer
