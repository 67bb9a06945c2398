#pragma once
// The standard unified diff format over an edit script, so that patch and any
// diff viewer can read a comparison. Lines are read as patch reads them: a line
// ends after LF (a CR before it belongs to the line), the last line may lack
// one. Works on bytes, so a patch applied to the first file gives the second
// byte for byte. QtCore only.
#include "textdiff/DiffTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <vector>

// A file's bytes cut into lines; line i is bytes [starts[i], starts[i + 1]).
struct PatchLines {
    QByteArray bytes;
    std::vector<qsizetype> starts;   // one more entry than lines

    qsizetype count() const { return qsizetype(starts.size()) - 1; }
    // With its line feed, if it has one.
    QByteArrayView line(qsizetype i) const
    {
        return QByteArrayView(bytes).sliced(starts[size_t(i)], starts[size_t(i) + 1] - starts[size_t(i)]);
    }
    // Without its line feed and a CR before it.
    QByteArrayView content(qsizetype i) const;
};

PatchLines splitPatchLines(QByteArray bytes);

// A 32-bit hash of a line's bytes (its line feed included), for the engines.
quint32 patchLineHash(QByteArrayView line);
// patchLineHash of every line.
std::vector<quint32> patchLineHashes(const PatchLines &lines);

// Line i of file 1 paired with line j of file 2.
struct LinePair {
    qint32 line1;
    qint32 line2;
};

// The match rows of an edit script, in order. With verifyBytes, a pair whose
// lines are not byte for byte equal (two lines of one hash) is left out, so it
// shows as a change.
std::vector<LinePair> matchedLines(const std::vector<TCompareRec> &records, const PatchLines &a,
                                   const PatchLines &b, bool verifyBytes);
// The same for a block of rows, appended to `out` (rows handed on by a sink).
void appendMatchedLines(std::vector<LinePair> &out, std::span<const TCompareRec> records, const PatchLines &a,
                        const PatchLines &b, bool verifyBytes);

// The unified diff of a and b whose unchanged lines are `matches`, with
// `context` lines around each change; empty when nothing changed. label1 and
// label2 follow "--- " and "+++ ".
// After each hunk, `passed` (if set) learns the first line of a and of b that
// a later hunk may still read.
QByteArray unifiedDiff(const PatchLines &a, const PatchLines &b, const std::vector<LinePair> &matches,
                       int context, const QByteArray &label1, const QByteArray &label2,
                       const std::function<void(qsizetype, qsizetype)> &passed = {});
