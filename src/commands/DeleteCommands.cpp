/*
 * Line-editing commands that delete whole lines, spaces, character classes or marker-bounded parts
 * of lines, and that copy or delete lines by parity. Each command splits the text into lines with
 * splitLinesShared or editorLines, changes or filters the list, and joins it back. The result is a
 * CommandResult built by rewritten or by withCount, which attaches the deleted-line count as an
 * Information message. Duplicate removal keeps document order through LineHashSet, or sorts by
 * locale collation through collationOrder.
 */
#include "commands/DeleteCommands.h"
#include "commands/CollationKeys.h"
#include "commands/LineHashSet.h"


namespace {

// Every code unit up to 32 counts as trimmable: the space and all control characters, tab, CR and
// LF included. blankAfterTrim and trimmed32 both use this test.
inline bool isTrimmable(QChar c) { return c.unicode() <= 32; }
inline bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool blankAfterTrim(const QString &s)
{
    for (QChar c : s)
        if (!isTrimmable(c))
            return false;
    return true;
}

QString trimmed32(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmable(s.at(b)))
        ++b;
    while (e > b && isTrimmable(s.at(e - 1)))
        --e;
    // When nothing was trimmed, s itself is returned instead of a copy made by mid.
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

// The text is stored only when changed is set, so deletedLinesReport returns just the count
// message. The message kind is always Information.
CommandResult withCount(QString text, bool changed, qint64 count)
{
    CommandResult r;
    r.changed = changed;
    if (changed)
        r.text = std::move(text);
    r.kind = MessageKind::Information;
    r.say(kDeletedLinesPattern, {QString::number(count)});
    return r;
}

template <typename Pred>
CommandResult deleteLinesWhere(const QString &text, Pred drop)
{
    const QStringList lines = splitLinesShared(text);
    // Text with no lines gives an unchanged result that reports 0.
    if (lines.isEmpty())
        return withCount({}, false, 0);
    QStringList kept;
    kept.reserve(lines.size());
    for (const QString &l : lines)
        if (!drop(l))
            kept.append(l);
    // This is marked changed even when nothing was dropped. The count is lines minus kept, so 5
    // lines of which 2 are blank report 2.
    return withCount(joinLines(kept), true, lines.size() - kept.size());
}

} // namespace

CommandResult deleteEmptyLines(const QString &text)
{
    return deleteLinesWhere(text, blankAfterTrim);
}

CommandResult deleteTrulyEmptyLines(const QString &text)
{
    return deleteLinesWhere(text, [](const QString &l) { return l.isEmpty(); });
}

CommandResult deletedLinesReport(qint64 count)
{
    return withCount({}, false, count);
}

CommandResult deleteDuplicateLines(const QString &text)
{
    const QStringList lines = splitLinesShared(text);
    // A single line cannot have a duplicate.
    if (lines.size() < 2)
        return withCount({}, false, 0);
    // Hashing keeps exactly the lines the pairwise comparison keeps: each first occurrence.
    LineHashSet seen(lines.size());
    QStringList kept;
    kept.reserve(lines.size());
    for (const QString &l : lines)
        if (seen.insert(l))
            kept.append(l);
    return withCount(joinLines(kept), true, lines.size() - kept.size());
}

CommandResult deleteDuplicateLinesQuickSort(const QString &text, const QLocale &locale)
{
    const QStringList lines = splitLinesShared(text);
    if (lines.size() < 2)
        return withCount({}, false, 0);
    // A stable order puts the first occurrence of each equal group first; the
    // sorted list that ignores duplicates keeps exactly that one.
    std::vector<bool> equalToPrevious;
    // The options are ignoreCase on and numeric off, so lines that differ only in case count as
    // equal. Example with lines "b", "A", "a": the stable order is 1, 2, 0 and equalToPrevious is
    // false, true, false. The output is "A" then "b", and 1 line is reported deleted.
    const std::vector<qsizetype> order = collationOrder(lines, locale, {true, false}, true, &equalToPrevious);
    QStringList sorted;
    sorted.reserve(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        if (!equalToPrevious[i])
            sorted.append(lines.at(order[i]));
    const qint64 deleted = lines.size() - sorted.size();
    // An empty first line in the sorted output is removed after deleted was computed, so that
    // removal is not included in the reported count.
    if (!sorted.isEmpty() && sorted.first().isEmpty())
        sorted.removeFirst();
    return withCount(joinLines(sorted), true, deleted);
}

CommandResult deleteAllSpaces(const QString &text)
{
    QStringList lines = splitLinesShared(text);
    for (QString &l : lines)
        l.remove(u' ');
    return rewritten(joinLines(lines));
}

CommandResult deleteExtraSpaces(const QString &text)
{
    QStringList lines = splitLinesShared(text);
    for (QString &l : lines) {
        // The line is trimmed first, then each run of U+0020 collapses to one space. Tabs are not
        // collapsed. Example: "  a   b " becomes "a b".
        const QString t = trimmed32(l);
        QString out;
        out.reserve(t.size());
        bool lastSpace = false;
        for (QChar c : t) {
            const bool space = c.unicode() == u' ';
            if (!(space && lastSpace))
                out.append(c);
            lastSpace = space;
        }
        l = out;
    }
    return rewritten(joinLines(lines));
}

CommandResult deleteCharClass(const QString &text, CharClassDeletion what)
{
    QString out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool letter = isAsciiLetter(c);
        const bool digit = isAsciiDigit(c);
        // Space, CR and LF survive the two Non deletions, so line breaks and word gaps remain. The
        // letter and digit tests are ASCII only, so a character such as é counts as
        // non-alphabetic.
        const bool keptAlways = c == u' ' || c == u'\r' || c == u'\n';
        bool keep = true;
        switch (what) {
        case CharClassDeletion::Numbers: keep = !digit; break;
        case CharClassDeletion::Alphabetic: keep = !letter; break;
        case CharClassDeletion::NonAlphabetic: keep = letter || keptAlways; break;
        case CharClassDeletion::Alphanumeric: keep = !letter && !digit; break;
        case CharClassDeletion::NonAlphanumeric: keep = letter || digit || keptAlways; break;
        }
        if (keep)
            out.append(qc);
    }
    return rewritten(std::move(out));
}

