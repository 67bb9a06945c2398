#include "textdiff/Diff_NP.h"

#include <algorithm>
#include <limits>

namespace {
constexpr qint32 kMinusInf = -2147483647;
constexpr qint32 kPlusInf = 2147483647;
constexpr qint32 kYieldMask = 1023;
// Diagonal numbers and buffer sizes stay inside signed 32-bit arithmetic.
constexpr size_t kMaxTotalItems = size_t(std::numeric_limits<qint32>::max()) - 8;
} // namespace

bool TNPDiff::Execute(TDiffList alist1, TDiffList alist2)
{
    if (FExecuting)
        return false;
    TExecutingGuard running(FExecuting);
    FCancelled = false;
    return RunGuarded([&] {
        if (alist1.size() + alist2.size() > kMaxTotalItems)
            throw EDiffError("The sequences are too long to compare.");
        FList1 = alist1;
        FList2 = alist2;
        const qint32 n1 = qint32(alist1.size());
        const qint32 n2 = qint32(alist2.size());
        if (!HasRowSink())
            FCompareList.reserve(size_t(n1) + size_t(n2));
        FMatchEqualModifies = true;

        {
            struct BufferRelease {
                TNPDiff *d;
                ~BufferRelease()
                {
                    d->DiagF = d->DiagB = nullptr;
                    d->DiagBufferF.reset();
                    d->DiagBufferB.reset();
                    std::vector<TRange>().swap(d->FDiffList);
                }
            } release{this};
            DiagBufferF.reset(new TDiags[size_t(n1) + size_t(n2) + 3]);
            DiagBufferB.reset(new TDiags[size_t(n1) + size_t(n2) + 3]);
            DiagF = DiagBufferF.get() + n1 + 1;
            DiagB = DiagBufferB.get() + n1 + 1;
            FDiffList.push_back({0, 0, n1, n2});
            // Once cancelled, the ranges still pending are dropped unsearched.
            while (!FDiffList.empty() && !FCancelled) {
                const TRange r = FDiffList.back();
                FDiffList.pop_back();
                DiffRange(r.start1, r.start2, r.len1, r.len2);
            }
        }
        if (FCancelled) {
            ClearResult();
            return false;
        }

        // A delete and an add of equal values folded into one row are a match.
        for (TCompareRec &rec : FCompareList) {
            if (rec.Kind == ckModify && rec.int1 == rec.int2) {
                rec.Kind = ckNone;
                --FDiffStats.modifies;
                ++FDiffStats.matches;
            }
        }
        const qint32 r = FLastCompareRec.oldIndex1;
        AppendChange(r, n1 - r - 1, ckNone);
        if (HasRowSink())
            DeliverRows(true);
        return true;
    });
}

