// The diff engine on two random texts: both algorithms give an edit script
// that turns the first sequence into the second, O(ND) a shortest one; the
// totals agree with the records; and the unified diff made from the script
// patches the first file into the second byte for byte.
#include "FuzzSupport.h"
#include "textdiff/Diff.h"
#include "textdiff/UnifiedDiff.h"

#include <algorithm>
#include <vector>

namespace {

void checkScript(const TDiff &diff, const std::vector<quint32> &a, const std::vector<quint32> &b)
{
    std::vector<quint32> from1, from2;
    TDiffStats counted;
    qint32 next1 = 0, next2 = 0;
    for (const TCompareRec &r : diff.CompareList()) {
        switch (r.Kind) {
        case ckNone:
            ++counted.matches;
            FUZZ_CHECK(r.oldIndex1 == next1 && r.oldIndex2 == next2);
            FUZZ_CHECK(r.int1 == r.int2);
            from1.push_back(r.int1);
            from2.push_back(r.int2);
            ++next1;
            ++next2;
            break;
        case ckDelete:
            ++counted.deletes;
            FUZZ_CHECK(r.oldIndex1 == next1++);
            from1.push_back(r.int1);
            break;
        case ckAdd:
            ++counted.adds;
            FUZZ_CHECK(r.oldIndex2 == next2++);
            from2.push_back(r.int2);
            break;
        case ckModify:
            ++counted.modifies;
            FUZZ_CHECK(r.oldIndex1 == next1++ && r.oldIndex2 == next2++);
            from1.push_back(r.int1);
            from2.push_back(r.int2);
            break;
        }
    }
    FUZZ_CHECK(from1 == a);
    FUZZ_CHECK(from2 == b);
    FUZZ_CHECK(counted == diff.DiffStats());
}

// Length of a longest common subsequence, the plain quadratic way.
qint32 longestCommon(const std::vector<quint32> &a, const std::vector<quint32> &b)
{
    std::vector<qint32> row(b.size() + 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        qint32 diag = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            const qint32 up = row[j + 1];
            row[j + 1] = a[i] == b[j] ? diag + 1 : std::max(row[j], up);
            diag = up;
        }
    }
    return row[b.size()];
}

// Applies a unified diff the way patch does.
QByteArray applyPatch(const PatchLines &a, const QByteArray &patch)
{
    const PatchLines p = splitPatchLines(patch);
    QByteArray out;
    qsizetype at1 = 0;   // next line of a not yet copied
    qsizetype i = 0;
    if (p.count() == 0)
        return a.bytes;
    FUZZ_CHECK(p.count() >= 3 && p.line(0).startsWith("--- ") && p.line(1).startsWith("+++ "));
    for (i = 2; i < p.count();) {
        const QByteArrayView head = p.line(i++);
        FUZZ_CHECK(head.startsWith("@@ -"));
        const QByteArray h = head.toByteArray();
        const qsizetype comma = h.indexOf(','), space = h.indexOf(' ', 4);
        const qsizetype numEnd = comma > 0 && comma < space ? comma : space;
        bool ok = false;
        qsizetype start1 = h.mid(4, numEnd - 4).toLongLong(&ok);
        FUZZ_CHECK(ok);
        const qsizetype count1 = numEnd == comma ? h.mid(comma + 1, space - comma - 1).toLongLong() : 1;
        if (count1 > 0)
            --start1;
        FUZZ_CHECK(start1 >= at1);
        for (; at1 < start1; ++at1)
            out += a.line(at1);
        while (i < p.count() && !p.line(i).startsWith("@@ ")) {
            const QByteArrayView l = p.line(i++);
            QByteArray body = l.sliced(1).toByteArray();
            if (i < p.count() && p.line(i).startsWith("\\ ")) {
                ++i;
                FUZZ_CHECK(body.endsWith('\n'));
                body.chop(1);
            }
            if (l.front() == '+') {
                out += body;
            } else {
                FUZZ_CHECK(l.front() == ' ' || l.front() == '-');
                FUZZ_CHECK(at1 < a.count() && a.line(at1) == body);
                if (l.front() == ' ')
                    out += body;
                ++at1;
            }
        }
    }
    for (; at1 < a.count(); ++at1)
        out += a.line(at1);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 8192)
        return 0;
    FuzzInput in(data, size);
    const int context = in.pick(5);
    const bool verify = in.flag();
    // Two texts, cut at the first \x01; a short hash makes equal lines and collisions likely.
    const PatchLines a = splitPatchLines(in.bytes('\x01'));
    const PatchLines b = splitPatchLines(in.rest());
    std::vector<quint32> ha = patchLineHashes(a), hb = patchLineHashes(b);
    if (!verify) {
        for (quint32 &h : ha)
            h &= 7;
        for (quint32 &h : hb)
            h &= 7;
    }

    TDiff nd, np;
    FUZZ_CHECK(nd.Execute(ha, hb, algND));
    FUZZ_CHECK(np.Execute(ha, hb, algNP));
    checkScript(nd, ha, hb);
    checkScript(np, ha, hb);
    // O(ND) finds a shortest script; the bidirectional O(NP) search may settle
    // for a longer one, never a shorter one.
    FUZZ_CHECK(nd.DiffStats().matches >= np.DiffStats().matches);
    if (ha.size() * hb.size() <= 100000)
        FUZZ_CHECK(nd.DiffStats().matches == longestCommon(ha, hb));

    // A pair of lines whose short hashes collide shows as a change in the patch.
    const std::vector<LinePair> matches = matchedLines(np.CompareList(), a, b, true);
    const QByteArray patch = unifiedDiff(a, b, matches, context, "a", "b");
    FUZZ_CHECK(patch.isEmpty() == (a.bytes == b.bytes));
    FUZZ_CHECK(applyPatch(a, patch) == b.bytes);
    return 0;
}
