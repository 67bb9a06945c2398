/*
 * Finds the words of a line a spell checker should see, the installed dictionaries, the personal
 * word list's lines, and the next misspelling mark. spellingWords cuts the line at white space,
 * drops every chunk looksTechnical flags, and passes the rest to wordsOfChunk, which walks code
 * points and keeps letter runs free of digits. findDictionaries pairs each readable .dic with the
 * .aff of the same base name in the same folder, and the word list is read and written in the
 * state-line format.
 */
#include "aids/SpellWords.h"
#include "files/StateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// A high surrogate followed by a low one becomes one code point; a lone surrogate comes back as
// itself with units set to 1.
char32_t codePointAt(QStringView s, qsizetype i, int *units)
{
    const char16_t c = s.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
        *units = 2;
        return QChar::surrogateToUcs4(c, s.at(i + 1).unicode());
    }
    *units = 1;
    return c;
}

// Marks count as letters, so a combining accent stays inside its word.
bool isLetter(char32_t c) { return QChar::isLetter(c) || QChar::isMark(c); }
bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// A stretch of text between blanks that reads as an address, a path or an identifier.
bool looksTechnical(QStringView chunk)
{
    if (chunk.contains(u'@') || chunk.contains(u'/') || chunk.contains(u'\\') || chunk.contains(u'_'))
        return true;
    // Only inner positions are tested, so a trailing full stop ("end.") is not technical while
    // "e.g" is.
    for (qsizetype i = 1; i + 1 < chunk.size(); ++i)
        if (chunk.at(i) == u'.' && chunk.at(i - 1).isLetterOrNumber() && chunk.at(i + 1).isLetterOrNumber())
            return true;
    return false;
}

void wordsOfChunk(QStringView line, qsizetype from, qsizetype to, QList<WordSpan> &out)
{
    qsizetype i = from;
    while (i < to) {
        int units = 1;
        char32_t c = codePointAt(line, i, &units);
        if (!isLetter(c) && !QChar::isDigit(c)) {
            i += units;
            continue;
        }
        // A run of letters and digits, apostrophes allowed between letters.
        const qsizetype start = i;
        bool digits = false;
        qsizetype end = i;
        while (i < to) {
            c = codePointAt(line, i, &units);
            if (isLetter(c) || QChar::isDigit(c)) {
                digits = digits || QChar::isDigit(c);
                i += units;
                end = i;
                continue;
            }
            int next = 1;
            // The apostrophe is kept only when a letter follows it inside the chunk: "don't" is
            // one span of 5, while "dogs'" gives "dogs" with the apostrophe left outside end.
            if (isApostrophe(c) && i + units < to && isLetter(codePointAt(line, i + units, &next)) && end > start) {
                i += units;
                continue;
            }
            break;
        }
        // One digit anywhere drops the whole run, as in "abc1" or "x2y".
        if (!digits && end > start)
            out.append({int(start), int(end - start)});
    }
}

} // namespace

QList<WordSpan> spellingWords(QStringView line)
{
    QList<WordSpan> out;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && !line.at(i).isSpace())
            ++i;
        // Example: "see foo_bar now" gives spans (0,3) and (12,3); the middle chunk is dropped for
        // its underscore.
        if (i > start && !looksTechnical(line.sliced(start, i - start)))
            wordsOfChunk(line, start, i, out);
    }
    return out;
}

QString dictionaryTag(const QString &baseName)
{
    QString tag = baseName;
    tag.replace(u'_', u'-');
    return tag;
}

QList<DictionaryFiles> findDictionaries(const QStringList &folders)
{
    QList<DictionaryFiles> out;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QFileInfoList words = dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &dic : words) {
            const QString affix = dir.filePath(dic.completeBaseName() + QStringLiteral(".aff"));
            const QString tag = dictionaryTag(dic.completeBaseName());
            // A tag is marked seen only after its .aff proved readable, so a pair with an
            // unreadable .aff in one folder does not hide the same tag in a later folder.
            if (tag.isEmpty() || seen.contains(tag) || !QFileInfo(affix).isReadable())
                continue;
            seen.insert(tag);
            out.append({tag, affix, dic.filePath()});
        }
    }
    std::sort(out.begin(), out.end(), [](const DictionaryFiles &a, const DictionaryFiles &b) { return a.tag < b.tag; });
    return out;
}

QStringList dictionaryFolders()
{
    QStringList folders = qEnvironmentVariable("DICPATH").split(u':', Qt::SkipEmptyParts);
    // The system folder comes last, so a DICPATH folder wins on a repeated tag.
    folders.append(QStringLiteral("/usr/share/hunspell"));
    return folders;
}

QStringList parseWordList(const QByteArray &bytes)
{
    QStringList out;
    QSet<QString> seen;
    // Repeats are compared after trimming and case sensitively; each word keeps the place of its
    // first line.
    for (const QString &line : decodeStateLines(bytes)) {
        const QString word = line.trimmed();
        if (word.isEmpty() || seen.contains(word))
            continue;
        seen.insert(word);
        out.append(word);
    }
    return out;
}

QByteArray encodeWordList(const QStringList &words) { return encodeStateLines(words); }

// Example with marks (5,3) and (12,4): caret 7 is on the first mark, so from is 8 and the answer
// is 1; caret 14 gives from 16, no mark starts later, and the search wraps to 0.
int nextMisspelling(const QList<QPair<qint64, qint64>> &marks, qint64 caret)
{
    qint64 from = caret;
    for (const auto &[start, length] : marks)
        if (start <= caret && caret <= start + length) {
            from = start + length;
            break;
        }
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i].first > from)
            return i;
    // Wrapped round: the first mark, which may be the one the caret stands on.
    return marks.isEmpty() ? -1 : 0;
}
