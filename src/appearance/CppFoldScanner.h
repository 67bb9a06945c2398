#pragma once
// Fold ranges of C and C++ text, decided line by line: brace blocks, block
// comments over several lines, and "#pragma region" / "#pragma endregion".
// The scanner keeps, per line, whether the line ends inside a block comment,
// so that the work resumes at any line after an edit.
#include <QStringView>
#include <vector>

namespace cppfold {

enum FoldType { BraceBlock = 1, MultiLineComment = 2, Region = 99 };
enum class Report { None, Start, Stop };

struct LineFold {
    Report report = Report::None;
    int type = 0;
    bool operator==(const LineFold &) const = default;
};

// Marks the characters of one line that are comment text (// and /* */, not
// inside string or character literals). stateIn: 1 when the line starts
// inside a block comment. Returns the state at the line's end.
int scanComments(QStringView line, int stateIn, std::vector<bool> *inComment);

// The one report of a line, from its text, its comment marks and whether it
// and the line before it end inside a block comment.
LineFold foldOfLine(QStringView line, const std::vector<bool> &inComment, bool endsInComment,
                    bool previousEndsInComment);

// Open folds as a stack of types shared between lines: a line's entry is the
// stack at its start. A stop closes the innermost open fold of its type
// (and any inside it); a stop without one is ignored.
class FoldStack
{
public:
    using Node = int;                       // -1: empty
    Node apply(Node at, const LineFold &fold);
    int depth(Node at) const { return at < 0 ? 0 : m_nodes[size_t(at)].depth; }
    void clear() { m_nodes.clear(); }

private:
    struct Entry { int type; Node parent; int depth; };
    std::vector<Entry> m_nodes;
};

// Every line's report of a whole text (lines without their breaks).
template <typename Lines>
std::vector<LineFold> scanLines(const Lines &lines)
{
    std::vector<LineFold> out;
    out.reserve(size_t(lines.size()));
    std::vector<bool> marks;
    bool previous = false;
    for (const auto &l : lines) {
        const bool ends = scanComments(l, previous ? 1 : 0, &marks) == 1;
        out.push_back(foldOfLine(l, marks, ends, previous));
        previous = ends;
    }
    return out;
}

}
