#pragma once
// The comparison façade: owns one engine of each kind and dispatches by the
// chosen algorithm. QtCore only.
#include "textdiff/DiffTypes.h"
#include "textdiff/Diff_ND.h"
#include "textdiff/Diff_NP.h"

#include <QObject>
#include <memory>
#include <vector>

class TDiff : public QObject {
public:
    explicit TDiff(QObject *owner = nullptr);
    ~TDiff() override;

    // False at once when a run is already in progress on this object;
    // otherwise runs the chosen engine and returns true (a cancelled run
    // leaves an empty result). Engine failures propagate as EDiffError.
    bool Execute(TDiffList alist1, TDiffList alist2, TDiffAlgorithm aDiffAlgorithm);
    bool Execute(const std::vector<quint32> &alist1, const std::vector<quint32> &alist2,
                 TDiffAlgorithm aDiffAlgorithm)
    {
        return Execute(TDiffList(alist1), TDiffList(alist2), aDiffAlgorithm);
    }

    int Count() const { return engine().Count(); }
    TCompareRec Compares(int index) const { return engine().Compares(index); }
    const std::vector<TCompareRec> &CompareList() const { return engine().CompareList(); }
    TDiffStats DiffStats() const { return engine().DiffStats(); }
    void Clear() { engine().Clear(); }
    void Cancel();
    bool Cancelled() const { return FCancelled; }
    bool Executing() const { return FExecuting; }

    TDiffAlgorithm DiffAlgorithm() const { return FDiffAlgorithm; }
    // Ignored during a run: the running engine stays the selected one.
    void SetDiffAlgorithm(TDiffAlgorithm algorithm)
    {
        if (!FExecuting)
            FDiffAlgorithm = algorithm;
    }

    // Handed to both engines: called at their fixed intervals during a search
    // (for example to let the window process pending input).
    void SetProgressHook(const TDiffProgressHook &hook);
    // Handed to both engines (see TDiffEngine).
    void SetRowSink(const TDiffRowSink &sink);
    void SetSkipSnakelessSteps(bool on);

private:
    const TDiffEngine &engine() const;
    TDiffEngine &engine();

    TDiffAlgorithm FDiffAlgorithm = algNP;
    std::unique_ptr<TNDDiff> FDiff_ND;
    std::unique_ptr<TNPDiff> FDiff_NP;
    bool FCancelled = false;
    bool FExecuting = false;
};
