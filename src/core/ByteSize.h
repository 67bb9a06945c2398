#pragma once
// Byte sizes as shown to users (the information box, the line export window).
#include <QLocale>
#include <QString>

// "1.5 KB", "1024 bytes": above 1 GiB in GB, above 1 MiB in MB, above 1 KiB in
// KB, else bytes, each in the "#.##" format with the locale's decimal separator.
QString FormatByteSize(qint64 bytes, const QLocale &locale);
// The "#.##" number format: at most two decimals, no trailing zeros, no
// leading zero before the separator, and the empty text for 0.
QString formatHashDotHash(double value, const QLocale &locale);
