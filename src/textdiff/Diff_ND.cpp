#include "textdiff/Diff_ND.h"

#include <algorithm>

namespace {
constexpr qint32 kDiagCap = 16777215;
constexpr qint32 kMinusInf = -2147483647;
constexpr qint32 kPlusInf = 2147483647;
constexpr qint32 kYieldEvery = 200;
} // namespace

bool TNDDiff::Execute(TDiffList alist1, TDiffList alist2)
{
    if (FExecuting)
        return false;
    TExecutingGuard running(FExecuting);
    FCancelled = false;
    return RunGuarded([&] {
        if (alist1.size() > size_t(MaxItems) || alist2.size() > size_t(MaxItems))
            throw EDiffError("The difference algorithm compares at most 16777214 items per "
                             "sequence; use the sequence comparison algorithm for longer texts.");
        FList1 = alist1;
        FList2 = alist2;
        const qint32 n1 = qint32(alist1.size());
        const qint32 n2 = qint32(alist2.size());
        const quint32 *a = alist1.data();
        const quint32 *b = alist2.data();

        qint32 len1 = n1, len2 = n2;
        while (len1 >= 1 && len2 >= 1 && a[len1 - 1] == b[len2 - 1]) {
            --len1;
            --len2;
        }
        if (len1 > 0 || len2 > 0) {
            qint32 p = 0;
            while (p < len1 && p < len2 && a[p] == b[p])
                ++p;
            len1 -= p;
            len2 -= p;
            if (!HasRowSink())
                FCompareList.reserve(size_t(n1) + size_t(n2));
            const qint32 m = std::min(std::max(len1, len2), kDiagCap);
            struct BufferRelease {
                TNDDiff *d;
                ~BufferRelease()
                {
                    d->fDiag = d->bDiag = nullptr;
                    d->FDiagBuffer.reset();
                    d->bDiagBuffer.reset();
                }
            } release{this};
            FDiagBuffer.reset(new TDiags[size_t(2) * size_t(m) + 3]);
            bDiagBuffer.reset(new TDiags[size_t(2) * size_t(m) + 3]);
            fDiag = FDiagBuffer.get() + m + 1;
            bDiag = bDiagBuffer.get() + m + 1;
            RecursiveDiffInt(p, p, len1, len2);
        }
        if (FCancelled) {
            ClearResult();
            return false;
        }
        EmitMatchesThrough(n1 - 1);
        if (HasRowSink())
            DeliverRows(true);
        return true;
    });
}

