#pragma once
// Line hashes for the comparison: one CRC-32 per line, with optional case and
// white-space folding. QtCore only.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// CRC-32 (reflected polynomial 0xEDB88320) over the first `length` UTF-16 code
// units of `text`, each taken as two little-endian bytes. Empty text gives 0.
quint32 TextCrc32(const QChar *text, qsizetype length);
quint32 TextCrc32(QStringView text);
// TextCrc32 of the text that valid UTF-8 bytes decode to, computed from the
// bytes: no UTF-16 copy of the line.
quint32 Utf8TextCrc32(const char *utf8, qsizetype n);

// True for the characters that "ignore white space" removes: 9-13, 32, 133,
// 160 and every character above 255 that is a space, line or paragraph separator.
bool IsHashWhiteSpace(char16_t c);

// The line's hash: white space removed if asked, then upper-cased under
// `locale` if asked, then TextCrc32 of the result.
quint32 ComputeLineHash(QStringView line, bool ignoreCase, bool ignoreWhiteSpace,
                        const QLocale &locale = QLocale());

// One hash per line, in order.
std::vector<quint32> ComputeLineHashes(const QStringList &lines, bool ignoreCase,
                                       bool ignoreWhiteSpace, const QLocale &locale = QLocale());
