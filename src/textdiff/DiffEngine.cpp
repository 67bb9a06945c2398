/*
 * Builds the compare list, one TCompareRec per row, from the change calls the diff engines make,
 * and hands finished rows to a sink in blocks. AppendChange first emits the matches up to a
 * change, then appends adds or deletes. An add that follows deletes, or a delete that follows
 * adds, turns the oldest unpaired row of that run into a modify. FLastCompareRec carries the last
 * emitted indexes and kind; FRunStart marks the first row of the current run that may still
 * change. Two per-run caches exist: a bitmap of which items of sequence 1 occur in sequence 2, and
 * snakeless splits keyed by a pair of lengths.
 */
#include "textdiff/DiffEngine.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
// Rows gathered before they are handed on in one block.
constexpr size_t kRowBlock = 4096;
} // namespace

void TDiffEngine::ClearResult()
{
    FCompareList.clear();
    // Indexes of -1 make the first EmitMatch land on item 0 of both lists.
    FLastCompareRec = TCompareRec{ckNone, -1, -1, 0, 0};
    FDiffStats = TDiffStats{};
    FRunStart = 0;
    FDelivered = 0;
}

void TDiffEngine::ReleaseRunMarks()
{
    // Swapping with an empty vector frees the bitmap's memory, which clear() would keep.
    std::vector<quint64>().swap(FInList2);
    FInList2Built = false;
    FSnakelessSplits.clear();
}

namespace {
quint64 lengthsKey(qint32 len1, qint32 len2)
{
    // len1 fills the high 32 bits and len2 the low ones, so each pair of lengths gets its own key:
    // 2 and 3 give 0x0000000200000003.
    return quint64(quint32(len1)) << 32 | quint32(len2);
}
} // namespace

const TDiffEngine::TSnakelessSplit *TDiffEngine::FindSnakelessSplit(qint32 len1, qint32 len2) const
{
    const auto it = FSnakelessSplits.find(lengthsKey(len1, len2));
    return it == FSnakelessSplits.end() ? nullptr : &it->second;
}

void TDiffEngine::KeepSnakelessSplit(qint32 len1, qint32 len2, TSnakelessSplit split)
{
    // emplace keeps the first split stored for a pair of lengths; a later one is not stored.
    FSnakelessSplits.emplace(lengthsKey(len1, len2), split);
}

void TDiffEngine::DeliverRows(bool all)
{
    // Folding changes only rows from FRunStart on, and never after a match.
    const size_t final = all || FLastCompareRec.Kind == ckNone ? FCompareList.size()
                                                               : std::min(FRunStart, FCompareList.size());
    if (final > FDelivered) {
        if (FMatchEqualModifies) {
            for (size_t i = FDelivered; i < final; ++i) {
                TCompareRec &rec = FCompareList[i];
                // A modify whose two items are equal is counted as a match, and the stats move
                // over with it.
                if (rec.Kind == ckModify && rec.int1 == rec.int2) {
                    rec.Kind = ckNone;
                    --FDiffStats.modifies;
                    ++FDiffStats.matches;
                }
            }
        }
        // The span points into FCompareList and is valid only during the call, since the list is
        // trimmed and grows afterwards.
        FRowSink(std::span<const TCompareRec>(FCompareList.data() + FDelivered, final - FDelivered));
        FDelivered = final;
    }
    // Drop the rows handed on once they are at least half the list, so that
    // moving the rest costs no more than the rows did.
    if (FDelivered > 0 && (all || FDelivered * 2 >= FCompareList.size())) {
        FCompareList.erase(FCompareList.begin(), FCompareList.begin() + qsizetype(FDelivered));
        // FRunStart shifts with the dropped rows: 4096 delivered and FRunStart 5000 leave 904.
        FRunStart = FRunStart > FDelivered ? FRunStart - FDelivered : 0;
        FDelivered = 0;
    }
}

// A check pays only once the work done so far reaches its cost. Before the bitmap exists, that
// cost is building it, |list1| + |list2|; afterwards it is the range, len1 + len2. Lists of 1000
// and 2000 items therefore need workSoFar ≥ 3000 for the first ask.
bool TDiffEngine::WorthAskingNoCommon(qint64 workSoFar, qint32 len1, qint32 len2) const
{
    if (!FSkipSnakeless)
        return false;
    const qint64 cost = FInList2Built ? qint64(len1) + len2 : qint64(FList1.size()) + qint64(FList2.size());
    return workSoFar >= cost;
}

