#include "core/SettingsStore.h"

#include <QFile>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStringDecoder>

bool parseIniInteger(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok && value)
        *value = v;
    return ok;
}

void SettingsStore::openEmpty()
{
    m_fileName.clear();
    m_sections.clear();
}

bool SettingsStore::open(const QString &fileName, QString *error)
{
    m_sections.clear();
    m_fileName = fileName;
    QFile f(fileName);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dec.decode(bytes);
    if (dec.hasError()) {
        if (error)
            *error = QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page");
        m_sections.clear();
        return false;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    parse(text);
    return true;
}

void SettingsStore::parse(const QString &text)
{
    m_sections.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = section(line.mid(1, line.size() - 2).trimmed(), true);
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = raw.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // The first occurrence of a key wins, as a lookup would find it.
        bool seen = false;
        for (const Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) { seen = true; break; }
        if (!seen)
            current->entries.push_back({key, raw.mid(eq + 1)});
    }
}

SettingsStore::Section *SettingsStore::section(const QString &name, bool create)
{
    for (Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    if (!create)
        return nullptr;
    m_sections.push_back({name, {}});
    return &m_sections.back();
}

const SettingsStore::Entry *SettingsStore::find(const QString &sectionName, const QString &key) const
{
    for (const Section &s : m_sections) {
        if (s.name.compare(sectionName, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry &e : s.entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return &e;
    }
    return nullptr;
}

QString SettingsStore::ReadString(const QString &sec, const QString &key, const QString &def) const
{
    const Entry *e = find(sec, key);
    return e ? e->value : def;
}

int SettingsStore::ReadInteger(const QString &sec, const QString &key, int def) const
{
    const Entry *e = find(sec, key);
    int v = def;
    if (e && parseIniInteger(e->value, &v))
        return v;
    return def;
}

void SettingsStore::WriteString(const QString &sec, const QString &key, const QString &value)
{
    Section *s = section(sec, true);
    for (Entry &e : s->entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) { e.value = value; return; }
    s->entries.push_back({key, value});
}

void SettingsStore::WriteInteger(const QString &sec, const QString &key, int value)
{
    WriteString(sec, key, QString::number(value));
}

bool SettingsStore::ValueExists(const QString &sec, const QString &key) const
{
    return find(sec, key) != nullptr;
}

void SettingsStore::DeleteKey(const QString &sec, const QString &key)
{
    if (Section *s = section(sec, false))
        for (qsizetype i = 0; i < s->entries.size(); ++i)
            if (s->entries[i].key.compare(key, Qt::CaseInsensitive) == 0) { s->entries.remove(i); return; }
}

QString SettingsStore::toText() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            out += e.key + u'=' + e.value + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool SettingsStore::UpdateFile(QString *error)
{
    if (m_fileName.isEmpty())
        return true;
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += toText().toUtf8();
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}
