// The analyzer's tables as the window and the CSV export show them: counts,
// percentages, the General table's labels, CSV cells and file names.
#include "tools/Analyzer.h"

#include <QFileInfo>

namespace analyzer {

QString formatCount(qint64 n, const QLocale &locale)
{
    // The locale is copied so the caller's options stay unchanged. Clearing OmitGroupSeparator
    // forces group separators, so 1234567 in an English locale gives "1,234,567".
    QLocale l(locale);
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(n);
}

QString formatPercent(qint64 count, qint64 total, const QLocale &locale)
{
    // A zero or negative total gives a zero share, written with the locale's decimal point.
    if (total <= 0)
        return QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("00");
    // Hundredths of a percent, rounded half up, in exact integer arithmetic.
    const __int128 num = __int128(count) * 10000 * 2 + total;
    // h = floor(count*10000/total + 1/2). For example, count 2 and total 3 give 40003 / 6 = 6667,
    // which is "66.67". The 128-bit arithmetic keeps count*20000 from overflowing.
    const qint64 h = qint64(num / (__int128(total) * 2));
    const qint64 whole = h / 100;
    const int frac = int(h % 100);
    if (whole == 0 && frac == 0)
        return QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("00");
    QString s = QString::number(whole);
    // A trailing zero is dropped, and whole shares get no decimal point. 1 of 8 gives "12.5", 1 of
    // 2 gives "50", and 1 of 2000 gives "0.05".
    if (frac != 0) {
        s += locale.decimalPoint();
        s += QChar(u'0' + frac / 10);
        if (frac % 10)
            s += QChar(u'0' + frac % 10);
    }
    // Digits in the locale's own script, as the locale's formatter would give.
    const QString zero = locale.zeroDigit();
    // Digits are shifted only when the zero digit is a single UTF-16 unit. Each ASCII digit is
    // then offset from that zero.
    if (zero != QLatin1String("0") && zero.size() == 1) {
        for (QChar &c : s)
            if (c >= u'0' && c <= u'9')
                c = QChar(zero.at(0).unicode() + (c.unicode() - u'0'));
    }
    return s;
}

// ---- tables -----------------------------------------------------------------

QString tableName(Table t)
{
    static const char *names[] = {"General", "Char", "Word", "Line", "2-Phrase", "3-Phrase", "4-Phrase"};
    // The array is indexed by int(t), so entry i names Table(i).
    return QString::fromLatin1(names[int(t)]);
}

QString tableOptionName(Table t)
{
    static const char *names[] = {"general", "chars", "words", "lines", "phrases2", "phrases3", "phrases4"};
    return QString::fromLatin1(names[int(t)]);
}

bool tableFromOptionName(const QString &name, Table *t)
{
    // This is a linear search over the option names. When nothing matches, *t is left unchanged.
    for (int i = 0; i < kTableCount; ++i) {
        if (tableOptionName(Table(i)) == name) {
            *t = Table(i);
            return true;
        }
    }
    return false;
}

QStringList generalLabels()
{
    // The order must match cases 0 to 6 of tableRow's General switch, and the seven entries match
    // tableRowCount's 7.
    return {interfaceString("Size:"), interfaceString("Total Chars:"), interfaceString("Unique Chars:"),
            interfaceString("Total Words:"), interfaceString("Unique Words:"),
            interfaceString("Total Lines:"), interfaceString("Unique Lines:")};
}

QStringList tableHeader(Table t)
{
    switch (t) {
    // General has label/value rows and no header. The phrase tables have no % column.
    case Table::General: return {};
    case Table::Chars: return {interfaceString("Char"), interfaceString("Occurrence"), QStringLiteral("%")};
    case Table::Words: return {interfaceString("Word"), interfaceString("Occurrence"), QStringLiteral("%")};
    case Table::Lines: return {interfaceString("Line"), interfaceString("Occurrence"), QStringLiteral("%")};
    case Table::Phrases2: return {interfaceString("2 Word Phrase"), interfaceString("Occurrence")};
    case Table::Phrases3: return {interfaceString("3 Word Phrase"), interfaceString("Occurrence")};
    case Table::Phrases4: return {interfaceString("4 Word Phrase"), interfaceString("Occurrence")};
    }
    return {};
}

static const std::vector<FrequencyRow> *rowsOf(const AnalysisResult &r, Table t)
{
    switch (t) {
    // General has no rows vector, so callers must test for General before dereferencing.
    case Table::General: return nullptr;
    case Table::Chars: return &r.chars;
    case Table::Words: return &r.words;
    case Table::Lines: return &r.lines;
    case Table::Phrases2: return &r.phrases[0];
    case Table::Phrases3: return &r.phrases[1];
    case Table::Phrases4: return &r.phrases[2];
    }
    return nullptr;
}

static qint64 totalOf(const AnalysisResult &r, Table t)
{
    switch (t) {
    case Table::Chars: return r.totalChars;
    case Table::Words: return r.totalWords;
    case Table::Lines: return r.totalLines;
    // General and the phrase tables have no total, so they get 0.
    default: return 0;
    }
}

qsizetype tableRowCount(const AnalysisResult &r, Table t)
{
    if (t == Table::General)
        return 7;
    return qsizetype(rowsOf(r, t)->size());
}

QStringList tableRow(const AnalysisResult &r, Table t, qsizetype row, const QLocale &locale,
                     const TranslateFn &tr)
{
    if (t == Table::General) {
        // For a row outside 0–6, value() gives an empty label and the value stays empty.
        const QString label = generalLabels().value(row);
        const QString shown = tr ? tr(label) : label;
        QString value;
        switch (row) {
        case 0: value = formatCount(r.size, locale) + QStringLiteral(" bytes"); break;
        case 1: value = formatCount(r.totalChars, locale); break;
        case 2: value = formatCount(qint64(r.chars.size()), locale); break;
        case 3: value = formatCount(r.totalWords, locale); break;
        case 4: value = formatCount(qint64(r.words.size()), locale); break;
        case 5: value = formatCount(r.totalLines, locale); break;
        case 6: value = formatCount(r.uniqueLines, locale); break;
        default: break;
        }
        return {shown, value};
    }
    // The row is not checked, so it must lie in [0, tableRowCount).
    const FrequencyRow &f = (*rowsOf(r, t))[size_t(row)];
    // Counts here are plain digits, unlike the grouped counts of the General table.
    QStringList cells{f.text, QString::number(f.count)};
    if (t == Table::Chars || t == Table::Words || t == Table::Lines)
        cells << formatPercent(f.count, totalOf(r, t), locale);
    return cells;
}

QChar csvSeparatorFor(const QLocale &locale)
{
    const QString dp = locale.decimalPoint();
    // Locales with a decimal comma get ';', so a percentage such as "12,5" stays in one column.
    return dp == QLatin1String(",") ? QChar(u';') : QChar(u',');
}

QString csvCell(const QString &cell, QChar separator)
{
    // A cell is quoted only when it holds the separator or a quote, and embedded quotes are
    // doubled: a"b becomes "a""b".
    if (!cell.contains(separator) && !cell.contains(u'"'))
        return cell;
    QString s = cell;
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

static void appendCsvLine(QString &out, const QStringList &cells, QChar sep)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += sep;
        out += csvCell(cells[i], sep);
    }
    out += QLatin1String("\r\n");
}

