// Two-text statistics on the analyzer's counting (see TwoTextStatistics.h).
#include "tools/TwoTextStatistics.h"

#include <QSet>

namespace twotext {

QString statisticsLetters()
{
    QString s = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // After the digits and ASCII letters come every code from 192 through 255, 64 more characters.
    for (char16_t c = 192; c <= 255; ++c)
        s += QChar(c);
    return s;
}

analyzer::AnalyzerOptions statisticsOptions()
{
    analyzer::AnalyzerOptions o;
    o.letters = statisticsLetters();
    // Control characters, the line table and phrases are switched off. The twotext tables show
    // only the General counts and the character and word tables.
    o.countControlChars = false;
    o.countLineTable = false;
    o.countPhrases = false;
    o.keepWordOrder = true;
    return o;
}

analyzer::AnalysisResult countText(const QString &text, const QLocale &locale)
{
    return analyzer::analyzeText(text, locale, statisticsOptions());
}

QStringList sameWords(const analyzer::AnalysisResult &a, const analyzer::AnalysisResult &b)
{
    QStringList out;
    // If either text has no words, there are no common words. Otherwise the list follows text1's
    // wordsFirstMet order, with exact, case-sensitive matching.
    if (a.wordsFirstMet.empty() || b.wordsFirstMet.empty())
        return out;
    // Text2's words go into a hash set, so each lookup for text1's words is a single hash probe
    // instead of a scan.
    QSet<QString> second;
    second.reserve(qsizetype(b.wordsFirstMet.size()));
    for (const QString &w : b.wordsFirstMet)
        second.insert(w);
    for (const QString &w : a.wordsFirstMet)
        if (second.contains(w))
            out << w;
    return out;
}

TwoTextResult compareTexts(const QString &text1, const QString &text2, const QLocale &locale)
{
    TwoTextResult r;
    r.text1 = countText(text1, locale);
    r.text2 = countText(text2, locale);
    r.sameWords = sameWords(r.text1, r.text2);
    return r;
}

QString sameWordsLabel(qsizetype lines, const TwoTextResult &r)
{
    // For example, 12 lines with 30 and 45 unique words gives "12 / 75".
    return QStringLiteral("%1 / %2").arg(lines).arg(qint64(r.text1.words.size() + r.text2.words.size()));
}

QString formatPercent(qint64 count, qint64 total, const QLocale &locale)
{
    // The analyzer writes a share that rounds to nothing as 0.00; here it stays empty.
    QString s = analyzer::formatPercent(count, total, locale);
    // A share equal to the analyzer's formatted zero becomes blank. 1 of 100000 gives " %", and 1
    // of 8 gives "12.5 %".
    if (total <= 0 || s == analyzer::formatPercent(0, 1, locale))
        s.clear();
    return s + QStringLiteral(" %");
}

QString tableOptionName(Table t)
{
    // The array is indexed by int(t), so entry i names Table(i).
    static const char *names[] = {"general1", "chars1", "words1", "general2", "chars2", "words2", "same-words"};
    return QString::fromLatin1(names[int(t)]);
}

bool tableFromOptionName(const QString &name, Table *t)
{
    // This matches the analyzer's lookup: on failure *t is left unchanged.
    for (int i = 0; i < kTableCount; ++i) {
        if (tableOptionName(Table(i)) == name) {
            *t = Table(i);
            return true;
        }
    }
    return false;
}

QString tableFileName(Table t)
{
    static const char *names[] = {"General1", "Char1", "Word1", "General2", "Char2", "Word2", "Same Words"};
    // These names are fixed and, unlike the analyzer's suggestion, do not include the source
    // file's name.
    return QString::fromLatin1(names[int(t)]) + QStringLiteral(".csv");
}

int tableText(Table t)
{
    switch (t) {
    case Table::General1: case Table::Chars1: case Table::Words1: return 1;
    case Table::General2: case Table::Chars2: case Table::Words2: return 2;
    // SameWords belongs to neither text.
    case Table::SameWords: return 0;
    }
    return 0;
}

const analyzer::AnalysisResult &tableResult(const TwoTextResult &r, Table t)
{
    // SameWords also maps to text1. tableRowCount and tableRow handle SameWords before calling
    // this.
    return tableText(t) == 2 ? r.text2 : r.text1;
}

static bool isChars(Table t) { return t == Table::Chars1 || t == Table::Chars2; }
static bool isWords(Table t) { return t == Table::Words1 || t == Table::Words2; }
static bool isGeneral(Table t) { return t == Table::General1 || t == Table::General2; }

QStringList tableHeader(Table t)
{
    if (isChars(t))
        return {interfaceString("Char"), interfaceString("Usage"), QStringLiteral("%")};
    if (isWords(t))
        return {interfaceString("Word"), interfaceString("Usage"), QStringLiteral("%")};
    return {};
}

qsizetype tableRowCount(const TwoTextResult &r, Table t)
{
    // The seven General rows match analyzer::generalLabels.
    if (isGeneral(t))
        return 7;
    if (t == Table::SameWords)
        return r.sameWords.size();
    const analyzer::AnalysisResult &a = tableResult(r, t);
    return qsizetype(isChars(t) ? a.chars.size() : a.words.size());
}

QStringList tableRow(const TwoTextResult &r, Table t, qsizetype row, const QLocale &locale,
                     const analyzer::TranslateFn &tr)
{
    if (t == Table::SameWords)
        return {r.sameWords.value(row)};
    const analyzer::AnalysisResult &a = tableResult(r, t);
    if (isGeneral(t)) {
        const QString label = analyzer::generalLabels().value(row);
        qint64 v = 0;
        switch (row) {
        case 0: v = a.size; break;
        case 1: v = a.totalChars; break;
        case 2: v = qint64(a.chars.size()); break;
        case 3: v = a.totalWords; break;
        case 4: v = qint64(a.words.size()); break;
        case 5: v = a.totalLines; break;
        case 6: v = a.uniqueLines; break;
        default: break;
        }
        // Values are plain digits without group separators, unlike the analyzer's General table.
        QString value = QString::number(v);
        if (row == 0)
            value += QStringLiteral(" bytes");
        return {tr ? tr(label) : label, value};
    }
    const bool chars = isChars(t);
    // The row is not checked, so it must lie in [0, tableRowCount).
    const analyzer::FrequencyRow &f = (chars ? a.chars : a.words)[size_t(row)];
    return {f.text, QString::number(f.count),
            formatPercent(f.count, chars ? a.totalChars : a.totalWords, locale)};
}

QString exportCsv(const TwoTextResult &r, Table t, const QLocale &locale, QChar separator,
                  const analyzer::TranslateFn &tr)
{
    QString out;
    // Cells are quoted with analyzer::csvCell and lines end in CR LF, as in the analyzer's export.
    const auto line = [&](const QStringList &cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i)
                out += separator;
            out += analyzer::csvCell(cells[i], separator);
        }
        out += QLatin1String("\r\n");
    };
    QStringList header = tableHeader(t);
    // Only the Chars and Words tables have a header. General and SameWords start straight with
    // data.
    if (!header.isEmpty()) {
        if (tr)
            for (QString &h : header)
                h = tr(h);
        line(header);
    }
    const qsizetype n = tableRowCount(r, t);
    // Each row is built as a list by tableRow, so General labels pass through tr here as well.
    for (qsizetype i = 0; i < n; ++i)
        line(tableRow(r, t, i, locale, tr));
    return out;
}

} // namespace twotext
