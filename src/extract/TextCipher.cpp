/*
 * Encodes and decodes the document by adding or subtracting the repeated key from each UTF-16
 * unit. The encoded text starts with an MD5 digest of the key as its first line, so decoding can
 * reject a wrong key before shifting. Key files are read and written in the byte-order-mark
 * encoding they came with.
 */
#include "extract/TextCipher.h"
#include "files/TextEncoding.h"

#include <QCryptographicHash>

QString keyDigest(const QString &key)
{
    QByteArray ascii;
    ascii.reserve(key.size());
    // Units above 127 become '?', so the digest input is plain ASCII bytes, one per key unit.
    for (QChar c : key)
        ascii.append(c.unicode() > 127 ? '?' : char(c.unicode()));
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex().toUpper());
}

QString shiftByKey(const QString &text, const QString &key, bool subtract)
{
    const qsizetype n = key.size();
    const qsizetype m = text.size();
    QString out(m, Qt::Uninitialized);
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *k = reinterpret_cast<const char16_t *>(key.constData());
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    qsizetype j = 0;
    for (qsizetype p = 0; p < m; ++p) {
        // The char16_t cast wraps modulo 65536, so subtracting the same key restores every unit:
        // 'a' (97) plus 'b' (98) gives 195, and 195 minus 98 gives 97 again.
        o[p] = subtract ? char16_t(t[p] - k[j]) : char16_t(t[p] + k[j]);
        if (++j == n)
            j = 0;
    }
    return out;
}

namespace {

CommandResult cipherWarning(const char *text, MessageKind kind = MessageKind::Warning)
{
    CommandResult r;
    r.kind = kind;
    r.message = QString::fromLatin1(text);
    r.title = QString::fromLatin1(kCipherTitle);
    return r;
}

std::optional<CommandResult> refusal(const QString &text, const QString &key)
{
    // Checked before any shifting, since shiftByKey steps through the key and needs at least one
    // unit.
    if (key.isEmpty())
        return cipherWarning(interfaceText("Key cannot be empty!"));
    if (lineCountOf(text) == 0)
        return cipherWarning(interfaceText("Write something first!"));
    return std::nullopt;
}

} // namespace

CommandResult encodeText(const QString &text, const QString &key)
{
    if (auto r = refusal(text, key))
        return *r;
    return rewritten(keyDigest(key) + QStringLiteral("\r\n") + shiftByKey(text, key, false));
}

CommandResult decodeText(const QString &text, const QString &key)
{
    if (auto r = refusal(text, key))
        return *r;
    // The first line ends at the first CR LF, lone CR or lone LF.
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
        ++end;
    if (QStringView(text).first(end) != keyDigest(key))
        return cipherWarning(interfaceText("Wrong Key!"), MessageKind::Error);
    qsizetype body = end;
    // Trace: "D\r\nX" has end 1; the CR moves body to 2 and the LF after it to 3. For "D\n\nX"
    // only the first LF is taken, and the second stays in the body.
    if (body < text.size() && text.at(body) == u'\r')
        ++body;
    if (body < text.size() && text.at(body) == u'\n' && (body == end || text.at(end) == u'\r'))
        ++body;
    return rewritten(shiftByKey(text.sliced(body), key, true));
}

KeyFileText readKeyFile(const QByteArray &bytes)
{
    KeyFileText k;
    switch (detectBom(bytes)) {
    case BomKind::Utf8:
        k.bom = bytes.first(3);
        k.ansi = false;
        k.text = decodeUtf8Lenient(bytes.sliced(3));
        break;
    case BomKind::Utf16LE:
    case BomKind::Utf16BE: {
        const DecodedText d = decodeDocument(bytes);
        k.bom = bytes.first(2);
        k.ansi = false;
        k.text = d.text;
        break;
    }
    case BomKind::None:
        k.text = decodeAnsi(bytes);
        break;
    }
    return k;
}

QByteArray writeKeyFile(const QString &key, const KeyFileText &loadedAs, qsizetype *firstBad)
{
    // Reset first, so callers see -1 whenever the ANSI path is not taken.
    if (firstBad)
        *firstBad = -1;
    if (loadedAs.ansi)
        return encodeAnsi(key, firstBad);
    if (loadedAs.bom.size() == 3)
        return encodeDocument(key, TextEncoding::Utf8Bom, true);
    // A UTF-16 little-endian mark starts with 0xFF; any other two-byte mark is taken as
    // big-endian.
    const TextEncoding enc = loadedAs.bom.startsWith('\xFF') ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    return encodeDocument(key, enc, true);
}
