#include "commands/LineList.h"

#include <cstring>

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(QString(p + start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(QString(p + start, n - start));
    return lines;
}

QStringList splitLinesShared(const QString &text)
{
    QStringList lines;
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(QString::fromRawData(p + start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(QString::fromRawData(p + start, n - start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    QString out(total, Qt::Uninitialized);
    QChar *o = out.data();
    for (const QString &l : lines) {
        const qsizetype n = l.size();
        if (n)
            std::memcpy(static_cast<void *>(o), l.constData(), size_t(n) * sizeof(QChar));
        o += n;
        *o++ = QChar(u'\r');
        *o++ = QChar(u'\n');
    }
    return out;
}

qsizetype lineCountOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    qsizetype n = 0;
    const QChar *p = text.constData();
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\n' || (c == u'\r' && !(i + 1 < len && p[i + 1].unicode() == u'\n')))
            ++n;
    }
    const char16_t last = p[len - 1].unicode();
    return (last == u'\n' || last == u'\r') ? n : n + 1;
}

QStringList editorLines(const QString &text)
{
    QStringList lines = splitLines(text);
    if (text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r'))
        lines.append(QString());
    return lines;
}

QString formatCount(const char *pattern, qint64 count)
{
    return QString::fromUtf8(pattern).replace(QLatin1String("%s"), QString::number(count));
}
