// The analysis run: splits the text into lines, drives the counting steps and
// the table sorts in slices, and reports progress.
#include "tools/Analyzer.h"
#include "tools/AnalyzerCounting.h"
#include "tools/AnalyzerSort.h"

#include <algorithm>

namespace analyzer {

QString defaultAnalyzeLetters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

bool isBlankText(const QString &text)
{
    return trimmedBlank(text).isEmpty();
}

// The C locale has no collation of its own, so en-US stands in for it.
QLocale collationLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Phases run in this order. Each *Table phase sorts the rows just made with the one RowSorter.
enum class Phase { Chars, CharTable, Words, WordTable, Lines, LineTable, Phrases, PhraseTables, Done };

struct TextAnalyzer::Impl {
    // lines holds views into text, or into lineStore for the list constructor; these must outlive
    // lines.
    QString text;            // keeps the viewed storage alive
    QStringList lineStore;
    LineViews lines;
    qint64 totalUnits = 0;   // code units plus one per line end
    AnalyzerOptions opt;

    Phase phase = Phase::Chars;
    ScanCursor at;
    AnalysisResult res;

    CharCounter chars;
    WordCounter words;
    LineCounter lineCount;
    PhraseCounter phrases;
    RowSorter sorter;
    int sortingTable = 0;    // phrase table being sorted

    Impl(const QLocale &locale, const AnalyzerOptions &o)
        : opt(o), chars(o.countControlChars), words(o.letters), phrases(locale, o.phraseTables), sorter(locale)
    {
    }

    // Once the lines are in: the phrase tables or the line table alone skip
    // the other counts.
    void begin()
    {
        // Only the single-table modes skip phases. They set wordMet from a quick scan because the
        // word table is never made.
        if (!opt.phrasesOnly && !opt.linesOnly)
            return;
        res.wordMet = words.anyWord(lines);
        if (opt.linesOnly)
            nextPhase(Phase::Lines);
        else
            startPhrases();
    }

    void addLine(QStringView l)
    {
        lines.push_back(l);
        totalUnits += l.size() + 1;
        // size counts CR LF as two units, while progress counts one per line end. A line "abc"
        // adds 4 to totalUnits and 5 to size.
        res.size += l.size() + 2;
        ++res.totalLines;
    }

    void nextPhase(Phase p)
    {
        phase = p;
        // Each phase scans the lines afresh from a reset cursor.
        at = {};
    }

    void sortNext(std::vector<FrequencyRow> *rows, Phase p)
    {
        sorter.start(rows);
        nextPhase(p);
    }

    void startPhrases() { nextPhase(opt.countPhrases ? Phase::Phrases : Phase::Done); }

    qint64 doChars(qint64 budget)
    {
        const qint64 used = chars.step(lines, at, budget);
        if (at.atEnd(lines)) {
            res.chars = chars.takeRows();
            for (const auto &r : res.chars)
                res.totalChars += r.count;
            sortNext(&res.chars, Phase::CharTable);
        }
        return used;
    }

    qint64 doWords(qint64 budget)
    {
        qint64 used = words.step(lines, at, budget);
        // copyRows can itself span slices, and the phase changes only once it reports the copy
        // complete.
        if (at.atEnd(lines) && words.copyRows(&res.words, used, budget, &res.totalWords)) {
            words.clear();
            if (opt.keepWordOrder) {
                // Filled before sortNext reorders res.words, so it keeps the counter's order.
                res.wordsFirstMet.reserve(res.words.size());
                for (const FrequencyRow &w : res.words)
                    res.wordsFirstMet.push_back(w.text);
            }
            sortNext(&res.words, Phase::WordTable);
        }
        return used;
    }

    qint64 doLines(qint64 budget)
    {
        qint64 used = lineCount.step(lines, at, budget);
        if (!at.atEnd(lines))
            return used;
        res.uniqueLines = lineCount.size();
        // An incomplete copy returns and is resumed on the next slice, with the cursor still at
        // the end.
        if (opt.countLineTable && !lineCount.copyRows(&res.lines, used, budget))
            return used;
        lineCount.clear();
        if (opt.countLineTable)
            sortNext(&res.lines, Phase::LineTable);
        else
            startPhrases();
        return used;
    }

    qint64 doPhrases(qint64 budget)
    {
        const qint64 used = phrases.step(lines, at, budget, res.phrases);
        if (phrases.done()) {
            // -1 so the first increment in sortNextPhraseTable tests table 0.
            sortingTable = -1;
            nextPhase(Phase::PhraseTables);
            sortNextPhraseTable();
        }
        return used;
    }

    // The next phrase table made, or Done.
    void sortNextPhraseTable()
    {
        // Skips tables whose bit is clear; phraseTables 5 sorts table 0, then table 2, then
        // reaches Done.
        while (++sortingTable < 3 && !(opt.phraseTables >> sortingTable & 1)) {
        }
        if (sortingTable < 3)
            sorter.start(&res.phrases[sortingTable]);
        else
            nextPhase(Phase::Done);
    }

