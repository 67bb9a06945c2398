/*
 * Test helpers for the diff engines. `describe` turns rows or sequences into one string, so a
 * failed comparison prints both sides readably. `validate` walks a script once. It keeps the next
 * index due in each sequence, checks every row against its kind, rebuilds sequence 2 from the rows
 * and recounts the totals. `shortestScript` measures the least insert/delete cost of going from a
 * to b. `scriptCost` expresses an engine's totals in that same cost, so the two numbers can be
 * compared.
 */
#pragma once
// Checks shared by the diff engine tests: the invariants every edit script
// must satisfy, replaying a script, and the length of a shortest script.
#include "textdiff/DiffTypes.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace diffcheck {

using Seq = std::vector<quint32>;

// Any value outside the four known kinds prints as "?" rather than being dropped, so a corrupt
// Kind still shows in a failure message.
inline const char *kindName(TChangeKind k)
{
    switch (k) {
    case ckNone: return "match";
    case ckAdd: return "add";
    case ckDelete: return "delete";
    case ckModify: return "modify";
    }
    return "?";
}

// Each row is written as kind(oldIndex1,oldIndex2,int1,int2) followed by a space. Two scripts
// compared this way differ exactly where their rows differ.
inline std::string describe(const std::vector<TCompareRec> &rows)
{
    std::ostringstream s;
    for (const auto &r : rows)
        s << kindName(r.Kind) << '(' << r.oldIndex1 << ',' << r.oldIndex2 << ',' << r.int1 << ','
          << r.int2 << ") ";
    return s.str();
}

inline std::string describe(const Seq &s)
{
    std::ostringstream o;
    for (auto v : s)
        o << v << ' ';
    return o.str();
}

// Empty string when the rows are a valid script from a to b with the given
// totals; otherwise what is wrong.
inline std::string validate(const Seq &a, const Seq &b, const std::vector<TCompareRec> &rows,
                            const TDiffStats &stats)
{
    // next1 and next2 are the indices each sequence must supply next. Every row that consumes an
    // item must carry exactly that index, so the rows cover each sequence in order, with no gap or
    // repeat.
    qint32 next1 = 0, next2 = 0;
    TDiffStats counted;
    Seq replay;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TCompareRec &r = rows[i];
        const std::string at = "row " + std::to_string(i) + ": ";
        // Match, delete and modify each consume one item of sequence 1. Only an add leaves it
        // untouched.
        if (r.Kind != ckAdd) {
            if (r.oldIndex1 != next1)
                return at + "oldIndex1 " + std::to_string(r.oldIndex1) + " expected "
                    + std::to_string(next1);
            // The size test comes first, so a[] is never read past the end when a script runs
            // over.
            if (size_t(r.oldIndex1) >= a.size() || r.int1 != a[size_t(r.oldIndex1)])
                return at + "int1 is not item oldIndex1";
            ++next1;
        } else {
            // An add consumes nothing from sequence 1, so its int1 must be 0. Its oldIndex1 may be
            // -1 or any index already consumed. For example, after items 0..2 (next1 = 3), any
            // value from -1 to 2 passes.
            if (r.int1 != 0)
                return at + "add with int1";
            if (r.oldIndex1 < -1 || r.oldIndex1 >= next1)
                return at + "add carries an index not reached";
        }
        // Mirror of the checks above for sequence 2: everything but a delete consumes an item of
        // b, and a delete must carry int2 0 and an index already reached.
        if (r.Kind != ckDelete) {
            if (r.oldIndex2 != next2)
                return at + "oldIndex2 " + std::to_string(r.oldIndex2) + " expected "
                    + std::to_string(next2);
            if (size_t(r.oldIndex2) >= b.size() || r.int2 != b[size_t(r.oldIndex2)])
                return at + "int2 is not item oldIndex2";
            ++next2;
            replay.push_back(r.int2);
        } else {
            if (r.int2 != 0)
                return at + "delete with int2";
            if (r.oldIndex2 < -1 || r.oldIndex2 >= next2)
                return at + "delete carries an index not reached";
        }
        // Modify rows have both values already checked against their sequences. Only a match also
        // needs its two values equal.
        switch (r.Kind) {
        case ckNone:
            if (r.int1 != r.int2)
                return at + "match of different values";
            ++counted.matches;
            break;
        case ckAdd: ++counted.adds; break;
        case ckDelete: ++counted.deletes; break;
        case ckModify: ++counted.modifies; break;
        }
    }
    // These checks run only after the loop. A script that stops early passes every per-row check
    // but fails here.
    if (size_t(next1) != a.size())
        return "sequence 1 not fully covered";
    if (size_t(next2) != b.size())
        return "sequence 2 not fully covered";
    if (replay != b)
        return "replay does not give sequence 2";
    if (!(counted == stats))
        return "totals do not match the rows";
    // An empty string means success, and callers compare the result with "".
    return {};
}

// Edit distance counting inserts and deletes (a modify costs two).
inline int shortestScript(const Seq &a, const Seq &b)
{
    // Two rolling rows of the longest-common-subsequence table. prev[j] holds the LCS length of
    // the first i-1 items of a and the first j items of b, and cur[0] stays 0 throughout. The cost
    // is |a|+|b|-2*LCS. For example, aba against bab has LCS 2, giving 3+3-4 = 2.
    std::vector<int> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j)
            cur[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
        std::swap(prev, cur);
    }
    return int(a.size() + b.size()) - 2 * prev[b.size()];
}

// A modify stands for one delete plus one add, so it costs 2. With 1 add and 1 delete, as in the
// aba/bab examples, the cost is 2, equal to shortestScript for that pair.
inline int scriptCost(const TDiffStats &s)
{
    return s.adds + s.deletes + 2 * s.modifies;
}

} // namespace diffcheck
