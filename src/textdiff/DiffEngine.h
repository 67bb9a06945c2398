#pragma once
// What both diff engines share: the result list, the emission of records
// (folding deletes and adds into modify rows), the totals and the run flags.
// QtCore only.
#include "textdiff/DiffTypes.h"

#include <vector>

class TDiffEngine {
public:
    TDiffEngine() = default;
    virtual ~TDiffEngine() = default;
    TDiffEngine(const TDiffEngine &) = delete;
    TDiffEngine &operator=(const TDiffEngine &) = delete;

    // Computes the edit script of two sequences. False, changing nothing, when
    // a run is already in progress on this object; false with an empty result
    // when the run was cancelled. Throws EDiffError on input the engine cannot
    // serve or on a broken internal invariant.
    virtual bool Execute(TDiffList alist1, TDiffList alist2) = 0;

    int Count() const { return int(FCompareList.size()); }
    TCompareRec Compares(int index) const { return FCompareList.at(size_t(index)); }
    const std::vector<TCompareRec> &CompareList() const { return FCompareList; }
    TDiffStats DiffStats() const { return FDiffStats; }
    bool Cancelled() const { return FCancelled; }
    bool Executing() const { return FExecuting; }

    // A running search notices this at its next check.
    void Cancel() { FCancelled = true; }
    // Frees the result. Ignored during a run (from the progress hook), which
    // must not lose the records it is building on.
    void Clear()
    {
        if (!FExecuting)
            ClearResult();
    }

    // Called at the engine's fixed intervals during a search.
    void SetProgressHook(TDiffProgressHook hook) { FProgressHook = std::move(hook); }

protected:
    void ClearResult();
    // Runs `search` as one run of Execute: the result starts empty and is
    // emptied again when the search fails.
    template <class Search>
    bool RunGuarded(Search &&search);

    // Reports `range` changes of `kind` starting at offset1 in sequence 1,
    // first emitting the matches that lie before offset1.
    void AppendChange(qint32 offset1, qint32 range, TChangeKind kind);
    // Emits matches until item last1 of sequence 1 has been reached.
    void EmitMatchesThrough(qint32 last1);
    void CallProgressHook()
    {
        if (FProgressHook)
            FProgressHook();
    }

    std::vector<TCompareRec> FCompareList;
    bool FCancelled = false;
    bool FExecuting = false;
    TDiffList FList1;
    TDiffList FList2;
    TCompareRec FLastCompareRec{ckNone, -1, -1, 0, 0};
    TDiffStats FDiffStats;

private:
    void EmitMatch();
    void AppendLast();

    // First record of the trailing run of records that share the last
    // record's kind: the record a fold turns into a modify. Kept up to date
    // so that folding never scans the list.
    size_t FRunStart = 0;
    TDiffProgressHook FProgressHook;
};

template <class Search>
bool TDiffEngine::RunGuarded(Search &&search)
{
    ClearResult();
    try {
        return search();
    } catch (...) {
        ClearResult();
        throw;
    }
}

// Clears FExecuting when a run ends, whichever way it ends.
class TExecutingGuard {
public:
    explicit TExecutingGuard(bool &flag) : FFlag(flag) { FFlag = true; }
    ~TExecutingGuard() { FFlag = false; }
    TExecutingGuard(const TExecutingGuard &) = delete;
    TExecutingGuard &operator=(const TExecutingGuard &) = delete;

private:
    bool &FFlag;
};
