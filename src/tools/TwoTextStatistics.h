#pragma once
// Statistics of two texts side by side: the analyzer's counting with the
// statistics window's own rules (blanks and control characters not counted,
// words of digits, ASCII letters and the Latin-1 letters, no line or phrase
// tables), plain-number tables, and the words both texts share. QtCore only.
#include "tools/Analyzer.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace twotext {

// 0-9, A-Z, a-z and the code points 192 to 255.
QString statisticsLetters();
// The analyzer's options for one text of the statistics window.
analyzer::AnalyzerOptions statisticsOptions();

struct TwoTextResult {
    analyzer::AnalysisResult text1;
    analyzer::AnalysisResult text2;
    // Text 1's distinct words, in the order first met, that text 2 also has.
    QStringList sameWords;
};

// The counts of one text (lines split as a document's are).
analyzer::AnalysisResult countText(const QString &text, const QLocale &locale);
// Both texts and the words they share.
TwoTextResult compareTexts(const QString &text1, const QString &text2, const QLocale &locale);
// Needs both results counted with keepWordOrder (statisticsOptions sets it).
QStringList sameWords(const analyzer::AnalysisResult &a, const analyzer::AnalysisResult &b);
// "N / M": lines in the same-words box and the two unique word counts together.
QString sameWordsLabel(qsizetype lines, const TwoTextResult &r);

// count * 100 / total, at most two decimals, then " %"; a share that rounds to
// nothing reads " %".
QString formatPercent(qint64 count, qint64 total, const QLocale &locale);

enum class Table { General1, Chars1, Words1, General2, Chars2, Words2, SameWords };
inline constexpr int kTableCount = 7;

// general1, chars1, words1, general2, chars2, words2, same-words.
QString tableOptionName(Table t);
bool tableFromOptionName(const QString &name, Table *t);
// Suggested CSV file name: "General1.csv", ..., "Same Words.csv".
QString tableFileName(Table t);
// The text (1 or 2) a table describes; 0 for the same words.
int tableText(Table t);
const analyzer::AnalysisResult &tableResult(const TwoTextResult &r, Table t);

// "Char", "Usage", "%" or "Word", "Usage", "%"; none for General and Same Words.
QStringList tableHeader(Table t);
qsizetype tableRowCount(const TwoTextResult &r, Table t);
// A data row as its grid shows it (the General labels in English).
QStringList tableRow(const TwoTextResult &r, Table t, qsizetype row, const QLocale &locale,
                     const analyzer::TranslateFn &tr = {});
// A table as CSV: the header row (where the grid has one), then every row, CR LF after each.
QString exportCsv(const TwoTextResult &r, Table t, const QLocale &locale, QChar separator,
                  const analyzer::TranslateFn &tr = {});

} // namespace twotext
