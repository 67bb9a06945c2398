/*
 * Forwards each TDiff call to one of two engines it owns, chosen by FDiffAlgorithm. The progress
 * hook, row sink and skip setting go to both engines, so switching algorithm needs no new set-up.
 * Execute refuses a nested run through FExecuting, held set by TExecutingGuard while the engine
 * runs.
 */
#include "textdiff/Diff.h"

TDiff::TDiff(QObject *owner)
    : QObject(owner), FDiff_ND(std::make_unique<TNDDiff>()), FDiff_NP(std::make_unique<TNPDiff>())
{
}

TDiff::~TDiff() = default;

const TDiffEngine &TDiff::engine() const
{
    // Any value other than algND selects the NP engine.
    if (FDiffAlgorithm == algND)
        return *FDiff_ND;
    return *FDiff_NP;
}

TDiffEngine &TDiff::engine()
{
    if (FDiffAlgorithm == algND)
        return *FDiff_ND;
    return *FDiff_NP;
}

bool TDiff::Execute(TDiffList alist1, TDiffList alist2, TDiffAlgorithm aDiffAlgorithm)
{
    if (FExecuting)
        return false;
    TExecutingGuard running(FExecuting);
    // Reset on each run, so Cancelled() reports only on the latest run.
    FCancelled = false;
    FDiffAlgorithm = aDiffAlgorithm;
    engine().Execute(alist1, alist2);
    return true;
}

void TDiff::Cancel()
{
    FCancelled = true;
    // Only the engine of the current algorithm is told to cancel.
    engine().Cancel();
}

void TDiff::SetProgressHook(const TDiffProgressHook &hook)
{
    FDiff_ND->SetProgressHook(hook);
    FDiff_NP->SetProgressHook(hook);
}

void TDiff::SetRowSink(const TDiffRowSink &sink)
{
    FDiff_ND->SetRowSink(sink);
    FDiff_NP->SetRowSink(sink);
}

void TDiff::SetSkipSnakelessSteps(bool on)
{
    FDiff_ND->SetSkipSnakelessSteps(on);
    FDiff_NP->SetSkipSnakelessSteps(on);
}