// True when no item of list1[start1, start1 + len1) occurs anywhere in list2; the bitmap is built
// on the first call of a run.
bool TDiffEngine::NoItemInList2(qint32 start1, qint32 len1)
{
    if (!FInList2Built) {
        FInList2Built = true;
        // An open-addressing set of sequence 2's items; 0 is the empty slot,
        // so the item 0 is noted aside.
        const size_t n2 = FList2.size();
        // The slot count is a power of two above 1.5 × n2, at least 16, so the table never fills
        // and probing ends. For n2 = 100: bit_width(150) = 8, giving 256 slots.
        const int bits = std::max(4, int(std::bit_width(n2 + n2 / 2)));
        std::vector<quint32> table(size_t(1) << bits, 0);
        const size_t mask = table.size() - 1;
        // The top `bits` bits of the 64-bit product pick the slot.
        const auto slot = [bits](quint32 v) { return size_t((quint64(v) * 0x9E3779B97F4A7C15ull) >> (64 - bits)); };
        bool hasZero = false;
        for (const quint32 v : FList2) {
            if (v == 0) {
                hasZero = true;
                continue;
            }
            size_t i = slot(v);
            // Linear probing stops at an empty slot or at the same value, so duplicates are stored
            // once.
            while (table[i] != 0 && table[i] != v)
                i = (i + 1) & mask;
            table[i] = v;
        }
        const size_t n1 = FList1.size();
        // One bit per list1 item, 64 items per word.
        FInList2.assign((n1 + 63) / 64, 0);
        for (size_t k = 0; k < n1; ++k) {
            const quint32 v = FList1[k];
            bool found = v == 0 ? hasZero : false;
            if (v != 0) {
                size_t i = slot(v);
                while (table[i] != 0 && table[i] != v)
                    i = (i + 1) & mask;
                found = table[i] == v;
            }
            if (found)
                FInList2[k / 64] |= quint64(1) << (k % 64);
        }
    }
    // Whole words where the range covers them.
    size_t k = size_t(start1);
    const size_t end = size_t(start1) + size_t(len1);
    // Bit by bit up to a 64 boundary. For start1 = 60 and len1 = 140: bits 60–63, whole words
    // 64–127 and 128–191, then bits 192–199.
    while (k < end && k % 64 != 0) {
        if (FInList2[k / 64] >> (k % 64) & 1)
            return false;
        ++k;
    }
    for (; k + 64 <= end; k += 64)
        if (FInList2[k / 64] != 0)
            return false;
    for (; k < end; ++k)
        if (FInList2[k / 64] >> (k % 64) & 1)
            return false;
    return true;
}

void TDiffEngine::AppendLast()
{
    // A row of a different kind from the last stored row opens a new run at this row.
    if (FCompareList.empty() || FCompareList.back().Kind != FLastCompareRec.Kind)
        FRunStart = FCompareList.size();
    FCompareList.push_back(FLastCompareRec);
    // With a sink set, rows are handed on each time kRowBlock of them are waiting.
    if (FRowSink && FCompareList.size() - FDelivered >= kRowBlock)
        DeliverRows(false);
}

void TDiffEngine::EmitMatch()
{
    TCompareRec &last = FLastCompareRec;
    last.Kind = ckNone;
    ++last.oldIndex1;
    ++last.oldIndex2;
    // An index outside its list leaves the previous item value in place.
    if (last.oldIndex1 >= 0 && size_t(last.oldIndex1) < FList1.size())
        last.int1 = FList1[size_t(last.oldIndex1)];
    if (last.oldIndex2 >= 0 && size_t(last.oldIndex2) < FList2.size())
        last.int2 = FList2[size_t(last.oldIndex2)];
    AppendLast();
    ++FDiffStats.matches;
}

void TDiffEngine::EmitMatchesThrough(qint32 last1)
{
    // Emits matches until oldIndex1 reaches last1.
    while (FLastCompareRec.oldIndex1 < last1)
        EmitMatch();
}

void TDiffEngine::AppendChange(qint32 offset1, qint32 range, TChangeKind kind)
{
    TCompareRec &last = FLastCompareRec;
    // Matches up to offset1 - 1, so the change begins at item offset1 of list1.
    EmitMatchesThrough(offset1 - 1);
    switch (kind) {
    case ckNone:
        for (qint32 i = 0; i < range; ++i)
            EmitMatch();
        break;
    case ckAdd:
        for (qint32 i = 0; i < range; ++i) {
            ++last.oldIndex2;
            if (last.oldIndex2 < 0 || size_t(last.oldIndex2) >= FList2.size())
                throw EDiffError("oops!");
            const quint32 item = FList2[size_t(last.oldIndex2)];
            if (last.Kind == ckDelete) {
                // Pair the add with the oldest unpaired delete of the run.
                const size_t j = FRunStart++;
                if (j >= FCompareList.size())
                    throw EDiffError("oops!");
                TCompareRec &rec = FCompareList[j];
                rec.Kind = ckModify;
                rec.oldIndex2 = last.oldIndex2;
                rec.int2 = item;
                --FDiffStats.deletes;
                ++FDiffStats.modifies;
                if (j + 1 == FCompareList.size())
                    last.Kind = ckModify;
            } else {
                last.Kind = ckAdd;
                // An add row has no list1 item.
                last.int1 = 0;
                last.int2 = item;
                AppendLast();
                ++FDiffStats.adds;
            }
        }
        break;
    case ckDelete:
        for (qint32 i = 0; i < range; ++i) {
            ++last.oldIndex1;
            if (last.oldIndex1 < 0 || size_t(last.oldIndex1) >= FList1.size())
                throw EDiffError("oops!");
            const quint32 item = FList1[size_t(last.oldIndex1)];
            if (last.Kind == ckAdd) {
                // Mirrors the add case: the delete pairs with the oldest unpaired add of the run.
                const size_t j = FRunStart++;
                if (j >= FCompareList.size())
                    throw EDiffError("oops!");
                TCompareRec &rec = FCompareList[j];
                rec.Kind = ckModify;
                rec.oldIndex1 = last.oldIndex1;
                rec.int1 = item;
                --FDiffStats.adds;
                ++FDiffStats.modifies;
                if (j + 1 == FCompareList.size())
                    last.Kind = ckModify;
            } else {
                last.Kind = ckDelete;
                // A delete row has no list2 item.
                last.int2 = 0;
                last.int1 = item;
                AppendLast();
                ++FDiffStats.deletes;
            }
        }
        break;
    case ckModify:
        break;   // never reported as a change of its own
    }
}