QString deleteStringExplanation(const QString &s, StringPosition pos)
{
    return QStringLiteral("\"") + s + QStringLiteral("\" will be deleted if line is ")
           + (pos == StringPosition::Starting ? QStringLiteral("starting") : QStringLiteral("ending"))
           + QStringLiteral(" with \"") + s + QStringLiteral("\"");
}

CommandResult deleteBeginningOrEndingString(const QString &text, const QString &s, StringPosition pos)
{
    // Empty text is refused with a warning before it is split into lines.
    if (text.isEmpty()) {
        CommandResult r = CommandResult::refused(QString::fromUtf8(kNoLinesWarning));
        r.title = QStringLiteral("WARNING");
        return r;
    }
    QStringList lines = splitLinesShared(text);
    qint64 count = 0;
    for (QString &l : lines) {
        if (l.isEmpty())
            continue;
        if (pos == StringPosition::Starting) {
            // Only one occurrence is removed per line, and count is the number of lines that
            // changed.
            if (l.startsWith(s)) {
                l.remove(0, s.size());
                ++count;
            }
        } else if (l.endsWith(s)) {
            l.chop(s.size());
            ++count;
        }
    }
    CommandResult r = rewritten(joinLines(lines));
    if (count > 0) {
        r.kind = MessageKind::Information;
        r.say(kAffectedLinesPattern, {QString::number(count)});
    } else {
        r.kind = MessageKind::Warning;
        r.title = QStringLiteral("WARNING");
        r.message = QString::fromUtf8(kNoLinesAffectedWarning);
    }
    return r;
}

CommandResult deleteAfterOrBefore(const QString &text, const QString &marker, DeleteMode mode,
                                  bool alsoDeleteMarker)
{
    // An empty marker produces only a beep, and the text stays as it was.
    if (marker.isEmpty()) {
        CommandResult r;
        r.beep = true;
        return r;
    }
    QStringList lines = splitLinesShared(text);
    for (QString &l : lines) {
        // Only the first occurrence of the marker counts. Example for "key=val=x" with marker "=":
        // After gives "key=", or "key" with the marker deleted. Before gives "=val=x", or "val=x"
        // with the marker deleted.
        const qsizetype p = l.indexOf(marker);  // 0-based start of the marker
        if (p < 0)
            continue;
        if (mode == DeleteMode::After)
            l.truncate(alsoDeleteMarker ? p : p + marker.size());
        else
            l.remove(0, alsoDeleteMarker ? p + marker.size() : p);
    }
    return rewritten(joinLines(lines));
}

CommandResult copyLinesByParity(const QString &text, LineParity which)
{
    const QStringList lines = editorLines(text);
    QStringList chosen;
    // Even starts at index 1, the second line. The chosen lines go to output, and the text itself
    // is not changed.
    for (qsizetype i = (which == LineParity::Even ? 1 : 0); i < lines.size(); i += 2)
        chosen.append(lines.at(i));
    CommandResult r;
    r.output = joinLines(chosen);
    return r;
}

CommandResult deleteLinesByParity(const QString &text, LineParity which)
{
    const QStringList lines = editorLines(text);
    QStringList kept;
    // Deleting even lines keeps 1, 3, 5 ... (indexes 0, 2, ...).
    for (qsizetype i = (which == LineParity::Even ? 0 : 1); i < lines.size(); i += 2)
        kept.append(lines.at(i));
    // Lines are joined here with CR LF directly rather than through joinLines.
    return rewritten(kept.join(QStringLiteral("\r\n")));
}
