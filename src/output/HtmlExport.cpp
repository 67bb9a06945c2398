// The page Export to HTML writes.
#include "output/HtmlExport.h"

#include <QBuffer>

// Two passes. The first counts the growth ("&amp;" adds 4, "&lt;" and "&gt;" add 3), so text with
// none of these is returned as is and the output is reserved once. Example: "a<b" grows by 3 to
// "a&lt;b".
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

bool writeHtmlExport(QIODevice &out, const QString &title, const QString &fontName, int pointSize, int count,
                     const std::function<QString(int)> &line)
{
    // Lines gather into a chunk of about 1 MiB before each write. The extra 4096 bytes cover the
    // line that pushes the chunk past the limit.
    constexpr qsizetype kChunk = 1 << 20;
    // The UTF-8 byte-order mark opens the first chunk.
    QByteArray chunk("\xEF\xBB\xBF");
    chunk.reserve(kChunk + 4096);
    bool ok = true;
    auto add = [&](const QString &s) {
        chunk += s.toUtf8();
        chunk += "\r\n";
        if (chunk.size() >= kChunk) {
            // Once a write fails, ok stays false and the && skips any further writes. The line
            // loop stops at its next test.
            ok = ok && out.write(chunk) == chunk.size();
            chunk.clear();
        }
    };
    add(QStringLiteral("<!DOCTYPE html>"));
    add(QStringLiteral("<html>"));
    add(QStringLiteral("<head>"));
    add(QStringLiteral("<meta charset=\"utf-8\">"));
    add(QLatin1String("<title>") + escapeHtmlText(title) + QLatin1String(" | Tessary Scrivora</title>"));
    add(QStringLiteral("</head>"));
    add(QStringLiteral("<body>"));
    add(QLatin1String("<pre style=\"font-family: ") + fontName + QLatin1String("; font-size: ")
        + QString::number(pointSize) + QLatin1String("px;\">"));
    for (int i = 0; i < count && ok; ++i)
        add(escapeHtmlText(line(i)));
    add(QStringLiteral("</pre>"));
    add(QStringLiteral("</body>"));
    add(QStringLiteral("</html>"));
    // Writes the last partial chunk, which may be the whole page when it is short.
    return ok && out.write(chunk) == chunk.size();
}

QByteArray htmlExportPage(const QString &title, const QString &fontName, int pointSize, const QStringList &lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeHtmlExport(buffer, title, fontName, pointSize, int(lines.size()), [&lines](int i) { return lines.at(i); });
    return bytes;
}
