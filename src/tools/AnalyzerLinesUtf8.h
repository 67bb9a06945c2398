#pragma once
// The analyzer's Line table straight from a UTF-8 file's bytes, for
// scrivora-cli: the bytes exportCsv writes for the table of the decoded
// document, without the text in UTF-16, a string per line or a second copy of
// the file. QtCore only.
#include "commands/Utf8LineCommands.h"

#include <QLocale>

namespace analyzer {

// Writes the Line table's CSV export (header row included, UTF-8 without a
// mark) as analyzeText and exportCsv give it for the decoded file. *noWords
// tells whether the text holds no word of the default letters. Returns
// false, having written nothing, for a file it leaves to the general path:
// not UTF-8, U+2028, a blank text, 4 GiB or more; or a separator that is half
// of a surrogate pair.
//
// An ASCII text of at least asciiWeightsFrom distinct lines is sorted by the
// ASCII weights of the collation (AsciiCollation), when the collation offers
// them: finding out costs about as much as the keys of 20,000 lines.
inline constexpr qsizetype kAsciiWeightsFrom = 20000;
bool lineTableCsvUtf8(QByteArrayView file, const QLocale &locale, QChar separator, ByteSink &out,
                      bool *noWords, qsizetype asciiWeightsFrom = kAsciiWeightsFrom);

} // namespace analyzer