    qint64 doPhraseTables(qint64 budget)
    {
        const qint64 used = sorter.step(budget);
        if (sorter.done())
            sortNextPhraseTable();
        return used;
    }

    qint64 doTable(qint64 budget, Phase next)
    {
        const qint64 used = sorter.step(budget);
        if (sorter.done()) {
            if (next == Phase::Phrases)
                startPhrases();
            else
                nextPhase(next);
        }
        return used;
    }

    void step(qint64 budget)
    {
        // Each handler is charged at least one unit, so the loop ends even when a phase change
        // does no counted work.
        qint64 left = std::max<qint64>(budget, 1);
        while (left > 0 && phase != Phase::Done) {
            qint64 used = 0;
            switch (phase) {
            case Phase::Chars: used = doChars(left); break;
            case Phase::CharTable: used = doTable(left, Phase::Words); break;
            case Phase::Words: used = doWords(left); break;
            case Phase::WordTable: used = doTable(left, Phase::Lines); break;
            case Phase::Lines: used = doLines(left); break;
            case Phase::LineTable: used = doTable(left, Phase::Phrases); break;
            case Phase::Phrases: used = doPhrases(left); break;
            case Phase::PhraseTables: used = doPhraseTables(left); break;
            case Phase::Done: break;
            }
            left -= std::max<qint64>(used, 1);
        }
    }

    int scanned(int base, int span) const
    {
        if (totalUnits == 0)
            return base;
        // Maps scanned units into [base, base+span-1]; halfway through the words phase gives 10 +
        // 25 = 35.
        return base + int(std::min<qint64>(span - 1, at.units * span / totalUnits));
    }
    int sorted(int base, int span) const
    {
        // The same mapping over the sorter's progress in thousandths.
        return base + std::min(span - 1, sorter.permille() * span / 1000);
    }

    int percent() const
    {
        switch (phase) {
        case Phase::Chars: return scanned(0, 10);
        case Phase::CharTable: return 9;
        case Phase::Words: return scanned(10, 50);
        case Phase::WordTable: return sorted(60, 20);
        case Phase::Lines: return scanned(80, 10);
        case Phase::LineTable: return sorted(90, 5);
        case Phase::Phrases:
            if (phrases.scanning())
                return scanned(95, 3);
            return phrases.groupingWords() >= 4 ? 99 : 98;
        case Phase::PhraseTables: return 99;
        case Phase::Done: return 100;
        }
        return 100;
    }
};

TextAnalyzer::TextAnalyzer(const QString &text, const QLocale &locale, const AnalyzerOptions &options)
    : d(std::make_unique<Impl>(locale, options))
{
    d->text = text;
    // The document's line rule: CR LF, LF or CR; a final break adds no line.
    const QStringView t(d->text);
    const char16_t *p = t.utf16();
    const qsizetype n = t.size();
    qsizetype start = 0;
    // CR LF ends one line, not two. "a\r\nb\n" gives "a" and "b", and "a\n\n" gives "a" and "".
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            d->addLine(t.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text after the last break becomes the last line; an empty text has no lines.
    if (start < n)
        d->addLine(t.mid(start));
    d->begin();
}

TextAnalyzer::TextAnalyzer(const QStringList &lines, const QLocale &locale, const AnalyzerOptions &options)
    : d(std::make_unique<Impl>(locale, options))
{
    // The list is copied so the views in lines stay valid for the analyzer's life.
    d->lineStore = lines;
    d->lines.reserve(size_t(lines.size()));
    for (const QString &l : std::as_const(d->lineStore))
        d->addLine(QStringView(l));
    d->begin();
}

TextAnalyzer::~TextAnalyzer() = default;

bool TextAnalyzer::step(qint64 budget)
{
    d->step(budget);
    return d->phase != Phase::Done;
}

bool TextAnalyzer::run(const std::function<bool(int)> &progress, qint64 budget)
{
    // Progress is reported after every slice; a false answer stops at once, without the final 100.
    while (step(budget)) {
        if (progress && !progress(percent()))
            return false;
    }
    if (progress)
        progress(100);
    return true;
}

bool TextAnalyzer::finished() const { return d->phase == Phase::Done; }
int TextAnalyzer::percent() const { return d->percent(); }
const AnalysisResult &TextAnalyzer::result() const { return d->res; }
// Leaves the analyzer's own result moved-from, so result() should not be read after this.
AnalysisResult TextAnalyzer::takeResult() { return std::move(d->res); }

AnalysisResult analyzeText(const QString &text, const QLocale &locale, const AnalyzerOptions &options)
{
    TextAnalyzer a(text, locale, options);
    a.run();
    return a.takeResult();
}

} // namespace analyzer
