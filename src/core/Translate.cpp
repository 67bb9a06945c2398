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
