/*
 * Finds plain occurrences of a string in UTF-16 text, replaces them all from a given offset, and
 * builds a percent-encoded web-search address. replaceAllFrom walks the text by calling
 * findForward again from the end of each occurrence.
 */
#include "search/FindText.h"
#include "search/SearchRegex.h"

#include <QByteArray>
#include <algorithm>

qsizetype findForward(QStringView text, qsizetype from, QStringView what, bool matchCase)
{
    if (what.isEmpty() || from < 0 || from >= text.size())
        return -1;
    return text.indexOf(what, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool isOccurrence(QStringView text, QStringView what, bool matchCase)
{
    return !what.isEmpty() && text.compare(what, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

ReplaceAllResult replaceAllFrom(QStringView text, qsizetype from, QStringView what, QStringView with,
                                bool matchCase)
{
    ReplaceAllResult r;
    // Clamping keeps lastEnd inside the text. A from of -5 starts at 0, and a from past the end
    // leaves count 0, lastEnd at the text's size and replaced empty.
    r.lastEnd = std::clamp<qsizetype>(from, 0, text.size());
    qsizetype at = findForward(text, r.lastEnd, what, matchCase);
    while (at >= 0) {
        r.replaced.append(text.mid(r.lastEnd, at - r.lastEnd));
        r.replaced.append(with);
        // Resuming after the whole occurrence keeps the matches apart: "aa" in "aaa" is replaced
        // once, and lastEnd becomes 2.
        r.lastEnd = at + what.size();
        ++r.count;
        at = findForward(text, r.lastEnd, what, matchCase);
    }
    return r;
}

QUrl webSearchUrl(const QString &text)
{
    QString query = trimControl(text);
    if (query.isEmpty())
        return {};
    query.replace(u'\r', u' ');
    // Every byte but the unreserved ones escaped: "+" and "&" stay part of the value.
    const QByteArray address = QByteArray(kWebSearchBase) + query.toUtf8().toPercentEncoding();
    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
    // Any address that fails strict parsing, or whose scheme is not https, gives an empty URL.
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return {};
    return url;
}
