#pragma once
// A bidirectional form of the Wu-Manber-Myers O(NP) sequence comparison: each
// range is searched from both ends and split at the first overlap met; the
// pending ranges live on an explicit stack instead of the call stack. Its
// script is valid but not always the shortest. QtCore only.
#include "textdiff/DiffEngine.h"

#include <memory>

class TNPDiff : public TDiffEngine {
public:
    bool Execute(TDiffList alist1, TDiffList alist2) override;

private:
    struct TRange {
        qint32 start1, start2, len1, len2;
    };

    void DiffRange(qint32 start1, qint32 start2, qint32 len1, qint32 len2);

    // Left uninitialised: each range resets only the diagonals it reaches.
    std::unique_ptr<TDiags[]> DiagBufferF;
    std::unique_ptr<TDiags[]> DiagBufferB;
    PDiags DiagF = nullptr;   // DiagBufferF indexed by diagonal y - x
    PDiags DiagB = nullptr;
    std::vector<TRange> FDiffList;   // ranges still to process; the last is next
};
