#include "textdiff/DiffEngine.h"

void TDiffEngine::ClearResult()
{
    FCompareList.clear();
    FLastCompareRec = TCompareRec{ckNone, -1, -1, 0, 0};
    FDiffStats = TDiffStats{};
    FRunStart = 0;
}

void TDiffEngine::AppendLast()
{
    if (FCompareList.empty() || FCompareList.back().Kind != FLastCompareRec.Kind)
        FRunStart = FCompareList.size();
    FCompareList.push_back(FLastCompareRec);
}

void TDiffEngine::EmitMatch()
{
    TCompareRec &last = FLastCompareRec;
    last.Kind = ckNone;
    ++last.oldIndex1;
    ++last.oldIndex2;
    if (last.oldIndex1 >= 0 && size_t(last.oldIndex1) < FList1.size())
        last.int1 = FList1[size_t(last.oldIndex1)];
    if (last.oldIndex2 >= 0 && size_t(last.oldIndex2) < FList2.size())
        last.int2 = FList2[size_t(last.oldIndex2)];
    AppendLast();
    ++FDiffStats.matches;
}

void TDiffEngine::EmitMatchesThrough(qint32 last1)
{
    while (FLastCompareRec.oldIndex1 < last1)
        EmitMatch();
}

void TDiffEngine::AppendChange(qint32 offset1, qint32 range, TChangeKind kind)
{
    TCompareRec &last = FLastCompareRec;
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
