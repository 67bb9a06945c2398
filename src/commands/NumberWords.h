#pragma once
// English number words and the byte-size text of the information box. QtCore only.
#include <QLocale>
#include <QString>

// 1234 -> "One Thousand Two Hundred Thirty-Four"; no "and"; "Zero" only for 0.
QString NumberToWords(quint64 n);
// "1.5 KB", "1024 bytes"; "#.##" format with the locale's decimal separator.
QString FormatByteSize(qint64 bytes, const QLocale &locale);
// The "#.##" number format: at most two decimals, no trailing zeros, no
// leading zero before the separator, and the empty text for 0.
QString formatHashDotHash(double value, const QLocale &locale);
