#include "core/Translate.h"

#include <QHash>

namespace {
struct TranslationState {
    QString file;
    // Every "{...}" prefix of every entry mapped to the rest of that entry, the
    // first entry registering a prefix keeping it: the same answer as scanning
    // the entries in order for the first one that begins with the key.
    QHash<QString, QString> byKey;
};
TranslationState &state()
{
    static TranslationState s;
    return s;
}
}

void setTranslationEntries(const QString &languageFile, const QStringList &entries)
{
    TranslationState &s = state();
    s.file = languageFile;
    s.byKey.clear();
    for (const QString &e : entries) {
        if (!e.startsWith(u'{'))
            continue;
        for (qsizetype p = e.indexOf(u'}'); p >= 0; p = e.indexOf(u'}', p + 1)) {
            const QString key = e.left(p + 1);
            if (!s.byKey.contains(key))
                s.byKey.insert(key, e.mid(p + 1));
        }
    }
}

QString currentLanguageFile() { return state().file; }

QString Translate(const QString &text)
{
    const TranslationState &s = state();
    if (s.byKey.isEmpty())
        return text;
    const auto it = s.byKey.constFind(u'{' + text + u'}');
    if (it == s.byKey.constEnd() || it->isEmpty())
        return text;
    return *it;
}

QString fillIn(const QString &pattern, const QStringList &values)
{
    if (pattern.contains(QLatin1String("%s"))) {
        QString out;
        qsizetype from = 0;
        qsizetype next = 0;
        for (qsizetype p = pattern.indexOf(QLatin1String("%s")); p >= 0; p = pattern.indexOf(QLatin1String("%s"), from)) {
            out += QStringView(pattern).mid(from, p - from);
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
            while (j < pattern.size() && pattern[j].isDigit() && n < 100)
                n = n * 10 + pattern[j++].digitValue();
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
