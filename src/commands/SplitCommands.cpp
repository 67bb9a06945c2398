/*
 * Reshapes lines for the editor's commands: each function takes the whole text and its inputs and
 * returns a CommandResult, either a rewritten text or a refusal. Most split the text with
 * splitLines, change each line and join the list again with joinLines. combineLines, trimLines and
 * addThousandSeparator instead walk the lines with forEachLine and append to one growing string.
 * Input-box refusals go through warning so they carry the "WARNING" caption, and counts that would
 * build large blocks are checked against kMaxGeneratedChars before anything is built.
 */
#include "commands/SplitCommands.h"

#include <vector>

namespace {

// The input-box refusals are captioned "WARNING" rather than "Warning".
CommandResult warning(const char *text)
{
    CommandResult r = CommandResult::refused(QString::fromUtf8(text));
    r.title = QStringLiteral("WARNING");
    return r;
}

// Everything from code 0 to 32, the space and the control characters below it, counts as
// trimmable.
inline bool isTrimmed(QChar c) { return c.unicode() <= 32; }

// Calls fn on every line by the line-list rule, without building the list.
template <typename Fn>
void forEachLine(const QString &text, Fn fn)
{
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    // A CR directly followed by LF ends one line only, while a lone CR or a lone LF each end a
    // line, so "a\r\nb\nc" gives a, b and c.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r' || c == u'\n') {
            fn(QStringView(p + start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text left after the last break is a final line. Text that ends in a break gets no empty line
    // after it, and empty text calls fn not at all.
    if (start < n)
        fn(QStringView(p + start, n - start));
}

QStringView trimView(QStringView s, bool left, bool right)
{
    qsizetype b = 0, e = s.size();
    if (left)
        while (b < e && isTrimmed(s[b]))
            ++b;
    if (right)
        while (e > b && isTrimmed(s[e - 1]))
            --e;
    return s.mid(b, e - b);
}

} // namespace

CommandResult insertEmptyLines(const QString &text)
{
    const QStringList lines = splitLines(text);
    QStringList out;
    out.reserve(lines.size() * 2);
    for (const QString &l : lines) {
        out.append(l);
        out.append(QString());
    }
    return rewritten(joinLines(out));
}

CommandResult separateByChar(const QString &text, const QString &answer)
{
    if (answer.isEmpty())
        return warning(kEmptyCharWarning);
    if (answer.size() >= 2)
        return warning(kTooLongCharWarning);
    // Empty pieces are kept, so "a,,b" split on ',' gives a, an empty line and b.
    const QStringList pieces = text.split(answer[0], Qt::KeepEmptyParts);
    return rewritten(trimControl(pieces.join(QLatin1String("\r\n"))));
}

CommandResult separateByString(const QString &text, const QString &delimiter)
{
    if (delimiter.isEmpty())
        return warning(kEmptyStringWarning);
    return rewritten(joinLines(text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive)));
}

CommandResult separateLongLines(const QString &text, const QString &answer, bool keepWords)
{
    if (answer.isEmpty())
        return warning(kEmptyInputWarning);
    // Plain decimal with an optional sign, surrounding blanks tolerated.
    const QString t = answer.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    // Beyond toInt's own check, the trimmed answer must start with a digit or a sign.
    if (!ok || t.isEmpty() || !(t[0].isDigit() || t[0] == u'+' || t[0] == u'-'))
        return warning(kNotIntegerWarning);
    // A maximum of zero or less would never finish cutting.
    if (n <= 0)
        return warning(kNotPositiveWarning);

    const QStringList lines = splitLines(text);
    QStringList out;
    out.reserve(lines.size());
    std::vector<qsizetype> lastSpace;
    for (const QString &line : lines) {
        const qsizetype len = line.size();
        if (len <= n) {
            out.append(line);
            continue;
        }
        // The last-space table is built once per long line, so finding where each piece may end is
        // a lookup rather than a backward scan.
        if (keepWords) {
            // lastSpace[k]: index of the last space at or before k, or -1.
            lastSpace.resize(size_t(len));
            qsizetype last = -1;
            for (qsizetype k = 0; k < len; ++k) {
                if (line[k] == u' ')
                    last = k;
                lastSpace[size_t(k)] = last;
            }
        }
        qsizetype start = 0;
        while (len - start > n) {
            qsizetype cut = n;  // characters kept in this piece
            if (keepWords) {
                // The last space within [start, start + n) ends the piece; if none lies there, the
                // piece is cut at exactly n. With n = 5, "aaa bbbb" gives "aaa " and "bbbb".
                const qsizetype sp = lastSpace[size_t(start + n - 1)];
                if (sp >= start)
                    cut = sp - start + 1;  // the space stays at the end of the piece
            }
            out.append(line.mid(start, cut));
            // cut is at least 1, so the loop always advances and ends.
            start += cut;
        }
        // The loop stops with 1 to n characters left, so this tail is never empty.
        out.append(line.mid(start));
    }
    return rewritten(joinLines(out));
}

CommandResult combineLines(const QString &text, const QString &between)
{
    if (text.isEmpty())
        return CommandResult::refused(kNoLinesWarning);
    QString out;
    out.reserve(text.size() + text.size() / 8 * qMax<qsizetype>(1, between.size()));
    bool first = true;
    forEachLine(text, [&](QStringView line) {
        // The separator goes only between lines, so none follows the last one; each line is
        // trimmed at both ends first.
        if (!first)
            out += between;
        first = false;
        out += trimView(line, true, true);
    });
    return rewritten(out);
}

CommandResult clipLines(const QString &text, ClipMode mode, qint64 n)
{
    QStringList lines = splitLines(text);
    if (lines.isEmpty())
        return {};
    if (n < 0)
        n = 0;
    for (QString &l : lines) {
        const qint64 len = l.size();
        switch (mode) {
        case ClipMode::First:
            // With n = 2 on "abcdef", First gives "cdef", Last "abcd", AfterFirst "ab" and
            // BeforeLast "ef". First and Last empty a line shorter than n.
            l = len < n ? QString() : l.mid(n);
            break;
        case ClipMode::Last:
            l = len < n ? QString() : l.left(len - n);
            break;
        case ClipMode::AfterFirst:
            if (len > n)
                l = l.left(n);
            break;
        case ClipMode::BeforeLast:
            if (len > n)
                l = l.right(n);
            break;
        }
    }
    return rewritten(joinLines(lines));
}

CommandResult trimLines(const QString &text, TrimMode mode)
{
    if (text.isEmpty())
        return {};
    const bool left = mode != TrimMode::Right, right = mode != TrimMode::Left;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    forEachLine(text, [&](QStringView line) {
        out += trimView(line, left, right);
        // Every line, the last included, is followed by CR LF.
        out += QLatin1String("\r\n");
    });
    return rewritten(out);
}

CommandResult numbersToExistingLines(const QString &text)
{
    QStringList lines = splitLines(text);
    if (lines.isEmpty())
        return CommandResult::refused(kNoLinesWarning);
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].prepend(QString::number(i + 1) + QLatin1String(". "));
    return rewritten(joinLines(lines));
}

