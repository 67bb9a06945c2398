#pragma once
// Commands that change the shape of lines: split, combine, clip, trim, number,
// insert. Pure functions: whole text and parameters in, CommandResult out.
// QtCore only.
#include "core/InterfaceText.h"
#include "commands/LineList.h"
#include "core/TextTrim.h"

#include <QString>

// Texts of the refusals, shown with the caption "WARNING".
inline const char *kEmptyCharWarning = interfaceText("Empty char NOT accepted!");
inline const char *kTooLongCharWarning = interfaceText("Too long. Char NOT accepted!");
inline const char *kEmptyStringWarning = interfaceText("Empty string NOT accepted!");
inline const char *kEmptyInputWarning = interfaceText("Empty input NOT accepted!");
inline const char *kNotIntegerWarning = interfaceText("Input must be integer. Input NOT accepted!");
inline const char *kNotPositiveWarning = interfaceText("Input must be greater than zero. Input NOT accepted!");

// Every line followed by one empty line.
CommandResult insertEmptyLines(const QString &text);
// `answer` is what the user typed into the input box.
CommandResult separateByChar(const QString &text, const QString &answer);
CommandResult separateByString(const QString &text, const QString &delimiter);
// `answer` is the typed maximum; empty, non-integer and non-positive answers are refused.
CommandResult separateLongLines(const QString &text, const QString &answer, bool keepWords);
CommandResult combineLines(const QString &text, const QString &between);

enum class ClipMode { First, Last, AfterFirst, BeforeLast };
CommandResult clipLines(const QString &text, ClipMode mode, qint64 n);

enum class TrimMode { Both, Left, Right };
CommandResult trimLines(const QString &text, TrimMode mode);

CommandResult numbersToExistingLines(const QString &text);
// Most characters a block built from a count may hold (256 MB as UTF-16): a
// larger one is refused before anything is built, so no count can use up memory.
inline constexpr qint64 kMaxGeneratedChars = qint64(1) << 27;
// How many numbers as wide as the wider of a and b, each with CR LF, fit in that.
qint64 numbersThatFit(qint64 a, qint64 b);
// Appends start, start +/- increment, ... up to stop. increment must be >= 1;
// at most kMaxGeneratedNumbers (each a line of its own) and numbersThatFit.
inline constexpr qint64 kMaxGeneratedNumbers = 10000000;
CommandResult numbersToNewLines(const QString &text, qint64 start, qint64 stop, qint64 increment);
CommandResult addThousandSeparator(const QString &text, const QString &separator);

// Clipboard line i goes before (or after) document line i.
CommandResult clipboardToLines(const QString &text, const QString &clipboard, bool atBeginning);
CommandResult insertTextAtLines(const QString &text, const QString &beginning, const QString &end);

// Inserts sameText repeated `times` times (none when times <= 0), then CR LF, at the
// caret, replacing the selection. Refuses a block longer than kMaxGeneratedChars.
CommandResult insertSameTextMultiple(const QString &text, qsizetype selStart,
                                     qsizetype selLength, const QString &sameText, qint64 times);
// Insert-at-caret: replaces [selStart, selStart + selLength) with insert (offsets clamped).
QString insertAtCaret(const QString &text, qsizetype selStart, qsizetype selLength,
                      const QString &insert);
