// Reading and writing the data folder's small list files.
#include "files/StateFiles.h"

#include "core/FileWrite.h"
#include "files/TextEncoding.h"

#include <QFile>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

QStringList splitLines(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // A line ends at CR, LF or CR LF taken as one break, and a final break starts no new line:
        // "a\r\nb\n" gives "a" and "b".
        out << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        out << text.mid(start);
    return out;
}

// The valid UTF-8 prefix as text. Not QString::fromUtf8, which would drop a
// U+FEFF at the start of the first line as if it were a second mark.
QString validUtf8Text(const QByteArray &body)
{
    return decodeUtf8Strict(body.left(validUtf8Prefix(body))).value_or(QString());
}

// Drops a last line that no line break ends.
QStringList completeLines(const QString &text)
{
    QStringList lines = splitLines(text);
    // For example, "x\ny" keeps only "x", since "y" may be an entry that was cut off, while
    // "x\ny\r" keeps both.
    if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r') && !lines.isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QByteArray encodeStateLines(const QStringList &lines)
{
    QByteArray out = kUtf8Bom;
    for (const QString &l : lines) {
        out += l.toUtf8();
        out += "\r\n";
    }
    return out;
}

qsizetype validUtf8Prefix(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        int len = 0;
        // The second byte has a narrower range after E0, ED, F0 and F4; after E0 and F0 this rules
        // out overlong forms.
        unsigned char lo = 0x80, hi = 0xBF;   // range of the second byte
        if (b < 0x80) len = 1;
        else if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b == 0xE0) { len = 3; lo = 0xA0; }
        else if (b == 0xED) { len = 3; hi = 0x9F; }          // no surrogates
        else if (b >= 0xE1 && b <= 0xEF) len = 3;
        else if (b == 0xF0) { len = 4; lo = 0x90; }
        else if (b == 0xF4) { len = 4; hi = 0x8F; }          // not above U+10FFFF
        else if (b >= 0xF1 && b <= 0xF3) len = 4;
        else return i;
        // A character cut off by the end counts as invalid: "A" followed by E2 82 gives 1.
        if (i + len > n)
            return i;
        for (int k = 1; k < len; ++k) {
            const unsigned char c = p[i + k];
            if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF))
                return i;
        }
        i += len;
    }
    return n;
}

QStringList decodeStateLines(const QByteArray &bytes)
{
    if (kUtf8Bom.startsWith(bytes))
        return {};   // empty, or cut off inside the mark
    const bool utf8Mark = bytes.startsWith(kUtf8Bom);
    const QByteArray body = utf8Mark ? bytes.mid(3) : bytes;
    if (const std::optional<QString> text = decodeUtf8Strict(body))
        return splitLines(*text);
    // With a mark, broken UTF-8 is read as far as it is valid and only its complete lines are
    // kept; without a mark, the bytes go to the general detection.
    if (utf8Mark)
        return completeLines(validUtf8Text(body));
    return splitLines(decodeDocument(bytes).text);
}

QStringList decodeCompleteUtf8Lines(const QByteArray &bytes)
{
    const QByteArray body = bytes.startsWith(kUtf8Bom) ? bytes.mid(3) : bytes;
    return completeLines(validUtf8Text(body));
}

QByteArray readStateFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // A read error after opening also gives an empty array, so a half-read file is never returned.
    return f.error() == QFileDevice::NoError ? bytes : QByteArray();
}

void writeFileWhole(const QString &path, const QByteArray &bytes, unsigned newFileMode)
{
    writeFileSafely(path, bytes, newFileMode);
}

QStringList addRecentPath(QStringList list, const QString &path, int limit)
{
    // Removing first and then appending moves an existing path to the newest end: ["a","b"] plus
    // "a" gives ["b","a"].
    list.removeAll(path);
    list.append(path);
    // The oldest entries go from the front: with the default limit of 10, an eleventh path drops
    // the first one.
    while (list.size() > limit)
        list.removeFirst();
    return list;
}
