#pragma once
// Case and character conversion. Pure string functions; the locale is always
// explicit. QtCore (plus ICU inside the .cpp) only.
#include <QLocale>
#include <QString>

enum class Alphabet { English, NonEnglish };

// Only a-z and A-Z have case.
QString asciiUpperCase(const QString &s);
QString asciiLowerCase(const QString &s);
// The locale's case mapping with its linguistic rules (Turkish i), one character
// for one: a character whose mapping would change the length is left as it is.
QString LocaleUpperCase(const QString &s, const QLocale &locale);
QString LocaleLowerCase(const QString &s, const QLocale &locale);

QString CapitalizeAscii(const QString &s);
QString CapitalizeLocale(const QString &s, const QLocale &locale);

enum class CaseKind { Upper, Lower, Capitalize };
QString convertCase(const QString &s, CaseKind kind, Alphabet alphabet, const QLocale &locale);

// Fixed Greek/ß/µ/ohm table first, then best-fit to 7-bit ASCII; unmappable -> '?'.
QString ToPlainAscii(const QString &s);
// U+00A0 to U+0020 only.
QString convertNonBreakingSpaces(const QString &s);
