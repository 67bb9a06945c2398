/*
 * Helpers for opening and saving that look only at strings and sizes. proposeSaveAsName scans the
 * text for its first non-blank line, cuts it, and only then passes it through sanitizeFileName, so
 * replacements never change its length.
 */
#include "files/FileNames.h"

#include <QDir>

namespace {

inline bool isBlank(QChar c) { return c.unicode() <= 0x20; }
inline bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c.unicode() == 0x2028;
}

} // namespace

QString sanitizeFileName(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'"' || u == u'*' || u == u'/' || u == u':' || u == u'<'
            || u == u'>' || u == u'?' || u == u'\\' || u == u'|')
            c = u'_';
    }
    return out;
}

QString proposeSaveAsName(const QString &tabFileName, const QString &text,
                          const QString &unnamedText)
{
    if (!tabFileName.isEmpty())
        return tabFileName.size() <= 250 ? tabFileName : QString();

    QString name;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Lines are scanned until one holds something other than blanks; with CR LF, the LF after a CR
    // reads as an empty line and is skipped. For example, "  \r\n  Notes  \n" proposes "Notes".
    while (i < n && name.isEmpty()) {
        qsizetype end = i;
        while (end < n && !isLineEnd(text[end]))
            ++end;
        qsizetype a = i, b = end;
        while (a < b && isBlank(text[a]))
            ++a;
        while (b > a && isBlank(text[b - 1]))
            --b;
        if (b > a)
            name = text.mid(a, qMin<qsizetype>(b - a, 100));
        i = end + 1;
    }
    if (name.isEmpty())
        name = unnamedText;
    // Only unnamedText can still be longer than 100 here.
    if (name.size() > 100)
        name.truncate(100);
    if (name.size() == 100 && name[99].isHighSurrogate())
        name.chop(1);   // never leave half a character in a file name
    return sanitizeFileName(name);
}

QString loadTimeSeconds(qint64 nanoseconds, const QLocale &locale)
{
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // For example, 1234567890123 ns gives "1234.568" in an English locale.
    return l.toString(double(nanoseconds) / 1e9, 'f', 3);
}

bool isLargeFile(qint64 sizeBytes, bool programmersEngine)
{
    return sizeBytes > (programmersEngine ? kProgrammersLargeFileBytes : kClassicLargeFileBytes);
}

int indexOfOpenFile(const QStringList &tabFileNames, const QString &name)
{
    for (int i = 0; i < tabFileNames.size(); ++i)
        if (tabFileNames[i] == name)
            return i;
    return -1;
}

QString longPathForm(const QString &path)
{
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\")))
        return native;
    // For example, "C:/a/b.txt" becomes \\?\C:\a\b.txt, while a UNC path or one already in the
    // long form keeps its start.
    return QStringLiteral("\\\\?\\") + native;
#else
    return path;
#endif
}
