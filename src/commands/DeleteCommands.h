#pragma once
// Deleting lines and characters. Whole text in, CommandResult out.
#include "core/InterfaceText.h"
#include "commands/LineList.h"

#include <QLocale>

inline const char *kDeletedLinesPattern = "Number of deleted lines: %s";
inline const char *kAffectedLinesPattern = "Number of affected lines: %s";
inline const char *kNoLinesAffectedWarning = interfaceText("No lines were affected!");

// Lines that are empty after trimming codes <= 32; always reports the count.
CommandResult deleteEmptyLines(const QString &text);
// Only lines of length 0.
CommandResult deleteTrulyEmptyLines(const QString &text);
// The report of the two: "Number of deleted lines: N" (the text left out).
CommandResult deletedLinesReport(qint64 count);
// Exact duplicates; the first occurrence stays in place.
CommandResult deleteDuplicateLines(const QString &text);
// Duplicates by the alphabetical sort's comparison (case ignored); the result
// is sorted and loses its empty lines.
CommandResult deleteDuplicateLinesQuickSort(const QString &text, const QLocale &locale);

CommandResult deleteAllSpaces(const QString &text);
CommandResult deleteExtraSpaces(const QString &text);

// The character-class commands work on the whole text without a line list.
enum class CharClassDeletion { Numbers, Alphabetic, NonAlphabetic, Alphanumeric, NonAlphanumeric };
CommandResult deleteCharClass(const QString &text, CharClassDeletion what);

enum class StringPosition { Starting, Ending };
// The explanation line of the Delete String window.
QString deleteStringExplanation(const QString &s, StringPosition pos);
CommandResult deleteBeginningOrEndingString(const QString &text, const QString &s, StringPosition pos);

enum class DeleteMode { After, Before };
// Empty marker: refused with a beep.
CommandResult deleteAfterOrBefore(const QString &text, const QString &marker, DeleteMode mode,
                                  bool alsoDeleteMarker);

// Even-numbered lines are 2, 4, ...; odd are 1, 3, .... They work on the
// editor's own lines (a final line break is followed by an empty last line).
enum class LineParity { Even, Odd };
// The clipboard text of Copy (each chosen line followed by CR LF), in output.
CommandResult copyLinesByParity(const QString &text, LineParity which);
// Keeps the other lines and sets them as the editor's lines.
CommandResult deleteLinesByParity(const QString &text, LineParity which);
