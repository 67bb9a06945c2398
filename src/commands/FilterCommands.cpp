/*
 * Filters the document's lines by the lines of a file, by a needle, by a character set or by
 * length, and finds lines that contain a search text. Each filter splits the text with
 * splitLinesShared, so the lines point into the caller's text. It empties the lines that go and
 * rebuilds the text with joinLines, so the line count stays the same and the result ends with CR
 * LF. asciiLower does the case folding for the text filter and for the find. Every filter except
 * the file filter returns an empty, unchanged result for an empty document.
 */
#include "commands/FilterCommands.h"
#include "commands/LineHashSet.h"
#include "files/TextEncoding.h"


#include <bitset>
#include <memory>

namespace {

inline char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

} // namespace

// Looks for the first A-Z unit. When there is none, s itself is returned without a copy. Otherwise
// the string is copied once and folded from that point on, so "abC" is copied at i = 2 and gives
// "abc".
QString asciiLower(const QString &s)
{
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && lowerAscii(p[i].unicode()) == p[i].unicode())
        ++i;
    if (i == n)
        return s;
    QString out = s;
    QChar *o = out.data();
    for (; i < n; ++i)
        o[i] = QChar(lowerAscii(o[i].unicode()));
    return out;
}

QStringList filterFileLines(const QByteArray &bytes)
{
    return splitLines(decodeDocument(bytes).text);
}

CommandResult filterUsingFile(const QString &text, const QStringList &fileLines)
{
    // A hash set gives the same lines as comparing with every file line in turn.
    LineHashSet unwanted(fileLines.size());
    for (const QString &l : fileLines)
        unwanted.insert(l);
    QStringList lines = splitLinesShared(text);
    // Empty lines are skipped, because they stay empty either way.
    for (QString &l : lines)
        if (!l.isEmpty() && unwanted.contains(l))
            l.clear();
    return rewritten(joinLines(lines));
}

CommandResult filterUsingText(const QString &text, FilterKind kind, const QString &needle,
                              TextTest test, bool caseSensitive)
{
    if (text.isEmpty())
        return {};
    const QString n = caseSensitive ? needle : asciiLower(needle);
    // Lower-casing keeps every length, so the lines of the lower-cased text sit
    // at the same offsets: one copy of the text instead of one per line.
    const QString hay = caseSensitive ? text : asciiLower(text);
    QStringList lines = splitLinesShared(text);
    for (QString &l : lines) {
        // The offset of l in text comes from pointer subtraction, which works only because
        // splitLinesShared makes the lines point into text itself. An empty line gets a null view
        // instead.
        const QStringView h = l.isEmpty() ? QStringView()
                                          : QStringView(hay).mid(l.constData() - text.constData(), l.size());
        bool match = false;
        switch (test) {
        // Contains never matches with an empty needle, so an empty needle with Contains empties
        // every line under Wanted and no line under Unwanted.
        case TextTest::Contains: match = !n.isEmpty() && h.contains(n); break;
        case TextTest::StartsWith: match = h.startsWith(n); break;
        case TextTest::EndsWith: match = h.endsWith(n); break;
        }
        // Unwanted empties the matching lines and Wanted empties the ones that do not match. With
        // needle "x", Wanted and Contains, the line "abc" is emptied.
        if (match == (kind == FilterKind::Unwanted))
            l.clear();
    }
    return rewritten(joinLines(lines));
}

CommandResult filterUsingCharacters(const QString &text, FilterKind kind, const QString &chars)
{
    if (text.isEmpty())
        return {};
    // The set holds one bit per UTF-16 code unit (8 KiB, kept on the heap), so each character is
    // tested in constant time. Surrogate halves are set and tested separately.
    auto set = std::make_unique<std::bitset<65536>>();
    for (QChar c : chars)
        set->set(c.unicode());
    QStringList lines = splitLinesShared(text);
    for (QString &l : lines) {
        bool any = false;
        for (QChar c : l)
            if (set->test(c.unicode())) {
                any = true;
                break;
            }
        // Unwanted: a line with any of the characters goes; wanted: one with none goes.
        if (any == (kind == FilterKind::Unwanted))
            l.clear();
    }
    return rewritten(joinLines(lines));
}

CommandResult filterUsingLength(const QString &text, LengthTest test, qint64 limit)
{
    if (text.isEmpty())
        return {};
    QStringList lines = splitLinesShared(text);
    for (QString &l : lines) {
        // The comparison is strict: with LessThan and a limit of 3, "ab" is emptied and "abc"
        // stays.
        const bool drop = test == LengthTest::LessThan ? l.size() < limit : l.size() > limit;
        if (drop)
            l.clear();
    }
    return rewritten(joinLines(lines));
}

QStringList findLines(const QStringList &editorLines, const QString &search)
{
    QStringList found;
    if (search.isEmpty())
        return found;
    // The search text is folded once, while each line is folded as it is compared. asciiLower
    // hands back the line uncopied when it has no A-Z.
    const QString s = asciiLower(search);
    for (const QString &l : editorLines)
        if (asciiLower(l).contains(s))
            found.append(l);
    return found;
}

CommandResult findLinesResult(const QString &text, const QString &search)
{
    CommandResult r;
    // editorLines includes the empty line that follows a final break. An empty search finds
    // nothing, so output is an empty string.
    r.output = joinLines(findLines(editorLines(text), search));
    return r;
}