void TNDDiff::RecursiveDiffInt(qint32 start1, qint32 start2, qint32 len1, qint32 len2)
{
    if (FCancelled)
        return;
    const quint32 *a = FList1.data() + start1;
    const quint32 *b = FList2.data() + start2;
    if (len1 == 0) {
        if (len2 <= 0)
            throw EDiffError("oops!");
        AppendChange(start1, len2, ckAdd);
        return;
    }
    if (len2 == 0) {
        AppendChange(start1, len1, ckDelete);
        return;
    }
    if (len1 == 1 && len2 == 1) {
        if (a[0] == b[0])
            throw EDiffError("oops!");
        AppendChange(start1, 1, ckDelete);
        AppendChange(start1, 1, ckAdd);
        return;
    }

    bool snakeless = KnownSnakeless(start1, len1);
    if (snakeless) {
        if (const TSnakelessSplit *known = FindSnakelessSplit(len1, len2)) {
            const TSnakelessSplit split = *known;
            // The window's turns of the steps the search would take.
            for (qint32 t = kYieldEvery; t <= split.step; t += kYieldEvery) {
                CallProgressHook();
                if (FCancelled)
                    return;
            }
            RecursiveDiffInt(start1, start2, split.len1, split.len2);
            RecursiveDiffInt(start1 + split.len1, start2 + split.len2, len1 - split.len1, len2 - split.len2);
            return;
        }
    }

    // Diagonal k = x - y. fDiag[k]: x of the last item the furthest forward
    // path on k has consumed; bDiag[k]: x of the first item, from the end, the
    // furthest backward path on k has not consumed.
    const qint32 m = std::min(std::max(len1, len2), kDiagCap);
    const qint32 delta = len1 - len2;
    const bool oddDelta = (delta & 1) != 0;
    // Step d reads no diagonal outside lo - d .. hi + d, so the diagonals
    // are reset band by band as the search widens (to the values a full
    // reset of -(m+1) .. m+1 would give), never all at once.
    const qint32 lo = std::min(0, delta) - 1, hi = std::max(0, delta) + 1;
    std::fill(fDiag + lo, fDiag + hi + 1, kMinusInf);
    std::fill(bDiag + lo, bDiag + hi + 1, kPlusInf);
    fDiag[0] = -1;
    bDiag[delta] = len1 - 1;

    bool asked = false;
    for (qint32 d = 1; d <= m; ++d) {
        if (!asked && WorthAskingNoCommon(qint64(d) * d, len1, len2)) {
            asked = true;
            snakeless = snakeless || NoItemInList2(start1, len1);
            if (snakeless) {
                const qint32 resume = SkipSnakelessSteps(len1, len2, d);
                // The skipped steps still give the window its turns.
                for (qint32 t = d; t < resume; ++t) {
                    if (t % kYieldEvery == 0) {
                        CallProgressHook();
                        if (FCancelled)
                            return;
                    }
                }
                d = resume;
            }
        }
        if (d % kYieldEvery == 0) {
            CallProgressHook();
            if (FCancelled)
                return;
        }
        if (lo - d >= -(m + 1)) {
            fDiag[lo - d] = kMinusInf;
            bDiag[lo - d] = kPlusInf;
        }
        if (hi + d <= m + 1) {
            fDiag[hi + d] = kMinusInf;
            bDiag[hi + d] = kPlusInf;
        }

        qint32 kHigh = std::min(d, len1);
        if ((d - kHigh) & 1)
            --kHigh;
        const qint32 kLowF = std::max(-d, -len2);
        for (qint32 k = kHigh; k >= kLowF; k -= 2) {
            qint32 x = std::max(fDiag[k + 1], fDiag[k - 1] + 1);
            qint32 y = x - k;
            while (x < len1 - 1 && y < len2 - 1 && a[x + 1] == b[y + 1]) {
                ++x;
                ++y;
            }
            fDiag[k] = x;
            if (oddDelta && x >= bDiag[k]) {
                if (x >= len1 || y >= len2)
                    throw EDiffError("oops!");
                // The first part ends before the whole run of equal items.
                qint32 xs = x, ys = y;
                while (xs >= 0 && ys >= 0 && a[xs] == b[ys]) {
                    --xs;
                    --ys;
                }
                if (snakeless)   // then (xs, ys) is (x, y)
                    KeepSnakelessSplit(len1, len2, {x + 1, y + 1, d});
                RecursiveDiffInt(start1, start2, xs + 1, ys + 1);
                RecursiveDiffInt(start1 + x + 1, start2 + y + 1, len1 - x - 1, len2 - y - 1);
                return;
            }
        }

        kHigh = delta + d;
        while (kHigh > len1)
            kHigh -= 2;
        const qint32 kLowB = std::max(-len2, delta - d);
        for (qint32 k = kHigh; k >= kLowB; k -= 2) {
            qint32 x = std::min(bDiag[k - 1], bDiag[k + 1] - 1);
            qint32 y = x - k;
            while (x >= 0 && y >= 0 && a[x] == b[y]) {
                --x;
                --y;
            }
            bDiag[k] = x;
            if (!oddDelta && fDiag[k] >= x) {
                if (x + 1 < 0 || y + 1 < 0)
                    throw EDiffError("oops!");
                if (snakeless)   // then the second part starts at (x + 1, y + 1)
                    KeepSnakelessSplit(len1, len2, {x + 1, y + 1, d});
                RecursiveDiffInt(start1, start2, x + 1, y + 1);
                // The second part starts after the whole run of equal items.
                qint32 xs = x + 1, ys = y + 1;
                while (xs < len1 && ys < len2 && a[xs] == b[ys]) {
                    ++xs;
                    ++ys;
                }
                RecursiveDiffInt(start1 + xs, start2 + ys, len1 - xs, len2 - ys);
                return;
            }
        }
    }
    throw EDiffError("oops - error in RecursiveDiffInt()");
}

qint32 TNDDiff::SkipSnakelessSteps(qint32 len1, qint32 len2, qint32 d)
{
    // With no equal pair no snake ever moves: after step t the forward path on
    // diagonal k has consumed (t + k) / 2 items of sequence 1 and the backward
    // one (t + delta - k) / 2 from its end, on the diagonals step t visits.
    // The paths cannot meet before step (len1 + len2) / 2.
    const qint32 resume = (len1 + len2) / 2;
    if (resume <= d)
        return d;
    const qint32 s = resume - 1;   // the last step skipped
    const qint32 m = std::min(std::max(len1, len2), kDiagCap);
    const qint32 delta = len1 - len2;
    const qint32 lo = std::min(0, delta) - 1, hi = std::max(0, delta) + 1;
    const qint32 first = std::max(lo - s, -(m + 1)), last = std::min(hi + s, m + 1);
    for (qint32 k = first; k <= last; ++k) {
        // The latest step of k's parity, and whether its pass reached k.
        qint32 t = ((s - k) & 1) ? s - 1 : s;
        fDiag[k] = t >= 0 && k >= std::max(-t, -len2) && k <= std::min(t, len1) ? (t + k) / 2 - 1
                                                                                 : kMinusInf;
        t = ((s - k + delta) & 1) ? s - 1 : s;
        bDiag[k] = t >= 0 && k >= std::max(-len2, delta - t) && k <= std::min(len1, delta + t)
            ? len1 - 1 - (t + delta - k) / 2
            : kPlusInf;
    }
    return resume;
}
