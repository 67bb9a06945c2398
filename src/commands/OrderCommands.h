#pragma once
// Ordering commands: the three sorts, the reversals, the shuffles and moving
// the caret line. Each takes the whole text and returns the new one; the
// window's handler writes it back and shows the message.
#include "commands/LineList.h"

#include <QLocale>

// Locale collation ignoring case; equal lines keep no guaranteed order.
CommandResult sortAlphabetical(const QString &text, const QLocale &locale);
// Shorter first; equal lengths by code unit after folding a-z to A-Z.
CommandResult sortLineLength(const QString &text);
// Empty lines first; then locale collation with digit runs by value, case last.
CommandResult sortNatural(const QString &text, const QLocale &locale);
// Refused with "The text contains no lines!" on an empty document.
CommandResult reverseLineSequence(const QString &text);
CommandResult reverseLineContents(const QString &text);
// 2 x n random swaps; nothing happens on an empty document. The window reseeds
// the generator from the clock before each call.
CommandResult randomizeLineOrder(const QString &text, RandomEngine &rng);
CommandResult randomizeLineContents(const QString &text, RandomEngine &rng);

// Moving the caret line (1-based caretLine). caretLine receives the new caret line.
struct MoveLineResult {
    CommandResult result;
    int caretLine = 1;
};
MoveLineResult moveLineUp(const QString &text, int caretLine);
MoveLineResult moveLineDown(const QString &text, int caretLine);

// The comparisons, exposed for the other commands that sort the same way.
bool lineLengthLess(const QString &a, const QString &b);