qint64 numbersThatFit(qint64 a, qint64 b)
{
    // The width counts a minus sign, and the 2 added is the CR LF of each line; for 1 and 1000
    // that is 2^27 / 6 = 22369621 numbers.
    const qint64 widest = qMax(QString::number(a).size(), QString::number(b).size());
    return kMaxGeneratedChars / (widest + 2);
}

CommandResult numbersToNewLines(const QString &text, qint64 start, qint64 stop, qint64 increment)
{
    if (increment < 1)
        return CommandResult::refused(QStringLiteral("Increment must be at least 1."));
    // Distances in unsigned arithmetic: any two 64-bit bounds (the command line
    // takes them all) are at most 2^64 - 1 apart.
    const auto distance = [](qint64 hi, qint64 lo) { return quint64(hi) - quint64(lo); };
    const quint64 span = stop >= start ? distance(stop, start) : distance(start, stop);
    const qint64 most = qMin(kMaxGeneratedNumbers, numbersThatFit(start, stop));
    // span / increment is one less than the count produced: 1 to 10 by 3 has span 9 and quotient
    // 3, and gives 1, 4, 7, 10. So a count above most is refused.
    if (span / quint64(increment) >= quint64(most)) {
        CommandResult r = CommandResult::refused(QString());
        r.say("Too many numbers. At most %1 numbers can be added.", {QString::number(most)});
        return r;
    }
    QStringList lines = splitLines(text);
    if (stop < start) {
        for (qint64 v = start; v >= stop; v -= increment) {
            lines.append(QString::number(v));
            // In both directions, stopping when the next step would pass stop keeps v within the
            // two bounds, so it never leaves the qint64 range.
            if (distance(v, stop) < quint64(increment))
                break;
        }
    } else {
        for (qint64 v = start; v <= stop; v += increment) {
            lines.append(QString::number(v));
            if (distance(stop, v) < quint64(increment))
                break;
        }
    }
    return rewritten(joinLines(lines));
}

