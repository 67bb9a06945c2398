#pragma once
// Regular expressions over UTF-16 text through PCRE2 (16-bit, UTF mode, JIT
// where the library has it), and the two commands of the Regular Expression
// window built on them. QtCore only.
#include "core/TextTrim.h"

#include <QString>
#include <memory>
#include <variant>
#include <vector>

// Stops a backtracking explosion long before the window would seem frozen:
// a match that needs more steps than this fails with a message instead.
inline constexpr quint32 kRegexMatchLimit = 10'000'000;
inline constexpr quint32 kRegexDepthLimit = 1'000'000;

struct RegexMatch {
    qsizetype start = -1;      // offset of the whole match; -1: none
    qsizetype end = -1;        // exclusive
    bool found() const { return start >= 0; }
};

class SearchRegex
{
public:
    // multiline: ^ and $ at every line start and end, not only the subject's.
    // Line ends are CR, LF and CR LF; no other option is set, so the pattern
    // may switch options inline ((?i), (?s), ...).
    explicit SearchRegex(const QString &pattern, bool multiline = false);
    ~SearchRegex();
    SearchRegex(const SearchRegex &) = delete;
    SearchRegex &operator=(const SearchRegex &) = delete;

    bool isValid() const;
    // PCRE2's message for a pattern that does not compile, or for the last
    // failed match (limit reached); with the offset where compiling stopped.
    QString errorMessage() const { return m_error; }
    int groupCount() const;
    // Number of a named group, or -1.
    int groupNumber(const QString &name) const;

    // The first match in subject[0, length) at or after offset. notEmptyAtStart
    // refuses an empty match at offset itself (the retry after an empty match).
    // Returns false with errorMessage() set when matching failed (a limit).
    bool match(const char16_t *subject, qsizetype length, qsizetype offset, bool notEmptyAtStart,
               RegexMatch &out);
    // Start and end of group i of the last successful match (-1 when unset).
    qsizetype groupStart(int i) const;
    qsizetype groupEnd(int i) const;

    // Calls onMatch(start, end) for every match left to right, never
    // overlapping; an empty match is followed by a search that moves on by one
    // whole character (never into a surrogate pair). False when matching failed.
    template <typename F>
    bool forEachMatch(const char16_t *subject, qsizetype length, F &&onMatch);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_error;
};

// Outcome of a regular-expression command: the new text, or the message that
// stops it (the text is then left alone).
struct RegexOutcome {
    bool ok = false;
    QString text;
    QString error;             // English
    qsizetype count = 0;       // matches replaced or listed
};

// Every match of pattern in subject replaced by replacement, which may hold
// $n or ${n} (group n; $0 and $& the whole match), ${name} (a named group) and
// $$ (a dollar sign); an unset group inserts nothing.
RegexOutcome regexReplace(const QString &subject, const QString &pattern, const QString &replacement);

// A replacement parsed once: literal runs and group numbers. False with error
// set when it refers to a group the pattern lacks.
using ReplacementPart = std::variant<QString, int>;
bool parseReplacement(const QString &replacement, const SearchRegex &re, std::vector<ReplacementPart> &parts,
                      QString &error);

// Every match of pattern in each line of text, line by line (a match never
// spans a line break), each followed by CR LF; nothing matched: empty.
// Lines split at CR LF, LF and CR; finalEmptyLine: the line after a final line
// break (and the one line of an empty text) is searched too, as the
// programmer's engine holds it.
RegexOutcome regexList(const QString &text, const QString &pattern, bool finalEmptyLine = true);

// ---------------------------------------------------------------- template

template <typename F>
bool SearchRegex::forEachMatch(const char16_t *subject, qsizetype length, F &&onMatch)
{
    qsizetype at = 0;
    bool notEmpty = false;
    while (at <= length) {
        RegexMatch m;
        // After an empty match the search starts at the same place but refuses
        // an empty match there; PCRE2 then moves on by whole characters.
        if (!match(subject, length, at, notEmpty, m))
            return false;
        if (!m.found())
            break;
        onMatch(m.start, m.end);
        at = m.end;
        notEmpty = m.end == m.start;
    }
    return true;
}
