#pragma once
// Records and enumerations shared by the two diff engines and their users.
// QtCore only.
#include <QtGlobal>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

enum TDiffAlgorithm : qint32 { algND = 0, algNP = 1 };

enum TChangeKind : qint32 { ckNone = 0, ckAdd = 1, ckDelete = 2, ckModify = 3 };

// One row of the edit script. An add row carries in oldIndex1 (and a delete
// row in oldIndex2) whatever index had been reached when it was emitted.
struct TCompareRec {
    TChangeKind Kind = ckNone;
    qint32 oldIndex1 = -1;
    qint32 oldIndex2 = -1;
    quint32 int1 = 0;   // item oldIndex1 of sequence 1; 0 in an add row
    quint32 int2 = 0;   // item oldIndex2 of sequence 2; 0 in a delete row
};

inline bool operator==(const TCompareRec &a, const TCompareRec &b)
{
    return a.Kind == b.Kind && a.oldIndex1 == b.oldIndex1 && a.oldIndex2 == b.oldIndex2
        && a.int1 == b.int1 && a.int2 == b.int2;
}

// Totals of the last run; each equals the number of records of that kind.
struct TDiffStats {
    qint32 matches = 0;
    qint32 adds = 0;
    qint32 deletes = 0;
    qint32 modifies = 0;
};

inline bool operator==(const TDiffStats &a, const TDiffStats &b)
{
    return a.matches == b.matches && a.adds == b.adds && a.deletes == b.deletes
        && a.modifies == b.modifies;
}

// The compared sequences: borrowed, never copied.
using TDiffList = std::span<const quint32>;

// Called at the engines' fixed intervals during a long search so that the
// window can process pending input (and possibly call Cancel).
using TDiffProgressHook = std::function<void()>;

// Receives rows of the edit script in order, a block at a time.
using TDiffRowSink = std::function<void(std::span<const TCompareRec>)>;

// A broken invariant inside an engine, or input the engine cannot serve.
class EDiffError : public std::runtime_error {
public:
    explicit EDiffError(const std::string &message) : std::runtime_error(message) {}
};

// Diagonal numbers run negative, so each diagonal buffer is addressed through
// a pointer into its middle.
using TDiags = qint32;
using PDiags = qint32 *;
