#include "core/SettingsStore.h"

#include "core/FileWrite.h"

#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QStringDecoder>

bool parseIniInteger(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok && value)
        *value = v;
    return ok;
}

namespace {
// A writer holds the lock for milliseconds. QLockFile recovers the lock of a
// crashed process on this machine at once (its pid is gone); a lock file older
// than this is taken over too, so a hung or foreign holder blocks no one for long.
constexpr int kStaleLockMs = 10000;
constexpr int kLockWaitMs = 2000;
}

SettingsStore::KeyId SettingsStore::keyId(const QString &section, const QString &key)
{
    return {section.toCaseFolded(), key.toCaseFolded()};
}

void SettingsStore::Section::add(Entry e)
{
    at.insert(e.key.toCaseFolded(), entries.size());
    entries.push_back(std::move(e));
}

qsizetype SettingsStore::Section::indexOf(const QString &key) const
{
    return at.value(key.toCaseFolded(), -1);
}

void SettingsStore::Section::reindex()
{
    at.clear();
    at.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString folded = entries[i].key.toCaseFolded();
        if (!at.contains(folded))   // the first of two equal keys is the one found
            at.insert(folded, i);
    }
}

void SettingsStore::reindex()
{
    m_sectionAt.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        m_sections[i].reindex();
        const QString folded = m_sections[i].name.toCaseFolded();
        if (!m_sectionAt.contains(folded))
            m_sectionAt.insert(folded, i);
    }
}

void SettingsStore::openEmpty()
{
    m_fileName.clear();
    m_sections.clear();
    m_sectionAt.clear();
    m_changed.clear();
}

SettingsStore::FileState SettingsStore::readFile(const QString &fileName, QString *text, QString *error)
{
    QFile f(fileName);
    if (!f.exists())
        return FileState::Missing;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return FileState::Unreadable;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return FileState::Unreadable;
    }
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = dec.decode(bytes);
    if (dec.hasError()) {
        *error = QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page");
        return FileState::Damaged;
    }
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return FileState::Read;
}

bool SettingsStore::open(const QString &fileName, QString *error)
{
    m_sections.clear();
    m_sectionAt.clear();
    m_changed.clear();
    m_fileName = fileName;
    QString text, err;
    switch (readFile(fileName, &text, &err)) {
    case FileState::Missing:
        return true;
    case FileState::Read:
        parse(text);
        return true;
    case FileState::Unreadable:
    case FileState::Damaged:
        break;
    }
    if (error)
        *error = err;
    return false;
}

void SettingsStore::parse(const QString &text)
{
    m_sections.clear();
    m_sectionAt.clear();
    m_changed.clear();
    // One pass, one hash lookup per line: large files open in linear time.
    qsizetype current = -1;
    const qsizetype n = text.size();
    for (qsizetype start = 0; start <= n;) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString raw = text.mid(start, end - start);
        start = end + (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = section(line.mid(1, line.size() - 2).trimmed(), true) - m_sections.data();
            continue;
        }
        if (current < 0)
            continue;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = raw.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // The first occurrence of a key wins, as a lookup would find it.
        Section &sec = m_sections[current];
        if (sec.indexOf(key) < 0)
            sec.add({key, raw.mid(eq + 1)});
    }
}

SettingsStore::Section *SettingsStore::section(const QString &name, bool create)
{
    const QString folded = name.toCaseFolded();
    if (const auto it = m_sectionAt.constFind(folded); it != m_sectionAt.cend())
        return &m_sections[*it];
    if (!create)
        return nullptr;
    m_sectionAt.insert(folded, m_sections.size());
    m_sections.push_back({name, {}, {}});
    return &m_sections.back();
}