void TNPDiff::DiffRange(qint32 start1, qint32 start2, qint32 len1, qint32 len2)
{
    const qint32 n1 = qint32(FList1.size());
    const qint32 n2 = qint32(FList2.size());
    if (start1 + len1 > n1)
        len1 = n1 - start1;
    if (start2 + len2 > n2)
        len2 = n2 - start2;
    if (len1 < 0 || len2 < 0)
        throw EDiffError("oops!");

    const quint32 *whole1 = FList1.data();
    const quint32 *whole2 = FList2.data();
    while (len1 > 0 && len2 > 0 && whole1[start1] == whole2[start2]) {
        ++start1;
        ++start2;
        --len1;
        --len2;
    }
    while (len1 > 0 && len2 > 0 && whole1[start1 + len1 - 1] == whole2[start2 + len2 - 1]) {
        --len1;
        --len2;
    }

    if (len1 == 0) {
        AppendChange(start1, len2, ckAdd);
        return;
    }
    if (len2 == 0) {
        AppendChange(start1, len1, ckDelete);
        return;
    }
    if (len1 == 1 && len2 == 1) {
        AppendChange(start1, 1, ckDelete);
        AppendChange(start1, 1, ckAdd);
        return;
    }

    bool snakeless = KnownSnakeless(start1, len1);
    if (snakeless) {
        if (const TSnakelessSplit *known = FindSnakelessSplit(len1, len2)) {
            const TSnakelessSplit split = *known;
            // The window's turns of the steps the search would take.
            for (qint32 t = kYieldMask; t <= split.step; t += kYieldMask + 1) {
                CallProgressHook();
                if (FCancelled)
                    return;
            }
            FDiffList.push_back({start1 + split.len1, start2 + split.len2, len1 - split.len1, len2 - split.len2});
            FDiffList.push_back({start1, start2, split.len1, split.len2});
            return;
        }
    }

    const quint32 *a = whole1 + start1;
    const quint32 *b = whole2 + start2;
    // Diagonal k = y - x. DiagF[k]: y of the last item the forward path on k
    // has consumed; DiagB[k]: y of the first item, from the end, the backward
    // path on k has not consumed.
    const qint32 delta = len2 - len1;
    PDiags const diagF = DiagF;
    PDiags const diagB = DiagB;
    // Diagonals outside lo..hi have never been read since the start of this
    // range; they count as unvisited (minus or plus infinity). The band grows
    // by one on each side per step, so only its new edges need resetting,
    // never the whole range.
    const qint32 resetLow = -(len1 + 1), resetHigh = len2 + 1;
    qint32 lo = std::max(std::min(0, delta) - 1, resetLow);
    qint32 hi = std::min(std::max(0, delta) + 1, resetHigh);
    for (qint32 k = lo; k <= hi; ++k) {
        diagF[k] = kMinusInf;
        diagB[k] = kPlusInf;
    }
    diagF[1] = -1;
    diagB[delta + 1] = len2;

    qint32 splitX = 0, splitY = 0;
    // A snake from the start value y on diagonal k. Records where an overlap
    // was found; the caller then pushes the part after it first, so that the
    // part nearer the start is popped, and emitted, first.
    auto forwardFrom = [&](qint32 k, qint32 &y) __attribute__((always_inline)) -> bool {
        qint32 x = y - k;
        while (x < len1 - 1 && y < len2 - 1 && a[x + 1] == b[y + 1]) {
            ++x;
            ++y;
        }
        diagF[k] = y;
        if (y >= diagB[k]) {
            splitX = x;
            splitY = y;
            return true;
        }
        return false;
    };
    auto backwardFrom = [&](qint32 k, qint32 &y) __attribute__((always_inline)) -> bool {
        qint32 x = y - k;
        while (x >= 0 && y >= 0 && a[x] == b[y]) {
            --x;
            --y;
        }
        diagB[k] = y;
        if (diagF[k] >= y) {
            splitX = x;
            splitY = y;
            return true;
        }
        return false;
    };
    // Runs of neighbouring diagonals: the neighbour visited just before is
    // carried in a register rather than read back from the buffer.
    auto forwardUp = [&](qint32 from, qint32 to) -> bool {
        if (from > to)
            return false;
        qint32 prev = diagF[from - 1];
        for (qint32 k = from; k <= to; ++k) {
            qint32 y = std::max(prev + 1, diagF[k + 1]);
            if (forwardFrom(k, y))
                return true;
            prev = y;
        }
        return false;
    };
    auto forwardDown = [&](qint32 from, qint32 to) -> bool {
        if (from < to)
            return false;
        qint32 next = diagF[from + 1];
        for (qint32 k = from; k >= to; --k) {
            qint32 y = std::max(diagF[k - 1] + 1, next);
            if (forwardFrom(k, y))
                return true;
            next = y;
        }
        return false;
    };
    auto backwardUp = [&](qint32 from, qint32 to) -> bool {
        if (from > to)
            return false;
        qint32 prev = diagB[from - 1];
        for (qint32 k = from; k <= to; ++k) {
            qint32 y = std::min(prev, diagB[k + 1] - 1);
            if (backwardFrom(k, y))
                return true;
            prev = y;
        }
        return false;
    };
    auto backwardDown = [&](qint32 from, qint32 to) -> bool {
        if (from < to)
            return false;
        qint32 next = diagB[from + 1];
        for (qint32 k = from; k >= to; --k) {
            qint32 y = std::min(diagB[k - 1], next - 1);
            if (backwardFrom(k, y))
                return true;
            next = y;
        }
        return false;
    };
    // With no equal pair no snake ever moves, and the state after step p is
    // known: forward on k, y = k + p - 1 - max(k, delta) + max(delta, 0);
    // backward, y = len2 - 1 - p + max(k, 0) - max(delta, 0), on the diagonals
    // min(0, delta) - p .. max(0, delta) + p. No overlap can come before step
    // min(len1, len2) / 2; the search resumes there.
    const qint32 absDelta = delta < 0 ? -delta : delta;
    auto skipSnakeless = [&](qint32 p) -> qint32 {
        const qint32 resume = std::min(len1, len2) / 2;
        if (resume <= p)
            return p;
        const qint32 s = resume - 1;
        const qint32 low = std::min(0, delta) - s, high = std::max(0, delta) + s;
        lo = std::max(low - 1, resetLow);
        hi = std::min(high + 1, resetHigh);
        const qint32 dPlus = std::max(delta, 0);
        for (qint32 k = lo; k <= hi; ++k) {
            const bool reached = k >= low && k <= high;
            diagF[k] = reached ? k + s - 1 - std::max(k, delta) + dPlus : kMinusInf;
            diagB[k] = reached ? len2 - 1 - s + std::max(k, 0) - dPlus : kPlusInf;
        }
        return resume;
    };
    qint32 splitStep = 0;
    auto search = [&]() -> bool {
        bool asked = false;
        for (qint32 &p = splitStep;; ++p) {
            if (!asked && p > 0 && WorthAskingNoCommon(qint64(p) * (p + absDelta), len1, len2)) {
                asked = true;
                snakeless = snakeless || NoItemInList2(start1, len1);
                if (snakeless) {
                    const qint32 resume = skipSnakeless(p);
                    // The skipped steps still give the window its turns.
                    for (qint32 t = p; t < resume; ++t) {
                        if ((t & kYieldMask) == kYieldMask) {
                            CallProgressHook();
                            if (FCancelled)
                                return false;
                        }
                    }
                    p = resume;
                }
            }
            if ((p & kYieldMask) == kYieldMask) {
                CallProgressHook();
                if (FCancelled)
                    return false;
            }
            if (p > 0) {
                if (lo - 1 >= resetLow) {
                    --lo;
                    diagF[lo] = kMinusInf;
                    diagB[lo] = kPlusInf;
                }
                if (hi + 1 <= resetHigh) {
                    ++hi;
                    diagF[hi] = kMinusInf;
                    diagB[hi] = kPlusInf;
                }
            }
            if (delta >= 0) {
                if (forwardUp(-p, delta - 1) || forwardDown(delta + p, delta + 1)
                    || backwardDown(delta + p, 1) || backwardUp(-p, -1))
                    return true;
            } else {
                if (forwardDown(p, delta + 1) || forwardUp(delta - p, delta - 1)
                    || backwardUp(delta - p, -1) || backwardDown(p, 1))
                    return true;
            }
            if (forwardUp(delta, delta) || backwardUp(0, 0))
                return true;
        }
    };
    if (search()) {
        if (snakeless)
            KeepSnakelessSplit(len1, len2, {splitX + 1, splitY + 1, splitStep});
        FDiffList.push_back({start1 + splitX + 1, start2 + splitY + 1, len1 - splitX - 1,
                             len2 - splitY - 1});
        FDiffList.push_back({start1, start2, splitX + 1, splitY + 1});
    }
}
