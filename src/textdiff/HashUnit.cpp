/*
 * Computes CRC-32 hashes of text lines, taking each UTF-16 code unit as two little-endian bytes.
 * The lookup tables are built once, on first use, through a function-local static, and every entry
 * point shares them. On little-endian hosts the UTF-16 path reads eight bytes per round.
 * Utf8TextCrc32 decodes UTF-8 on the fly to the same code units and gives the same value.
 * ComputeLineHash optionally drops white space and upper-cases the line before hashing it.
 */
#include "textdiff/HashUnit.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

namespace {

// Slicing-by-8 tables: table[0] is the classic byte table, table[n] advances
// a byte that lies n positions further back.
struct CrcTables {
    std::array<std::array<quint32, 256>, 8> t{};
    // t[0] runs each byte value through eight shift-and-xor rounds. Each t[n] pushes one more zero
    // byte through t[0] after t[n-1], so it matches a byte n places further back.
    CrcTables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[0][i] = c;
        }
        for (quint32 i = 0; i < 256; ++i)
            for (int n = 1; n < 8; ++n)
                t[n][i] = (t[n - 1][i] >> 8) ^ t[0][t[n - 1][i] & 0xFF];
    }
};

// Built on first call and reused after that; C++ makes the initialisation of a local static
// thread-safe.
const CrcTables &tables()
{
    static const CrcTables tabs;
    return tabs;
}

inline quint32 crcByte(const CrcTables &tb, quint32 crc, quint8 b)
{
    return (crc >> 8) ^ tb.t[0][(crc ^ b) & 0xFF];
}

} // namespace