CommandResult addThousandSeparator(const QString &text, const QString &separator)
{
    QString out;
    out.reserve(text.size() + text.size() / 4 * qMax<qsizetype>(1, separator.size()));
    forEachLine(text, [&](QStringView line) {
        QStringView d = line;
        // A lone "-" is left as it is; a longer line starting with '-' keeps the sign outside the
        // grouping.
        if (line.size() >= 2 && line[0] == u'-') {
            out += u'-';
            d = line.mid(1);
        }
        if (d.size() <= 3) {
            out += d;
        } else {
            // The leftmost group takes the one to three characters left over.
            const qsizetype head = d.size() % 3 == 0 ? 3 : d.size() % 3;
            out += d.left(head);
            for (qsizetype k = head; k < d.size(); k += 3) {
                out += separator;
                out += d.mid(k, 3);
            }
        }
        out += QLatin1String("\r\n");
    });
    return rewritten(out);
}

CommandResult clipboardToLines(const QString &text, const QString &clipboard, bool atBeginning)
{
    QStringList lines = splitLines(text);
    if (lines.isEmpty())
        return {};
    const QStringList clip = splitLines(clipboard);
    // Line i is paired with clipboard line i up to the shorter list; the rest of either is left as
    // it is.
    const qsizetype n = qMin(lines.size(), clip.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (atBeginning)
            lines[i].prepend(clip[i]);
        else
            lines[i].append(clip[i]);
    }
    return rewritten(joinLines(lines));
}

CommandResult insertTextAtLines(const QString &text, const QString &beginning, const QString &end)
{
    QStringList lines = splitLines(text);
    if (lines.isEmpty())
        return CommandResult::refused(kNoLinesWarning);
    for (QString &l : lines)
        l = beginning + l + end;
    return rewritten(joinLines(lines));
}

QString insertAtCaret(const QString &text, qsizetype selStart, qsizetype selLength,
                      const QString &insert)
{
    selStart = qBound<qsizetype>(0, selStart, text.size());
    // Both values are clamped into the text, so out-of-range offsets insert at the nearest end
    // instead of reaching outside it.
    selLength = qBound<qsizetype>(0, selLength, text.size() - selStart);
    QString out;
    out.reserve(text.size() - selLength + insert.size());
    out += QStringView(text).left(selStart);
    out += insert;
    out += QStringView(text).mid(selStart + selLength);
    return out;
}

CommandResult insertSameTextMultiple(const QString &text, qsizetype selStart,
                                     qsizetype selLength, const QString &sameText, qint64 times)
{
    // Nothing repeated nothing times: the count must not drive the loop.
    if (times < 0 || sameText.isEmpty())
        times = 0;
    // Comparing against the quotient avoids multiplying times by the length, which could overflow;
    // after this check the reserve below fits.
    if (!sameText.isEmpty() && times > kMaxGeneratedChars / sameText.size()) {
        CommandResult r = CommandResult::refused(QString());
        r.say("The text to insert is too long.");
        r.add(QStringLiteral(" "));
        r.say("At most %1 characters can be inserted.", {QString::number(kMaxGeneratedChars)});
        return r;
    }
    QString block;
    block.reserve(sameText.size() * times + 2);
    for (qint64 i = 0; i < times; ++i)
        block += sameText;
    block += QLatin1String("\r\n");
    return rewritten(insertAtCaret(text, selStart, selLength, block));
}
