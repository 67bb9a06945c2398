#pragma once
// Text codecs of the Net Encoding menu and Convert Numbers to Text. Each command
// takes the whole text and gives the whole new text; a failed decode reports an
// Error and leaves the text unchanged. QtCore only.
#include "commands/LineList.h"

#include <QList>
#include <QString>

inline const char *kUtf8MappingError =
    "No mapping for the Unicode character exists in the target multi-byte code page";

// Standard alphabet with padding, lines of 76 characters joined by CR LF.
CommandResult base64Encode(const QString &text);
// Skips every character outside the alphabet; the bytes must be valid UTF-8.
CommandResult base64Decode(const QString &text);

// " & < > only; the apostrophe stays.
QString htmlEncode(const QString &text);
CommandResult htmlEncodeCommand(const QString &text);
// Numeric (&#65; &#x41;) and named references (253-entry table). On a malformed
// numeric reference returns the text unchanged and sets *error.
QString HtmlDecode(const QString &text, QString *error = nullptr);
CommandResult htmlDecodeCommand(const QString &text);
// Number of names in the named-reference table (for checks).
int htmlEntityCount();

CommandResult urlEncode(const QString &text);
CommandResult urlDecode(const QString &text);

// Decimal code of every UTF-16 unit, one per line.
CommandResult ordinalValues(const QString &text);

// Offsets (UTF-16) of the characters above U+00FF; a surrogate pair counts
// once, at its first unit.
QList<qsizetype> charsAbove255(const QString &text);

// Each line that is an unsigned number (after dropping , . ;) becomes its words.
CommandResult convertNumbersToText(const QString &text);
