#pragma once
// regex-replace on the bytes of a UTF-8 file, for scrivora-cli: PCRE2's 8-bit
// library in UTF mode finds in UTF-8 the very matches the 16-bit one finds in
// the UTF-16 document, so the text need not be decoded and encoded again.
// QtCore only.
#include "commands/Utf8LineCommands.h"

#include <QByteArrayView>
#include <QString>

// Writes what regexReplace and the writing of the document give for the file
// (every break CR LF while matching, then the file's own break), or returns
// false, having written nothing, to leave the input to the general path: not
// UTF-8, U+2028, an empty document, a pattern or replacement the general path
// refuses, \C (one byte here, one UTF-16 unit there), a match stopped by a
// limit.
bool regexReplaceUtf8(QByteArrayView file, const QString &pattern, const QString &replacement, ByteSink &out);