const SettingsStore::Entry *SettingsStore::find(const QString &sectionName, const QString &key) const
{
    const auto it = m_sectionAt.constFind(sectionName.toCaseFolded());
    if (it == m_sectionAt.cend())
        return nullptr;
    const Section &s = m_sections[*it];
    const qsizetype i = s.indexOf(key);
    return i < 0 ? nullptr : &s.entries[i];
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
    m_changed.insert(keyId(sec, key));
    Section *s = section(sec, true);
    if (const qsizetype i = s->indexOf(key); i >= 0)
        s->entries[i].value = value;
    else
        s->add({key, value});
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
    // Recorded even when absent here: another window may have written it.
    m_changed.insert(keyId(sec, key));
    if (Section *s = section(sec, false))
        if (const qsizetype i = s->indexOf(key); i >= 0) {
            s->entries.remove(i);
            s->reindex();
        }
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

// Applies the keys `mine` changed onto this document (the file as it is on
// disk): a written key takes mine's value, in place when the file has it, else
// appended to its section; a deleted key is removed. Hashes keep it linear.
void SettingsStore::mergeChanges(const SettingsStore &mine)
{
    QHash<QString, qsizetype> sectionAt;
    QHash<KeyId, std::pair<qsizetype, qsizetype>> entryAt;
    for (qsizetype si = 0; si < m_sections.size(); ++si) {
        const QString folded = m_sections[si].name.toCaseFolded();
        if (!sectionAt.contains(folded))
            sectionAt.insert(folded, si);
        const QVector<Entry> &entries = m_sections[si].entries;
        for (qsizetype ei = 0; ei < entries.size(); ++ei) {
            const KeyId id{folded, entries[ei].key.toCaseFolded()};
            if (!entryAt.contains(id))
                entryAt.insert(id, {si, ei});
        }
    }

    QSet<KeyId> written;
    for (const Section &s : mine.m_sections) {
        const QString folded = s.name.toCaseFolded();
        for (const Entry &e : s.entries) {
            const KeyId id{folded, e.key.toCaseFolded()};
            if (!mine.m_changed.contains(id))
                continue;
            written.insert(id);
            if (const auto at = entryAt.constFind(id); at != entryAt.cend()) {
                m_sections[at->first].entries[at->second].value = e.value;
                continue;
            }
            auto si = sectionAt.constFind(folded);
            if (si == sectionAt.cend()) {
                m_sections.push_back({s.name, {}, {}});
                si = sectionAt.insert(folded, m_sections.size() - 1);
            }
            QVector<Entry> &entries = m_sections[*si].entries;
            entries.push_back(e);
            entryAt.insert(id, {*si, entries.size() - 1});
        }
    }

    QSet<std::pair<qsizetype, qsizetype>> deleted;
    for (const KeyId &id : mine.m_changed)
        if (!written.contains(id))
            if (const auto at = entryAt.constFind(id); at != entryAt.cend())
                deleted.insert(*at);
    if (deleted.isEmpty())
        return;
    for (qsizetype si = 0; si < m_sections.size(); ++si) {
        QVector<Entry> &entries = m_sections[si].entries;
        qsizetype kept = 0;
        for (qsizetype ei = 0; ei < entries.size(); ++ei)
            if (!deleted.contains({si, ei}))
                entries[kept++] = std::move(entries[ei]);
        entries.resize(kept);
    }
}

bool SettingsStore::UpdateFile(QString *error)
{
    if (m_fileName.isEmpty())
        return true;
    // Other windows read and write the same file: the lock makes the read,
    // merge and write below one step with respect to them.
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        if (error)
            *error = lock.error() == QLockFile::LockFailedError
                         ? QStringLiteral("The settings file is locked by another process")
                         : QStringLiteral("Cannot create the lock file of the settings file");
        return false;
    }

    SettingsStore merged;
    QString text, err;
    switch (readFile(m_fileName, &text, &err)) {
    case FileState::Unreadable:
        // It may hold other windows' settings: writing without them would lose
        // them. Nothing is written; the changes wait for the next save.
        if (error)
            *error = err;
        return false;
    case FileState::Damaged:
        // Not decodable, so start-up would discard it anyway: this store's
        // whole copy is the best content there is.
        merged.m_sections = m_sections;
        break;
    case FileState::Read:
        merged.parse(text);
        merged.mergeChanges(*this);
        break;
    case FileState::Missing:
        merged.mergeChanges(*this);
        break;
    }

    QByteArray bytes("\xEF\xBB\xBF");
    bytes += merged.toText().toUtf8();
    try {
        writeFileSafely(m_fileName, bytes);
    } catch (const std::exception &e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
    m_sections = std::move(merged.m_sections);
    reindex();
    m_changed.clear();
    return true;
}
