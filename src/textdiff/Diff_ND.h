#pragma once
// Myers' O(ND) difference algorithm in its linear-space form: each range is
// split at a middle snake found by searching from both ends at once. Always
// yields a shortest edit script. QtCore only.
#include "textdiff/DiffEngine.h"

#include <memory>

class TNDDiff : public TDiffEngine {
public:
    // Largest sequence the diagonal buffers can serve.
    static constexpr qint32 MaxItems = 16777214;

    bool Execute(TDiffList alist1, TDiffList alist2) override;

private:
    void RecursiveDiffInt(qint32 start1, qint32 start2, qint32 len1, qint32 len2);
    // For a range with no equal pair, searched up to step d: sets both
    // diagonal buffers to what the steps up to the one before the returned
    // step would leave, and returns that step (d when nothing can be skipped).
    qint32 SkipSnakelessSteps(qint32 len1, qint32 len2, qint32 d);

    // Left uninitialised: each range resets only the diagonals it reaches.
    std::unique_ptr<TDiags[]> FDiagBuffer;   // forward diagonals
    std::unique_ptr<TDiags[]> bDiagBuffer;   // backward diagonals
    PDiags fDiag = nullptr;            // FDiagBuffer indexed by diagonal x - y
    PDiags bDiag = nullptr;
};
