#include "core/ByteSize.h"

#include <cmath>

QString formatByteSize(qint64 bytes, const QLocale &locale)
{
    double value = double(bytes);
    const char *unit = " bytes";
    if (bytes > 1073741824LL) { value /= 1073741824.0; unit = " GB"; }
    else if (bytes > 1048576LL) { value /= 1048576.0; unit = " MB"; }
    else if (bytes > 1024LL) { value /= 1024.0; unit = " KB"; }
    const double rounded = std::round(value * 100.0) / 100.0;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = plain.toString(rounded, 'f', 2);
    // "#.##": drop trailing zeros and a dangling separator; no leading zero.
    const QString dec = locale.decimalPoint();
    if (s.contains(dec)) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(dec))
            s.chop(dec.size());
    }
    if (s.startsWith(u'0') && s.size() > 1 && s.mid(1).startsWith(dec))
        s.remove(0, 1);
    return s + QString::fromLatin1(unit);
}
