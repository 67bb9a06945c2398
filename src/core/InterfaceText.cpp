/*
 * Fills a translated sentence's blanks in one left-to-right pass over the pattern, so an inserted
 * value is never scanned for blanks itself.
 */
#include "core/InterfaceText.h"

QString fillIn(const QString &pattern, const QStringList &values)
{
    // Any "%s" switches the whole pattern to filling in turn; numbered blanks in it are then
    // copied as written.
    if (pattern.contains(QLatin1String("%s"))) {
        QString out;
        qsizetype from = 0;
        qsizetype next = 0;
        for (qsizetype p = pattern.indexOf(QLatin1String("%s")); p >= 0; p = pattern.indexOf(QLatin1String("%s"), from)) {
            out += QStringView(pattern).mid(from, p - from);
            // Blanks beyond the values stay "%s", and extra values are ignored.
            out += next < values.size() ? values[next++] : QStringLiteral("%s");
            from = p + 2;
        }
        out += QStringView(pattern).mid(from);
        return out;
    }
    // One pass, so that a value holding "%2" is never filled in itself.
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            qsizetype j = i + 1;
            int n = 0;
            // Digits are read only while n is below 100. Example: "%1234" stops after three digits
            // with n = 123, and the "4" is copied as text.
            while (j < pattern.size() && pattern[j].isDigit() && n < 100)
                n = n * 10 + pattern[j++].digitValue();
            // A number out of range, such as %0, or %5 with four values, copies the '%' and then
            // its digits one by one, unchanged.
            if (n >= 1 && n <= values.size()) {
                out += values[n - 1];
                i = j - 1;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
