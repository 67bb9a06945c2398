// The page Export to HTML writes.
#include "output/HtmlExport.h"

QString escapeHtmlText(const QString &text)
{
    qsizetype extra = 0;
    for (QChar c : text)
        if (c == u'&')
            extra += 4;
        else if (c == u'<' || c == u'>')
            extra += 3;
    if (extra == 0)
        return text;
    QString out;
    out.reserve(text.size() + extra);
    for (QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QByteArray htmlExportPage(const QString &title, const QString &fontName, int pointSize, const QStringList &lines)
{
    qsizetype size = 256 + title.size() + fontName.size();
    for (const QString &l : lines)
        size += l.size() + 2;
    QString page;
    page.reserve(size);
    auto line = [&page](QStringView s) {
        page += s;
        page += QLatin1String("\r\n");
    };
    line(u"<!DOCTYPE html>");
    line(u"<html>");
    line(u"<head>");
    line(u"<meta charset=\"utf-8\">");
    line(QString(QLatin1String("<title>") + escapeHtmlText(title) + QLatin1String(" | Tessary Scrivora</title>")));
    line(u"</head>");
    line(u"<body>");
    line(QString(QLatin1String("<pre style=\"font-family: ") + fontName + QLatin1String("; font-size: ")
                 + QString::number(pointSize) + QLatin1String("px;\">")));
    for (const QString &l : lines)
        line(escapeHtmlText(l));
    line(u"</pre>");
    line(u"</body>");
    line(u"</html>");
    return QByteArray("\xEF\xBB\xBF") + page.toUtf8();
}
