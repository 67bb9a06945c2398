/*
 * Turns byte counts into short text in the "#.##" style, choosing the largest unit the count
 * exceeds.
 */
#include "core/ByteSize.h"

#include <cmath>

QString formatHashDotHash(double value, const QLocale &locale)
{
    // Round half away from zero to two decimals, in integer hundredths.
    const double hundredths = std::round(value * 100.0);
    // Anything under 0.005 in magnitude gives the empty text, so a count of 0 becomes " bytes".
    if (hundredths == 0.0)
        return QString();
    const bool negative = hundredths < 0;
    const double a = std::fabs(hundredths);
    const double intPart = std::floor(a / 100.0);
    // frac lies in 0 to 99; 1.5 gives 150 hundredths, intPart 1 and frac 50, which prints "1.5",
    // and 0.25 prints ".25".
    int frac = int(a - intPart * 100.0);
    QString out;
    if (negative)
        out += locale.negativeSign();
    if (intPart > 0)
        out += QString::number(intPart, 'f', 0);
    if (frac != 0) {
        out += locale.decimalPoint();
        out += QLatin1Char(char('0' + frac / 10));
        if (frac % 10 != 0)
            out += QLatin1Char(char('0' + frac % 10));
    }
    return out;
}

QString FormatByteSize(qint64 bytes, const QLocale &locale)
{
    const double n = double(bytes);
    // The tests are strict, so exactly 1024 bytes stays "1024 bytes", while 1536 becomes "1.5 KB".
    if (bytes > 1073741824LL)
        return formatHashDotHash(n / 1073741824.0, locale) + QLatin1String(" GB");
    if (bytes > 1048576LL)
        return formatHashDotHash(n / 1048576.0, locale) + QLatin1String(" MB");
    if (bytes > 1024LL)
        return formatHashDotHash(n / 1024.0, locale) + QLatin1String(" KB");
    return formatHashDotHash(n, locale) + QLatin1String(" bytes");
}
