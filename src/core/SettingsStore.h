#pragma once
// In-memory INI document over settings.ini (the `Ini` of the main window).
// Format: UTF-8, written with a byte-order mark and CR LF line breaks; section
// and key names match without regard to case. Reads never touch the disk.
// Several windows may share one file: UpdateFile writes only this store's own
// changes onto the file as it is then, so no window undoes another's settings.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

class SettingsStore
{
public:
    SettingsStore() = default;

    // Opens the store over fileName. A missing file gives an empty store.
    // Returns false (and leaves the store empty) when the file cannot be read
    // or is not valid UTF-8; *error receives the reason.
    bool open(const QString &fileName, QString *error = nullptr);
    // Store over no file: reads and writes in memory, UpdateFile does nothing.
    void openEmpty();
    // Parses INI text (already decoded); the result counts as unchanged.
    void parse(const QString &text);

    QString fileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    bool ValueExists(const QString &section, const QString &key) const;
    void DeleteKey(const QString &section, const QString &key);
    // Writes the keys written or deleted since open or the last successful
    // save onto the file as it is on disk now, under a lock file beside it
    // ("settings.ini.lock"), replacing the file atomically. Afterwards the
    // store holds what was written: its own values for the keys it changed,
    // the file's values for all others. On failure (file locked too long,
    // unreadable, not writable) returns false with *error, leaves the file
    // whole and keeps the changes for the next save.
    bool UpdateFile(QString *error = nullptr);

    QString toText() const;

private:
    struct Entry { QString key; QString value; };
    // Entries in file order (the order written back), found through a hash
    // of their case-folded keys.
    struct Section {
        QString name;
        QVector<Entry> entries;
        QHash<QString, qsizetype> at;   // case-folded key -> index in entries
        void add(Entry e);
        qsizetype indexOf(const QString &key) const;
        void reindex();
    };
    using KeyId = std::pair<QString, QString>;   // case-folded section and key
    enum class FileState { Missing, Read, Unreadable, Damaged };
    static KeyId keyId(const QString &section, const QString &key);
    static FileState readFile(const QString &fileName, QString *text, QString *error);
    const Entry *find(const QString &section, const QString &key) const;
    Section *section(const QString &name, bool create);
    void mergeChanges(const SettingsStore &mine);
    void reindex();

    QString m_fileName;
    QVector<Section> m_sections;
    QHash<QString, qsizetype> m_sectionAt;   // case-folded name -> index in m_sections
    QSet<KeyId> m_changed;   // written or deleted since open or the last save
};

// Reads the integer the way the store does: optional sign and decimal digits,
// surrounding blanks allowed; anything else is not an integer.
bool parseIniInteger(const QString &text, int *value);
