#include "appearance/WebAddresses.h"

#include <QUrl>

namespace {
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Characters an address goes on with; trailing punctuation is dropped after.
bool addressChar(QChar c)
{
    // Control characters, space and DEL end an address.
    if (c.unicode() <= 32 || c.unicode() == 0x7F)
        return false;
    switch (c.unicode()) {
    case u'"': case u'<': case u'>': case u'`': case u'{': case u'}': case u'|': case u'\\': case u'^':
        return false;
    default:
        return true;
    }
}

const char *const kPrefixes[] = {"https://", "http://", "ftp://", "mailto:", "news:", "file://", "www."};
}

QList<AddressSpan> findWebAddresses(QStringView text)
{
    QList<AddressSpan> out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && isWordChar(text[i - 1]))
            continue;
        const QChar c = text[i].toLower();
        // Quick rejection: only these letters begin one of the prefixes.
        if (c != u'h' && c != u'f' && c != u'm' && c != u'n' && c != u'w')
            continue;
        for (const char *p : kPrefixes) {
            const QLatin1String prefix(p);
            if (!text.mid(i).startsWith(prefix, Qt::CaseInsensitive))
                continue;
            qsizetype end = i + prefix.size();
            while (end < n && addressChar(text[end]))
                ++end;
            while (end > i + prefix.size() && QStringLiteral(".,;:!?)]'").contains(text[end - 1]))
                --end;
            if (end > i + prefix.size()) {
                out.append({i, end - i});
                // Jumps past the address, so the loop's ++i resumes right after it. The break
                // means only the first matching prefix is tried at each position.
                i = end - 1;
            }
            break;
        }
    }
    return out;
}

QString openableAddress(const QString &marked)
{
    QString address = marked;
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        address.prepend(QLatin1String("http://"));
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("ftp")
            && scheme != QLatin1String("mailto")))
        return QString();
    return address;
}
