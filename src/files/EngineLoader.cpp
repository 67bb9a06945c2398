/*
 * Turns file bytes into text for an encoding the caller gives. engineDecode first strips only the
 * byte-order mark that belongs to that encoding, then decodes. Strict UTF-8 that fails yields no
 * result, and ANSI under the programmer's engine may become UTF-8 after a look at its first high
 * byte. sharedReadDecode instead lets any mark found override the given encoding and never refuses
 * the bytes.
 */
#include "files/EngineLoader.h"

#include <QStringDecoder>

namespace {
QString decodeUtf16(const QByteArray &bytes, bool bigEndian)
{
    QStringDecoder dec(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                       QStringDecoder::Flag::Stateless);
    return dec.decode(bytes);
}

bool startsWith(const QByteArray &b, const char *mark, int n)
{
    // The size test comes first so memcmp never reads past a shorter array.
    return b.size() >= n && memcmp(b.constData(), mark, size_t(n)) == 0;
}
}

std::optional<EngineLoadResult> engineDecode(const QByteArray &bytes, TextEncoding given,
                                             bool programmersEngine)
{
    EngineLoadResult r;
    r.encoding = given;
    QByteArray body = bytes;
    bool hadBom = false;
    switch (given) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        // Utf8 and Utf8Bom both drop a UTF-8 mark if present; a UTF-16 mark in a file given as
        // UTF-8 stays in the body and makes the strict decode fail.
        if (startsWith(bytes, "\xEF\xBB\xBF", 3)) { body = bytes.mid(3); hadBom = true; }
        break;
    case TextEncoding::Utf16LE:
        if (startsWith(bytes, "\xFF\xFE", 2)) { body = bytes.mid(2); hadBom = true; }
        break;
    case TextEncoding::Utf16BE:
        if (startsWith(bytes, "\xFE\xFF", 2)) { body = bytes.mid(2); hadBom = true; }
        break;
    case TextEncoding::Ansi:
        break;
    }

    switch (given) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom: {
        auto t = decodeUtf8Strict(body);
        if (!t)
            return std::nullopt;
        r.text = *t;
        break;
    }
    case TextEncoding::Utf16LE: r.text = decodeUtf16(body, false); break;
    case TextEncoding::Utf16BE: r.text = decodeUtf16(body, true); break;
    case TextEncoding::Ansi: {
        bool sniffedUtf8 = false;
        if (programmersEngine) {
            // Within the first 16384 bytes, a first byte above 127 that starts a
            // valid UTF-8 sequence makes the whole file UTF-8.
            const qsizetype limit = qMin<qsizetype>(body.size(), 16384);
            for (qsizetype i = 0; i < limit; ++i) {
                const uchar c = uchar(body[i]);
                if (c < 0x80)
                    continue;
                // Only the first byte above 127 decides. For example, 0xC3 needs one more byte, so
                // "C3 A9" is tested and passes, while 0xE9 followed by a space fails and the file
                // stays ANSI. Bytes 0x80..0xC1 or above 0xF4 give -1 and also keep ANSI, and a
                // sequence cut off by the end of the file is not tested.
                int need = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : -1;
                if (need > 0 && i + need < body.size() + 0) {
                    sniffedUtf8 = decodeUtf8Strict(body.mid(i, need + 1)).has_value();
                }
                break;
            }
        }
        if (sniffedUtf8) {
            // A good first sequence does not vouch for the rest; a later invalid byte returns
            // nullopt here.
            auto t = decodeUtf8Strict(body);
            if (!t)
                return std::nullopt;
            r.text = *t;
            r.encoding = TextEncoding::Utf8;
        } else {
            r.text = decodeAnsi(body);
        }
        break;
    }
    }
    // The classic engine keeps the defaults: no mark to write and CR LF.
    if (programmersEngine) {
        r.writeBom = hadBom;
        r.lineBreaks = detectLineBreakStyle(r.text);
    }
    return r;
}

EngineLoadResult sharedReadDecode(const QByteArray &bytes, TextEncoding given)
{
    EngineLoadResult r;
    r.encoding = given;
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        r.text = decodeUtf8Lenient(bytes.mid(3));
        r.encoding = TextEncoding::Utf8;
        r.writeBom = true;
    } else if (startsWith(bytes, "\xFF\xFE", 2)) {
        r.text = decodeUtf16(bytes.mid(2), false);
        r.encoding = TextEncoding::Utf16LE;
        r.writeBom = true;
    } else if (startsWith(bytes, "\xFE\xFF", 2)) {
        r.text = decodeUtf16(bytes.mid(2), true);
        r.encoding = TextEncoding::Utf16BE;
        r.writeBom = true;
    } else {
        switch (given) {
        case TextEncoding::Ansi: r.text = decodeAnsi(bytes); break;
        case TextEncoding::Utf16LE: r.text = decodeUtf16(bytes, false); break;
        case TextEncoding::Utf16BE: r.text = decodeUtf16(bytes, true); break;
        // Utf8 and Utf8Bom land here; the encoding stays as given even though no mark was found,
        // and writeBom stays false.
        default: r.text = decodeUtf8Lenient(bytes); break;
        }
    }
    r.lineBreaks = detectLineBreakStyle(r.text);
    return r;
}
