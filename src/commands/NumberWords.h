#pragma once
// English number words and the byte-size text of the information box. QtCore only.
#include <QLocale>
#include <QString>

#include "core/ByteSize.h"

// 1234 -> "One Thousand Two Hundred Thirty-Four"; no "and"; "Zero" only for 0.
QString NumberToWords(quint64 n);
