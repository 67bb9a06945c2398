#pragma once
// In-memory INI document over settings.ini (the `Ini` of the main window).
// Format: UTF-8, written with a byte-order mark and CR LF line breaks; section
// and key names match without regard to case. Reads never touch the disk;
// UpdateFile writes the whole document back atomically.
#include <QString>
#include <QStringList>
#include <QVector>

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
    // Parses INI text (already decoded).
    void parse(const QString &text);

    QString fileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    bool ValueExists(const QString &section, const QString &key) const;
    void DeleteKey(const QString &section, const QString &key);
    // Writes the whole store to its file, replacing it atomically: a failure
    // leaves the previous file whole. Returns false with *error on failure.
    bool UpdateFile(QString *error = nullptr);

    QString toText() const;

private:
    struct Entry { QString key; QString value; };
    struct Section { QString name; QVector<Entry> entries; };
    const Entry *find(const QString &section, const QString &key) const;
    Section *section(const QString &name, bool create);

    QString m_fileName;
    QVector<Section> m_sections;
};

// Reads the integer the way the store does: optional sign and decimal digits,
// surrounding blanks allowed; anything else is not an integer.
bool parseIniInteger(const QString &text, int *value);
