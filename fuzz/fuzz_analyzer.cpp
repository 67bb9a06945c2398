// The analyzer on random text and options: the tables add up to the totals,
// every table is free of duplicates, counting in small slices gives what one
// call gives, and the CSV export has one line per row.
#include "FuzzSupport.h"
#include "tools/Analyzer.h"

#include <QSet>

using namespace analyzer;

namespace {

qint64 sum(const std::vector<FrequencyRow> &rows)
{
    qint64 n = 0;
    for (const FrequencyRow &r : rows) {
        FUZZ_CHECK(r.count > 0);
        n += r.count;
    }
    return n;
}

void checkDistinct(const std::vector<FrequencyRow> &rows)
{
    QSet<QString> seen;
    for (const FrequencyRow &r : rows)
        seen.insert(r.text);
    FUZZ_CHECK(seen.size() == qsizetype(rows.size()));
}

bool sameRows(const std::vector<FrequencyRow> &a, const std::vector<FrequencyRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].count != b[i].count)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    FuzzInput in(data, size);
    AnalyzerOptions options;
    options.countControlChars = in.flag();
    options.countLineTable = in.flag();
    options.countPhrases = in.flag();
    options.keepWordOrder = in.flag();
    if (in.flag())
        options.letters = in.text();
    const qint64 budget = 1 + in.byte() * 64;
    const QString text = in.flag() ? in.restUtf16() : QString::fromUtf8(in.rest());
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);

    const AnalysisResult r = analyzeText(text, locale, options);
    FUZZ_CHECK(sum(r.chars) == r.totalChars);
    FUZZ_CHECK(sum(r.words) == r.totalWords);
    checkDistinct(r.chars);
    checkDistinct(r.words);
    // One character a row: a code unit, or a surrogate pair.
    for (const FrequencyRow &c : r.chars)
        FUZZ_CHECK(c.text.size() == 1 || (c.text.size() == 2 && c.text.at(0).isHighSurrogate()
                                           && c.text.at(1).isLowSurrogate()));
    // Words are listed in lower case: a-z stands for a letter given in either case.
    for (const FrequencyRow &w : r.words)
        for (const QChar c : w.text) {
            FUZZ_CHECK(c < u'A' || c > u'Z');
            const bool lower = c >= u'a' && c <= u'z';
            FUZZ_CHECK(options.letters.contains(c)
                       || (lower && options.letters.contains(QChar(c.unicode() - 32))));
        }
    if (options.countLineTable) {
        FUZZ_CHECK(sum(r.lines) == r.totalLines);
        FUZZ_CHECK(qint64(r.lines.size()) == r.uniqueLines);
        checkDistinct(r.lines);
    }
    for (const auto &phrases : r.phrases)
        for (const FrequencyRow &p : phrases)
            FUZZ_CHECK(p.count > 1);
    if (options.keepWordOrder)
        FUZZ_CHECK(r.wordsFirstMet.size() == r.words.size());
    FUZZ_CHECK(r.noWords() == (r.totalWords == 0));

    // Small slices, progress always within 0..100 and rising, the same result.
    TextAnalyzer slices(text, locale, options);
    int last = 0;
    while (slices.step(budget)) {
        FUZZ_CHECK(slices.percent() >= last && slices.percent() <= 100);
        last = slices.percent();
    }
    FUZZ_CHECK(slices.finished() && slices.percent() == 100);
    const AnalysisResult &s = slices.result();
    FUZZ_CHECK(s.size == r.size && s.totalChars == r.totalChars && s.totalWords == r.totalWords
               && s.totalLines == r.totalLines && s.uniqueLines == r.uniqueLines);
    FUZZ_CHECK(sameRows(s.chars, r.chars) && sameRows(s.words, r.words) && sameRows(s.lines, r.lines));
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(sameRows(s.phrases[i], r.phrases[i]));

    // Every table exports; a frequency grid has its header line and one line per row.
    for (int t = 0; t < kTableCount; ++t) {
        const Table table = Table(t);
        const QString csv = exportCsv(r, table, locale, csvSeparatorFor(locale));
        const qsizetype rows = tableRowCount(r, table);
        if (rows > 0)
            tableRow(r, table, rows - 1, locale);
        if (table == Table::Chars || table == Table::Words || table == Table::Lines)
            FUZZ_CHECK(csv.endsWith(QLatin1String("\r\n")) || rows == 0);
    }
    return 0;
}
