// Unified diff output (see UnifiedDiff.h).
#include "textdiff/UnifiedDiff.h"

#include <algorithm>
#include <cstring>

// Drops one LF, then one CR, so "ab\r\n" gives "ab". A final line "ab\r" with no LF also gives
// "ab".
QByteArrayView PatchLines::content(qsizetype i) const
{
    QByteArrayView l = line(i);
    if (l.endsWith('\n'))
        l.chop(1);
    if (l.endsWith('\r'))
        l.chop(1);
    return l;
}

// starts opens with 0 and gets the offset after each LF, plus n when the last line lacks one.
// "a\nb" gives {0,2,3} (two lines), "a\n" gives {0,2} (one line), and empty input gives {0} (no
// lines).
PatchLines splitPatchLines(QByteArray bytes)
{
    PatchLines p;
    p.bytes = std::move(bytes);
    const char *d = p.bytes.constData();
    const qsizetype n = p.bytes.size();
    p.starts.push_back(0);
    for (qsizetype at = 0; at < n;) {
        const void *lf = std::memchr(d + at, '\n', size_t(n - at));
        at = lf ? static_cast<const char *>(lf) - d + 1 : n;
        p.starts.push_back(at);
    }
    return p;
}

// 32-bit FNV-1a offset basis and prime.
quint32 patchLineHash(QByteArrayView line)
{
    // FNV-1a: equal lines are confirmed byte for byte later, so speed wins.
    quint32 h = 2166136261u;
    for (const char c : line) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

std::vector<quint32> patchLineHashes(const PatchLines &lines)
{
    std::vector<quint32> out;
    out.reserve(size_t(lines.count()));
    for (qsizetype i = 0; i < lines.count(); ++i)
        out.push_back(patchLineHash(lines.line(i)));
    return out;
}

std::vector<LinePair> matchedLines(const std::vector<TCompareRec> &records, const PatchLines &a,
                                   const PatchLines &b, bool verifyBytes)
{
    std::vector<LinePair> out;
    appendMatchedLines(out, records, a, b, verifyBytes);
    return out;
}

// Only ckNone rows, the matches, are taken; oldIndex1 and oldIndex2 index a and b.
void appendMatchedLines(std::vector<LinePair> &out, std::span<const TCompareRec> records, const PatchLines &a,
                        const PatchLines &b, bool verifyBytes)
{
    for (const TCompareRec &r : records) {
        if (r.Kind != ckNone)
            continue;
        if (verifyBytes) {
            const QByteArrayView l1 = a.line(r.oldIndex1), l2 = b.line(r.oldIndex2);
            // Two lines that share a hash but differ in bytes are dropped, so they come out as a
            // change.
            if (l1.size() != l2.size() || std::memcmp(l1.data(), l2.data(), size_t(l1.size())) != 0)
                continue;
        }
        out.push_back({r.oldIndex1, r.oldIndex2});
    }
}

namespace {

// Lines [del1, del1 + dels) of file 1 replaced by [add2, add2 + adds) of file 2.
struct Change {
    qsizetype del1, dels, add2, adds;
};

// Unified ranges are 1-based and omit a count of 1. Start 4 with count 3 gives "5,3", count 1
// gives "5", and count 0 gives "4,0".
void appendRange(QByteArray &out, qsizetype start, qsizetype count)
{
    // An empty range names the line before it.
    out += QByteArray::number(count == 0 ? start : start + 1);
    if (count != 1) {
        out += ',';
        out += QByteArray::number(count);
    }
}

// Only a file's last line can lack an LF; it gets one, followed by patch's marker line.
void appendLine(QByteArray &out, char mark, QByteArrayView line)
{
    out += mark;
    out.append(line);
    if (!line.endsWith('\n'))
        out += "\n\\ No newline at end of file\n";
}

} // namespace

QByteArray unifiedDiff(const PatchLines &a, const PatchLines &b, const std::vector<LinePair> &matches,
                       int context, const QByteArray &label1, const QByteArray &label2,
                       const std::function<void(qsizetype, qsizetype)> &passed)
{
    const qsizetype n1 = a.count(), n2 = b.count();
    context = std::max(context, 0);

    // The changes lie between consecutive matched pairs (and the two ends).
    std::vector<Change> changes;
    qsizetype next1 = 0, next2 = 0;
    // matches must rise in both files. A gap is a change only when either side skipped lines.
    const auto gap = [&](qsizetype to1, qsizetype to2) {
        if (to1 > next1 || to2 > next2)
            changes.push_back({next1, to1 - next1, next2, to2 - next2});
    };
    for (const LinePair &m : matches) {
        gap(m.line1, m.line2);
        next1 = m.line1 + 1;
        next2 = m.line2 + 1;
    }
    gap(n1, n2);
    if (changes.empty())
        return {};

    QByteArray out;
    out += "--- " + label1 + '\n';
    out += "+++ " + label2 + '\n';
    for (size_t first = 0; first < changes.size();) {
        // One hunk gathers the changes whose unchanged gap is at most twice the context.
        size_t last = first;
        while (last + 1 < changes.size()
               && changes[last + 1].del1 - (changes[last].del1 + changes[last].dels) <= 2 * context)
            ++last;
        const Change &c0 = changes[first];
        const Change &c1 = changes[last];
        // Lines just before a change are matched one for one. So the same lead backs start2 away
        // from the change on the b side too.
        const qsizetype lead = std::min<qsizetype>(context, c0.del1);
        // Trailing context stops at a's end. trail then extends b by the same count of matched
        // lines.
        const qsizetype end1 = std::min<qsizetype>(n1, c1.del1 + c1.dels + context);
        const qsizetype trail = end1 - (c1.del1 + c1.dels);
        const qsizetype start1 = c0.del1 - lead, start2 = c0.add2 - lead;
        const qsizetype end2 = c1.add2 + c1.adds + trail;
        out += "@@ -";
        appendRange(out, start1, end1 - start1);
        out += " +";
        appendRange(out, start2, end2 - start2);
        out += " @@\n";
        qsizetype at1 = start1;
        for (size_t i = first; i <= last; ++i) {
            const Change &c = changes[i];
            // Context lines come from a; they equal b's, since they are matches.
            for (; at1 < c.del1; ++at1)
                appendLine(out, ' ', a.line(at1));
            for (qsizetype k = 0; k < c.dels; ++k)
                appendLine(out, '-', a.line(c.del1 + k));
            for (qsizetype k = 0; k < c.adds; ++k)
                appendLine(out, '+', b.line(c.add2 + k));
            at1 = c.del1 + c.dels;
        }
        for (; at1 < end1; ++at1)
            appendLine(out, ' ', a.line(at1));
        first = last + 1;
        // end1 and end2 are the first lines of a and b that this hunk did not print.
        if (passed)
            passed(end1, end2);
    }
    return out;
}
