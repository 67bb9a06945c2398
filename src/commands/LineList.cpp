/*
 * Splits, joins and rewrites the line breaks of texts for the commands, and builds CommandResult
 * messages. findLineBreak is the one scanner: cutLines and withLineBreaks both use it, and they
 * treat CR LF as one break and a lone CR or LF as one break. joinLines rebuilds a document, ending
 * every line with CR LF. lineCountOf and editorLines give the editor's view of the lines.
 */
#include "commands/LineList.h"

#include "core/InterfaceText.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

qsizetype findLineBreak(const char16_t *u, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16(0x0D), lf = _mm_set1_epi16(0x0A);
    // Eight UTF-16 units are compared with CR and LF at once. movemask gives two bits per unit, so
    // ctz / 2 is the unit's index: an LF at unit 3 sets bit 6 and gives 3. Fewer than eight
    // remaining units fall to the scalar loop.
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
        if (mask)
            return i + qsizetype(__builtin_ctz(unsigned(mask)) / 2);
    }
#endif
    for (; i < n; ++i)
        if (u[i] == u'\r' || u[i] == u'\n')
            return i;
    return n;
}

QString withLineBreaks(QString text, const QString &eol)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype breaks = 0;
    bool allCrLf = true;
    // The first pass counts the breaks, to size the output, and checks whether every break is
    // already CR LF, in which case the text is returned untouched.
    for (qsizetype i = findLineBreak(u, 0, n); i < n; i = findLineBreak(u, i, n)) {
        ++breaks;
        if (u[i] == u'\r' && i + 1 < n && u[i + 1] == u'\n') {
            i += 2;
        } else {
            allCrLf = false;
            ++i;
        }
    }
    if (allCrLf && eol == QLatin1String("\r\n"))
        return text;
    const qsizetype el = eol.size();
    // A one-unit eol never lengthens the text: rewrite it in place when we
    // hold the only reference, sparing a second copy of a large document.
    QString out;
    const QChar *p;
    if (el == 1) {
        out = std::move(text);
        p = out.data();   // detaches only when the text is shared
    } else {
        // The size counts every break as an extra eol, which overestimates when CR LF breaks
        // shrink, and the truncate below trims the rest. For "a\nb" to CR LF, 5 units are
        // allocated and 4 are kept.
        out = QString(n + breaks * el, Qt::Uninitialized);
        p = text.constData();
    }
    QChar *o = out.data();
    u = reinterpret_cast<const char16_t *>(p);
    for (qsizetype i = 0; i < n;) {
        const qsizetype j = findLineBreak(u, i, n);
        // memmove is needed because in place the source and the destination overlap, with the
        // write position never ahead of the read position.
        std::memmove(static_cast<void *>(o), p + i, size_t(j - i) * sizeof(QChar));
        o += j - i;
        if (j == n)
            break;
        // Read the break before writing: in place, the eol lands on top of it.
        i = j + ((u[j] == u'\r' && j + 1 < n && u[j + 1] == u'\n') ? 2 : 1);
        for (qsizetype k = 0; k < el; ++k)
            *o++ = eol.at(k);
    }
    out.truncate(o - out.constData());
    return out;
}


namespace {
// The line list rule over text; make turns a piece of it into a list entry.
template <typename Make>
QStringList cutLines(const QString &text, Make make)
{
    QStringList lines;
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        const qsizetype end = findLineBreak(u, start, n);
        lines.append(make(text.constData() + start, end - start));
        // A break at the very end moves start to n, so no trailing empty line appears: "a\r\n"
        // gives ["a"], while "a\n\nb" gives ["a", "", "b"].
        start = end + ((end + 1 < n && u[end] == u'\r' && u[end + 1] == u'\n') ? 2 : 1);
    }
    return lines;
}
}

QStringList splitLines(const QString &text)
{
    return cutLines(text, [](const QChar *p, qsizetype len) { return QString(p, len); });
}

QStringList splitLinesShared(const QString &text)
{
    return cutLines(text, [](const QChar *p, qsizetype len) { return QString::fromRawData(p, len); });
}

QString joinLines(const QStringList &lines)
{
    // Each line counts its length plus 2 for CR LF. Empty lines skip the memcpy.
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    QString out(total, Qt::Uninitialized);
    QChar *o = out.data();
    for (const QString &l : lines) {
        const qsizetype n = l.size();
        if (n)
            std::memcpy(static_cast<void *>(o), l.constData(), size_t(n) * sizeof(QChar));
        o += n;
        *o++ = QChar(u'\r');
        *o++ = QChar(u'\n');
    }
    return out;
}

qsizetype lineCountOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    qsizetype n = 0;
    const QChar *p = text.constData();
    const qsizetype len = text.size();
    // Each LF counts, and each CR counts unless an LF follows it, so CR LF counts once. The line
    // after the last break counts only when the text does not end with one: "a\r\nb" gives 2 and
    // "a\r\n" gives 1.
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\n' || (c == u'\r' && !(i + 1 < len && p[i + 1].unicode() == u'\n')))
            ++n;
    }
    const char16_t last = p[len - 1].unicode();
    return (last == u'\n' || last == u'\r') ? n : n + 1;
}

QStringList editorLines(const QString &text)
{
    QStringList lines = splitLines(text);
    // "a\n" gives ["a", ""] and "" gives [""].
    if (text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r'))
        lines.append(QString());
    return lines;
}

CommandResult rewritten(QString text)
{
    CommandResult r;
    r.changed = true;
    r.text = std::move(text);
    return r;
}

QString formatCount(const char *pattern, qint64 count)
{
    // Every "%s" in the pattern is replaced with the count.
    return QString::fromUtf8(pattern).replace(QLatin1String("%s"), QString::number(count));
}

void CommandResult::say(const char *pattern, const QStringList &values)
{
    // The pattern is stored with its values, so the window can translate it before filling it in,
    // while message gets the filled text at once.
    parts.append({QString::fromUtf8(pattern), values});
    message += fillIn(parts.last().pattern, values);
}

void CommandResult::add(const QString &text)
{
    // An empty pattern marks a part that is shown as is.
    parts.append({QString(), {text}});
    message += text;
}
