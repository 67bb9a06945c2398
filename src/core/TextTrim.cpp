/*
 * Strips codes up to 32 from one or both ends, and returns the input unchanged when nothing is
 * stripped.
 */
#include "core/TextTrim.h"

namespace {
bool isTrimmed(QChar c) { return c.unicode() <= 32; }
}

QString trimControl(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmed(s[b]))
        ++b;
    while (e > b && isTrimmed(s[e - 1]))
        --e;
    // For example, "\t ab\n" gives b=2 and e=4, so the result is "ab"; an all-blank text gives an
    // empty one.
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString trimControlLeft(const QString &s)
{
    qsizetype b = 0;
    while (b < s.size() && isTrimmed(s[b]))
        ++b;
    return b == 0 ? s : s.mid(b);
}

QString trimControlRight(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && isTrimmed(s[e - 1]))
        --e;
    return e == s.size() ? s : s.left(e);
}