quint32 TextCrc32(const QChar *text, qsizetype length)
{
    // Null or empty text returns 0, the same value the empty input gives (0xFFFFFFFF xored with
    // itself).
    if (!text || length <= 0)
        return 0;
    const CrcTables &tb = tables();
    quint32 crc = 0xFFFFFFFFu;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // In memory the code units already are little-endian byte pairs.
    const auto *p = reinterpret_cast<const quint8 *>(text);
    size_t n = size_t(length) * 2;
    // Each round hashes four code units. crc is xored into the first four bytes, and each byte is
    // looked up in the table for its distance from the end, t[7] for the first. memcpy avoids
    // unaligned reads.
    while (n >= 8) {
        quint32 lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= crc;
        crc = tb.t[7][lo & 0xFF] ^ tb.t[6][(lo >> 8) & 0xFF] ^ tb.t[5][(lo >> 16) & 0xFF]
            ^ tb.t[4][lo >> 24] ^ tb.t[3][hi & 0xFF] ^ tb.t[2][(hi >> 8) & 0xFF]
            ^ tb.t[1][(hi >> 16) & 0xFF] ^ tb.t[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    // n is even here, so at most six bytes (three code units) are left over.
    while (n--)
        crc = crcByte(tb, crc, *p++);
#else
    // Feeds the low byte of each unit first, so big-endian hosts give the same hash.
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = text[i].unicode();
        crc = crcByte(tb, crc, quint8(u & 0xFF));
        crc = crcByte(tb, crc, quint8(u >> 8));
    }
#endif
    return crc ^ 0xFFFFFFFFu;
}

quint32 TextCrc32(QStringView text)
{
    return TextCrc32(text.data(), text.size());
}

quint32 Utf8TextCrc32(const char *utf8, qsizetype n)
{
    if (n <= 0)
        return 0;
    const CrcTables &tb = tables();
    const auto *p = reinterpret_cast<const quint8 *>(utf8);
    const quint8 *end = p + n;
    quint32 crc = 0xFFFFFFFFu;
    const auto unit = [&](char16_t u) {
        crc = crcByte(tb, crc, quint8(u & 0xFF));
        crc = crcByte(tb, crc, quint8(u >> 8));
    };
    while (p < end) {
        // Four ASCII bytes are eight bytes of little-endian UTF-16.
        quint32 w;
        // For "AB…", lo packs 0x41, 0x00, 0x42, 0x00 before the xor. Bytes 2 and 3 then take the
        // places of units three and four.
        if (end - p >= 4 && (std::memcpy(&w, p, 4), (w & 0x80808080u) == 0)) {
            const quint32 lo = (p[0] | quint32(p[1]) << 16) ^ crc;
            // The high bytes of the last two units are zero, and every
            // table's entry for zero is zero.
            crc = tb.t[7][lo & 0xFF] ^ tb.t[6][(lo >> 8) & 0xFF] ^ tb.t[5][(lo >> 16) & 0xFF]
                ^ tb.t[4][lo >> 24] ^ tb.t[3][p[2]] ^ tb.t[1][p[3]];
            p += 4;
            continue;
        }
        const quint8 b = *p;
        char32_t cp;
        int len;
        // The lead byte sets the sequence length. A sequence cut off by the end takes only the
        // bytes that are there.
        if (b < 0x80) { cp = b; len = 1; }
        else if (b < 0xE0) { cp = b & 0x1F; len = 2; }
        else if (b < 0xF0) { cp = b & 0x0F; len = 3; }
        else { cp = b & 0x07; len = 4; }
        for (int k = 1; k < len && p + k < end; ++k)
            cp = (cp << 6) | (p[k] & 0x3F);
        p += len;
        // Characters above the BMP hash as their surrogate pair, as QString stores them; U+10000
        // becomes D800 DC00.
        if (cp >= 0x10000) {
            unit(QChar::highSurrogate(cp));
            unit(QChar::lowSurrogate(cp));
        } else {
            unit(char16_t(cp));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

bool IsHashWhiteSpace(char16_t c)
{
    // Latin-1 by list: tab to carriage return, space, 133 and the no-break space 160.
    if (c <= 255)
        return (c >= 9 && c <= 13) || c == 32 || c == 133 || c == 160;
    switch (QChar::category(char32_t(c))) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

quint32 ComputeLineHash(QStringView line, bool ignoreCase, bool ignoreWhiteSpace,
                        const QLocale &locale)
{
    // With no folding the line is hashed in place, without a copy.
    if (!ignoreCase && !ignoreWhiteSpace)
        return TextCrc32(line);
    QVarLengthArray<QChar, 256> kept;
    QStringView text = line;
    if (ignoreWhiteSpace) {
        const QChar *p = line.data();
        const qsizetype n = line.size();
        qsizetype i = 0;
        // Finds the first white space. A line without any is not copied.
        while (i < n && !IsHashWhiteSpace(p[i].unicode()))
            ++i;
        if (i < n) {   // copy only lines that hold white space
            kept.reserve(n);
            kept.append(p, i);
            for (; i < n; ++i)
                if (!IsHashWhiteSpace(p[i].unicode()))
                    kept.append(p[i]);
            text = QStringView(kept.constData(), kept.size());
        }
    }
    if (!ignoreCase)
        return TextCrc32(text);
    // Plain ASCII upper-cases the same under every locale but those that map
    // i to a dotted capital I; spare those lines the locale's full casing.
    const QLocale::Language language = locale.language();
    // Skipped for Turkish and Azerbaijani, where lower i does not upper-case to plain I.
    if (language != QLocale::Turkish && language != QLocale::Azerbaijani) {
        const QChar *p = text.data();
        const qsizetype n = text.size();
        QVarLengthArray<QChar, 256> upper(n);
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = p[i].unicode();
            // The first non-ASCII unit sends the whole text to the locale's toUpper, whose result
            // may differ in length.
            if (c >= 0x80)
                break;
            // 'q' (0x71) becomes 'Q' (0x51); anything outside a-z stays as it is.
            upper[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
        }
        if (i == n)
            return TextCrc32(upper.constData(), n);
    }
    return TextCrc32(locale.toUpper(text.toString()));
}

// hashes[i] belongs to lines[i].
std::vector<quint32> ComputeLineHashes(const QStringList &lines, bool ignoreCase,
                                       bool ignoreWhiteSpace, const QLocale &locale)
{
    std::vector<quint32> hashes;
    hashes.reserve(size_t(lines.size()));
    for (const QString &l : lines)
        hashes.push_back(ComputeLineHash(l, ignoreCase, ignoreWhiteSpace, locale));
    return hashes;
}
