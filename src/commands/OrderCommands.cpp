/*
 * Reorders the lines of a text or the characters inside each line, and moves the caret line up or
 * down. Every command splits the text with splitLinesShared and rearranges the list; unless it
 * refuses, it returns the list joined with joinLines through rewritten. The two collation sorts
 * first compute an index order and then build the list with permuted. The character reversal and
 * shuffle treat a surrogate pair as one unit, found with unitLength.
 */
#include "commands/OrderCommands.h"
#include "commands/CollationKeys.h"

#include <algorithm>

namespace {

// out[k] is lines[order[k]], so order is expected to hold indexes of lines.
QStringList permuted(const QStringList &lines, const std::vector<qsizetype> &order)
{
    QStringList out;
    out.reserve(lines.size());
    for (qsizetype i : order)
        out.append(lines.at(i));
    return out;
}

// Only ASCII a-z is folded: subtracting 32 maps 'a' (97) to 'A' (65), and every other code unit
// stays as it is.
inline char16_t foldAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// A surrogate pair is one character: reversing or shuffling its two halves
// apart would leave text that no encoding can write.
qsizetype unitLength(const QChar *p, qsizetype i, qsizetype n)
{
    return (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) ? 2 : 1;
}

} // namespace

bool lineLengthLess(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t ca = foldAscii(pa[i].unicode());
        const char16_t cb = foldAscii(pb[i].unicode());
        // Ties in length are broken by the first differing folded unit: "ab" against "AC" compares
        // 'B' with 'C' and puts "ab" first.
        if (ca != cb)
            return ca < cb;
    }
    // Lines equal after folding, such as "abc" and "ABC", are neither less than the other, so
    // std::sort may leave them in either order.
    return false;
}

CommandResult sortAlphabetical(const QString &text, const QLocale &locale)
{
    const QStringList lines = splitLinesShared(text);
    return rewritten(joinLines(permuted(lines, collationOrder(lines, locale, {true, false}, false))));
}

CommandResult sortLineLength(const QString &text)
{
    QStringList lines = splitLinesShared(text);
    std::sort(lines.begin(), lines.end(), lineLengthLess);
    return rewritten(joinLines(lines));
}

CommandResult sortNatural(const QString &text, const QLocale &locale)
{
    const QStringList lines = splitLinesShared(text);
    // Empty lines first, then the rest by the numeric, case-aware collation.
    QStringList nonEmpty;
    QStringList out;
    nonEmpty.reserve(lines.size());
    out.reserve(lines.size());
    // Empty lines keep their original order at the front and are never passed to collationOrder.
    for (const QString &l : lines) {
        if (l.isEmpty())
            out.append(l);
        else
            nonEmpty.append(l);
    }
    out += permuted(nonEmpty, collationOrder(nonEmpty, locale, {false, true}, false));
    return rewritten(joinLines(out));
}

CommandResult reverseLineSequence(const QString &text)
{
    if (text.isEmpty())
        return CommandResult::refused(QString::fromUtf8(kNoLinesWarning));
    QStringList lines = splitLinesShared(text);
    std::reverse(lines.begin(), lines.end());
    return rewritten(joinLines(lines));
}

CommandResult reverseLineContents(const QString &text)
{
    if (text.isEmpty())
        return CommandResult::refused(QString::fromUtf8(kNoLinesWarning));
    QStringList lines = splitLinesShared(text);
    for (QString &line : lines) {
        const QChar *p = line.constData();
        const qsizetype n = line.size();
        QString rev(n, Qt::Uninitialized);
        // Writing starts past the end and moves backwards, each unit going just before the
        // previous one, so a pair keeps its high-then-low order: "a" followed by a pair comes out
        // as the pair, then "a".
        QChar *out = rev.data() + n;
        for (qsizetype i = 0; i < n;) {
            const qsizetype len = unitLength(p, i, n);
            out -= len;
            std::copy(p + i, p + i + len, out);
            i += len;
        }
        line = rev;
    }
    return rewritten(joinLines(lines));
}

CommandResult randomizeLineOrder(const QString &text, RandomEngine &rng)
{
    if (text.isEmpty())
        return {};
    QStringList lines = splitLinesShared(text);
    const qsizetype n = lines.size();
    std::uniform_int_distribution<qsizetype> pick(0, n - 1);
    // i and j may coincide, in which case the swap changes nothing.
    for (qsizetype k = 0; k < 2 * n; ++k) {
        const qsizetype i = pick(rng);
        const qsizetype j = pick(rng);
        lines.swapItemsAt(i, j);
    }
    return rewritten(joinLines(lines));
}

CommandResult randomizeLineContents(const QString &text, RandomEngine &rng)
{
    QStringList lines = splitLinesShared(text);
    std::vector<std::pair<qsizetype, qsizetype>> pool;  // (start, length) of each character
    for (QString &line : lines) {
        const QChar *p = line.constData();
        const qsizetype n = line.size();
        pool.clear();
        for (qsizetype i = 0; i < n;) {
            const qsizetype len = unitLength(p, i, n);
            pool.emplace_back(i, len);
            i += len;
        }
        QString shuffled;
        shuffled.reserve(n);
        // Draw from the pool and remove the drawn entry (swap with the last: O(1)).
        while (!pool.empty()) {
            std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
            const size_t k = pick(rng);
            shuffled.append(p + pool[k].first, pool[k].second);
            // Overwriting the drawn entry with the last and popping removes it without shifting,
            // so each character is drawn exactly once.
            pool[k] = pool.back();
            pool.pop_back();
        }
        line = shuffled;
    }
    return rewritten(joinLines(lines));
}

MoveLineResult moveLineUp(const QString &text, int caretLine)
{
    MoveLineResult m;
    m.caretLine = caretLine;
    QStringList lines = splitLinesShared(text);
    const qsizetype from = qsizetype(caretLine) - 1;
    if (from < 0 || from >= lines.size())
        return m;  // the move fails and is swallowed: nothing changes
    const qsizetype to = std::max<qsizetype>(from - 1, 0);
    lines.move(from, to);
    m.result = rewritten(joinLines(lines));
    m.caretLine = int(to + 1);
    return m;
}

MoveLineResult moveLineDown(const QString &text, int caretLine)
{
    MoveLineResult m;
    m.caretLine = caretLine;
    QStringList lines = splitLinesShared(text);
    const qsizetype from = qsizetype(caretLine) - 1;
    // The line swaps with the one below; on the last line, to reaches the list size and nothing
    // moves.
    const qsizetype to = caretLine;
    if (from < 0 || to >= lines.size())
        return m;
    lines.move(from, to);
    m.result = rewritten(joinLines(lines));
    m.caretLine = int(to + 1);
    return m;
}
