#pragma once
// What both diff engines share: the result list, the emission of records
// (folding deletes and adds into modify rows), the totals and the run flags.
// QtCore only.
#include "textdiff/DiffTypes.h"

#include <span>
#include <unordered_map>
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

    // With a sink, rows are handed on in order as soon as no later change can
    // alter them, and the list keeps only the rows still open to folding: a
    // run's memory is then its search, not its result. The totals are kept as
    // usual; after the run the list is empty. Rows already handed on stay
    // handed on if the run is cancelled or fails.
    void SetRowSink(TDiffRowSink sink) { FRowSink = std::move(sink); }

    // A range with no item in common has a search whose every step is known
    // in advance; on by default, such a search resumes just before its paths
    // meet. Off runs every step (the rows are the same either way).
    void SetSkipSnakelessSteps(bool on) { FSkipSnakeless = on; }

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
    bool HasRowSink() const { return bool(FRowSink); }
    // Hands on the rows that are final (all of them with `all`).
    void DeliverRows(bool all);
    // True when no item of sequence 1 from start1 on for len1 items occurs
    // anywhere in sequence 2, so that the range shares no item with any part
    // of sequence 2. Builds the per-item marks on first use in a run.
    bool NoItemInList2(qint32 start1, qint32 len1);
    // Whether a search with the given work done so far should ask
    // NoItemInList2: only once the search has cost about what the question costs.
    bool WorthAskingNoCommon(qint64 workSoFar, qint32 len1, qint32 len2) const;
    // A range with no equal pair splits where its lengths alone decide, so a
    // split found once serves every such range of the same lengths: the first
    // part's lengths and the step the search split at.
    struct TSnakelessSplit {
        qint32 len1, len2, step;
    };
    // True when the marks are built and the range has no item of sequence 2.
    bool KnownSnakeless(qint32 start1, qint32 len1)
    {
        return FSkipSnakeless && FInList2Built && NoItemInList2(start1, len1);
    }
    const TSnakelessSplit *FindSnakelessSplit(qint32 len1, qint32 len2) const;
    void KeepSnakelessSplit(qint32 len1, qint32 len2, TSnakelessSplit split);

    std::vector<TCompareRec> FCompareList;
    bool FCancelled = false;
    bool FExecuting = false;
    TDiffList FList1;
    TDiffList FList2;
    TCompareRec FLastCompareRec{ckNone, -1, -1, 0, 0};
    TDiffStats FDiffStats;
    bool FSkipSnakeless = true;
    // Rows handed on turn a modify of two equal values into a match (the
    // O(NP) engine's post-pass, done row by row as rows leave).
    bool FMatchEqualModifies = false;

private:
    void EmitMatch();
    void AppendLast();
    void ReleaseRunMarks();

    // First record of the trailing run of records that share the last
    // record's kind: the record a fold turns into a modify. Kept up to date
    // so that folding never scans the list.
    size_t FRunStart = 0;
    TDiffProgressHook FProgressHook;
    TDiffRowSink FRowSink;
    size_t FDelivered = 0;   // rows at the front of the list already handed on
    // Bit i: item i of sequence 1 occurs in sequence 2 (built on demand).
    std::vector<quint64> FInList2;
    bool FInList2Built = false;
    std::unordered_map<quint64, TSnakelessSplit> FSnakelessSplits;
};

template <class Search>
bool TDiffEngine::RunGuarded(Search &&search)
{
    ClearResult();
    ReleaseRunMarks();
    try {
        const bool done = search();
        ReleaseRunMarks();
        return done;
    } catch (...) {
        ReleaseRunMarks();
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
