#pragma once
// The analyzer's counting steps over a document's lines: characters, words,
// distinct lines and repeated phrases. Each runs in slices of about `budget`
// units (code units scanned, rows copied or keyed) and hands its table out
// unsorted. Internal to the analyzer; TextAnalyzer drives them.
#include "commands/CollationKeys.h"
#include "commands/LineHashSet.h"
#include "tools/Analyzer.h"

#include <QHash>

#include <cstdint>
#include <memory>
#include <vector>

namespace analyzer {

using LineViews = std::vector<QStringView>;

// How far a scan over the lines got.
struct ScanCursor {
    size_t line = 0;
    qsizetype pos = 0;    // in the line
    qint64 units = 0;     // code units plus one per line end, scanned so far
    bool atEnd(const LineViews &lines) const { return line >= lines.size(); }
};

// The line without characters up to code 32 at either end.
QStringView trimmedBlank(QStringView s);

// Characters, ASCII letters upper-cased; a surrogate pair is one character.
class CharCounter
{
public:
    explicit CharCounter(bool countControlChars) : m_countControlChars(countControlChars) {}
    // Returns the units used; the count is complete once the cursor is at the end.
    qint64 step(const LineViews &lines, ScanCursor &at, qint64 budget);
    // The rows in code order, characters beyond the BMP after; frees the counts.
    std::vector<FrequencyRow> takeRows();

private:
    bool m_countControlChars;
    std::vector<qint64> m_bmp;
    QHash<char32_t, qint64> m_astral;
};

// Strings counted in a hash set, whose rows are copied out in slices: there
// may be millions.
class StringCount
{
public:
    explicit StringCount(LineHashSet::Case mode) : m_set(0, mode) {}
    // Copies rows until `used` reaches `budget`, adding their counts to
    // *total when given; true once every row is out (the set is then freed).
    bool copyRows(std::vector<FrequencyRow> *rows, qint64 &used, qint64 budget, qint64 *total = nullptr);
    qsizetype size() const { return m_set.size(); }
    void clear();

protected:
    LineHashSet m_set;
    size_t m_copied = 0;
};

// Words: runs of the letters, counted ignoring ASCII case and listed in
// lower case.
class WordCounter : public StringCount
{
public:
    explicit WordCounter(const QString &letters);
    qint64 step(const LineViews &lines, ScanCursor &at, qint64 budget);
    // Whether any line holds a letter, that is a word.
    bool anyWord(const LineViews &lines) const;

private:
    std::vector<quint8> m_isLetter;
    qsizetype m_wordStart = -1;
};

// Lines, exactly as they are.
class LineCounter : public StringCount
{
public:
    LineCounter() : StringCount(LineHashSet::Case::Sensitive) {}
    qint64 step(const LineViews &lines, ScanCursor &at, qint64 budget);
};

// Phrases of 2, 3 and 4 words met more than once. The words are recorded in
// order (numbers of their exact forms, and the run length at each, capped at
// 4); then words that collate equal ignoring case get one class, and each
// phrase length is grouped by sorting (group of the phrase one word shorter,
// class of the last word) keys with a stable radix sort: memory-sequential
// work, where hashing tens of millions of distinct phrases thrashes the cache.
class PhraseCounter
{
public:
    // tables: which lengths get their rows (bit 0: 2 words, ...); the others
    // are grouped only as far as the longer phrases need.
    explicit PhraseCounter(const QLocale &locale, int tables = 7);
    ~PhraseCounter();
    // One stage's worth of work: scanning the lines, keying the words, or
    // grouping one phrase length into tables[0..2] (first-met form, unsorted).
    qint64 step(const LineViews &lines, ScanCursor &at, qint64 budget, std::vector<FrequencyRow> *tables);
    bool scanning() const { return m_stage == Scan; }
    // The phrase length being grouped, 2 to 4; 0 before grouping.
    int groupingWords() const;
    bool done() const { return m_stage == Done; }

private:
    enum Stage { Scan, WordKeys, Groups, Done };
    struct Grouper;

    qint64 scan(const LineViews &lines, ScanCursor &at, qint64 budget);
    qint64 keyWords(qint64 budget);
    qint64 group(qint64 budget, std::vector<FrequencyRow> *tables);
    void addWord(QStringView w);
    QString phraseText(size_t last, int words) const;

    Stage m_stage = Scan;
    LineHashSet m_words;
    std::vector<quint32> m_seq;     // word numbers in text order
    std::vector<quint8> m_runAt;    // run length ending at each word, capped at 4
    int m_run = 0;
    CollationKeys m_wordKeys;
    std::vector<quint32> m_wordClass;
    int m_classBits = 1;
    int m_tables = 7;
    std::unique_ptr<Grouper> m_grouper;
};

} // namespace analyzer
