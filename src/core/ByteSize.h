#pragma once
#include <QLocale>
#include <QString>

// A byte count as shown to users: above 1 GiB "#.## GB", above 1 MiB "#.## MB",
// above 1 KiB "#.## KB", else "#.## bytes" (at most two decimals, no trailing
// zeros, no leading zero), in the locale's number format.
QString formatByteSize(qint64 bytes, const QLocale &locale);