QString exportCsv(const AnalysisResult &r, Table t, const QLocale &locale, QChar separator,
                  const TranslateFn &tr)
{
    QString out;
    // Only these three tables get a header line. General and the phrase tables start straight with
    // data.
    if (t == Table::Chars || t == Table::Words || t == Table::Lines) {
        QStringList header = tableHeader(t);
        if (tr)
            for (QString &h : header)
                h = tr(h);
        appendCsvLine(out, header, separator);
    }
    if (t == Table::General) {
        for (qsizetype i = 0; i < 7; ++i)
            appendCsvLine(out, tableRow(r, t, i, locale, tr), separator);
        return out;
    }
    // The frequency tables may have millions of rows: no per-row lists.
    const std::vector<FrequencyRow> &rows = *rowsOf(r, t);
    const bool percent = t == Table::Chars || t == Table::Words || t == Table::Lines;
    const qint64 total = totalOf(r, t);
    for (const FrequencyRow &f : rows) {
        out += csvCell(f.text, separator);
        out += separator;
        out += QString::number(f.count);
        if (percent) {
            out += separator;
            // The percentage is quoted in case the given separator equals the locale's decimal
            // point.
            out += csvCell(formatPercent(f.count, total, locale), separator);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

QString DosyaAdiTavsiye(const QString &tableName, const QString &sourceFile)
{
    if (!sourceFile.isEmpty()) {
        const QFileInfo fi(sourceFile);
        // isFile checks the file system. completeBaseName drops only the last suffix, so
        // "/data/book.v2.txt" with "Word" gives "book.v2_Word.csv". Otherwise the result is
        // "Word.csv".
        if (fi.isFile())
            return fi.completeBaseName() + QLatin1Char('_') + tableName + QStringLiteral(".csv");
    }
    return tableName + QStringLiteral(".csv");
}

} // namespace analyzer
