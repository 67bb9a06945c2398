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
    Clear();
    if (alist1.size() + alist2.size() > kMaxTotalItems)
        throw EDiffError("The sequences are too long to compare.");
    FList1 = alist1;
    FList2 = alist2;
    const qint32 n1 = qint32(alist1.size());
    const qint32 n2 = qint32(alist2.size());
    FCompareList.reserve(size_t(n1) + size_t(n2));

    {
        struct BufferRelease {
            TNPDiff *d;
            ~BufferRelease()
            {
                d->DiagF = d->DiagB = nullptr;
                std::vector<TDiags>().swap(d->DiagBufferF);
                std::vector<TDiags>().swap(d->DiagBufferB);
                std::vector<TRange>().swap(d->FDiffList);
            }
        } release{this};
        DiagBufferF.assign(size_t(n1) + size_t(n2) + 3, 0);
        DiagBufferB.assign(size_t(n1) + size_t(n2) + 3, 0);
        DiagF = DiagBufferF.data() + n1 + 1;
        DiagB = DiagBufferB.data() + n1 + 1;
        FDiffList.clear();
        FDiffList.push_back({0, 0, n1, n2});
        while (!FDiffList.empty() && !FCancelled) {
            const TRange r = FDiffList.back();
            FDiffList.pop_back();
            DiffRange(r.start1, r.start2, r.len1, r.len2);
        }
    }
    if (FCancelled) {
        Clear();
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
    return true;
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

    const quint32 *a = whole1 + start1;
    const quint32 *b = whole2 + start2;
    // Diagonal k = y - x. DiagF[k]: y of the last item the forward path on k
    // has consumed; DiagB[k]: y of the first item, from the end, the backward
    // path on k has not consumed.
    const qint32 delta = len2 - len1;
    std::fill(DiagF - (len1 + 1), DiagF + len2 + 2, kMinusInf);
    std::fill(DiagB - (len1 + 1), DiagB + len2 + 2, kPlusInf);
    DiagF[1] = -1;
    DiagB[delta + 1] = len2;

    // Each move pushes the part after the overlap first, so that the part
    // nearer the start is popped, and emitted, first.
    auto split = [&](qint32 x, qint32 y) {
        FDiffList.push_back({start1 + x + 1, start2 + y + 1, len1 - x - 1, len2 - y - 1});
        FDiffList.push_back({start1, start2, x + 1, y + 1});
    };
    auto forward = [&](qint32 k) -> bool {
        qint32 y = std::max(DiagF[k - 1] + 1, DiagF[k + 1]);
        qint32 x = y - k;
        while (x < len1 - 1 && y < len2 - 1 && a[x + 1] == b[y + 1]) {
            ++x;
            ++y;
        }
        DiagF[k] = y;
        if (y >= DiagB[k]) {
            split(x, y);
            return true;
        }
        return false;
    };
    auto backward = [&](qint32 k) -> bool {
        qint32 y = std::min(DiagB[k - 1], DiagB[k + 1] - 1);
        qint32 x = y - k;
        while (x >= 0 && y >= 0 && a[x] == b[y]) {
            --x;
            --y;
        }
        DiagB[k] = y;
        if (DiagF[k] >= y) {
            split(x, y);
            return true;
        }
        return false;
    };

    for (qint32 p = 0;; ++p) {
        if ((p & kYieldMask) == kYieldMask) {
            CallProgressHook();
            if (FCancelled)
                return;
        }
        if (delta >= 0) {
            for (qint32 k = -p; k <= delta - 1; ++k)
                if (forward(k))
                    return;
            for (qint32 k = delta + p; k >= delta + 1; --k)
                if (forward(k))
                    return;
            for (qint32 k = delta + p; k >= 1; --k)
                if (backward(k))
                    return;
            for (qint32 k = -p; k <= -1; ++k)
                if (backward(k))
                    return;
        } else {
            for (qint32 k = p; k >= delta + 1; --k)
                if (forward(k))
                    return;
            for (qint32 k = delta - p; k <= delta - 1; ++k)
                if (forward(k))
                    return;
            for (qint32 k = delta - p; k <= -1; ++k)
                if (backward(k))
                    return;
            for (qint32 k = p; k >= 1; --k)
                if (backward(k))
                    return;
        }
        if (forward(delta))
            return;
        if (backward(0))
            return;
    }
}
