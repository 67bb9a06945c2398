#pragma once
// Spelling, the text side: the words of a line as the checker reads them, the
// installed dictionaries by language tag, the personal word list file, and the
// mark the next-misspelling command goes to. QtCore only.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

// A word inside a line, in UTF-16 units.
struct WordSpan {
    int start = 0;
    int length = 0;
    bool operator==(const WordSpan &) const = default;
};

// The words worth checking: runs of letters (an apostrophe between letters
// belongs to the word). Runs that hold digits, and every word of a stretch
// that looks like an address, a path or an identifier (holds "@", "/", "\",
// "_" or "://", or a dot between letters), are left alone.
QList<WordSpan> spellingWords(QStringView line);

// A dictionary on this machine: its language tag ("en-US") and its two files.
struct DictionaryFiles {
    QString tag;
    QString affixFile;   // .aff
    QString wordFile;    // .dic
};

// "en_US" -> "en-US": the file name's language tag.
QString dictionaryTag(const QString &baseName);

// Every dictionary with both files in the folders, sorted by tag; when two
// folders hold the same tag the first folder wins.
QList<DictionaryFiles> findDictionaries(const QStringList &folders);

// Where dictionaries are looked for: the folders of DICPATH (as Hunspell's own
// tools read it), then the system's folder.
QStringList dictionaryFolders();

// The personal word list: one word per line. Blank lines and the blanks around
// a word are dropped, and so are repeats.
QStringList parseWordList(const QByteArray &bytes);
QByteArray encodeWordList(const QStringList &words);

// The next-misspelling search over marks sorted by start, (start, length) in
// text offsets, from the caret: a caret on a mark (its end included) skips that
// mark; the search goes on to the end and then wraps from the start. The index
// of the mark to select, or -1 when there is none.
int nextMisspelling(const QList<QPair<qint64, qint64>> &marks, qint64 caret);
