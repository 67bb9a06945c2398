/*
 * Turns C and C++ text into one fold report per line. scanComments marks which characters of a
 * line are comment text and returns whether the line ends inside a block comment. foldOfLine uses
 * those marks, plus the end states of the line and the line before it, to give at most one start
 * or stop. FoldStack nests the reports as parent-linked nodes, so a line can keep a single node
 * index for the folds open at its start. Lines must be fed in order, each one starting from the
 * state the previous line returned.
 */
#include "appearance/CppFoldScanner.h"

#include <QString>

namespace cppfold {

int scanComments(QStringView line, int stateIn, std::vector<bool> *inComment)
{
    const qsizetype n = line.size();
    inComment->assign(size_t(n), false);
    // String and character literals are never carried over: quote starts at zero on every call,
    // and only the block-comment state comes from the previous line.
    bool block = stateIn == 1;
    char16_t quote = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        const char16_t next = i + 1 < n ? line[i + 1].unicode() : 0;
        if (block) {
            (*inComment)[size_t(i)] = true;
            if (c == u'*' && next == u'/') {
                (*inComment)[size_t(i + 1)] = true;
                ++i;
                block = false;
            }
        } else if (quote) {
            // A backslash skips the next character, so the quote in "a\"b" does not close the
            // literal early.
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == u'/' && next == u'/') {
            // A line comment takes the rest of the line. The scan stops there, so the returned
            // state stays 0.
            for (qsizetype j = i; j < n; ++j)
                (*inComment)[size_t(j)] = true;
            break;
        } else if (c == u'/' && next == u'*') {
            (*inComment)[size_t(i)] = (*inComment)[size_t(i + 1)] = true;
            ++i;
            block = true;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        }
    }
    return block ? 1 : 0;
}

LineFold foldOfLine(QStringView line, const std::vector<bool> &inComment, bool endsInComment,
                    bool previousEndsInComment)
{
    if (endsInComment)
        return previousEndsInComment ? LineFold{} : LineFold{Report::Start, MultiLineComment};
    if (previousEndsInComment)
        return {Report::Stop, MultiLineComment};

    qsizetype start = 0;
    while (start < line.size() && line[start].unicode() <= 32)
        ++start;
    const QString head = line.mid(start, 17).toString().toUpper();
    if (head.startsWith(QLatin1String("#PRAGMA REGION")))
        return {Report::Start, Region};
    if (head.startsWith(QLatin1String("#PRAGMA ENDREGION")))
        return {Report::Stop, Region};

    // An index past the marks vector counts as code.
    auto code = [&](qsizetype i) { return size_t(i) >= inComment.size() || !inComment[size_t(i)]; };
    auto followedByCode = [&](qsizetype from, char16_t brace) {
        for (qsizetype j = from; j < line.size(); ++j)
            if (line[j].unicode() == brace && code(j))
                return true;
        return false;
    };
    // Only the first brace that is code decides. "if (x) { y(); }" has a later '}', and "} else {"
    // has a later '{', so both report nothing.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if ((c != u'{' && c != u'}') || !code(i))
            continue;
        if (c == u'{')
            return followedByCode(i + 1, u'}') ? LineFold{} : LineFold{Report::Start, BraceBlock};
        return followedByCode(i + 1, u'{') ? LineFold{} : LineFold{Report::Stop, BraceBlock};
    }
    return {};
}

// Start appends a node whose parent is at and returns its index. Nodes are never removed, so
// indices stored for earlier lines stay valid until clear. Stop walks towards the root to the
// innermost node of its type and returns that node's parent, which also closes any folds inside
// it. A stop without a match returns at unchanged.
FoldStack::Node FoldStack::apply(Node at, const LineFold &fold)
{
    if (fold.report == Report::Start) {
        m_nodes.push_back({fold.type, at, depth(at) + 1});
        return Node(m_nodes.size() - 1);
    }
    if (fold.report == Report::Stop) {
        for (Node n = at; n >= 0; n = m_nodes[size_t(n)].parent)
            if (m_nodes[size_t(n)].type == fold.type)
                return m_nodes[size_t(n)].parent;
    }
    return at;
}

}
