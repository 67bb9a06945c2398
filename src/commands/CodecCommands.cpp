/*
 * Converts text to and from Base64, HTML entities, URL encoding, ordinal values and number words.
 * The command functions return either an error built by failed or their output passed to
 * rewritten. Encoders that work on bytes first turn the text into UTF-8 through toUtf8 or
 * appendUtf8. Decoders collect bytes and then require strict UTF-8 through decodeUtf8, failing
 * with kUtf8MappingError otherwise. HTML decoding looks names up in a hash built once from
 * kEntities, and it stops at the first bad numeric reference.
 */
#include "commands/CodecCommands.h"
#include "commands/NumberWords.h"

#include <QHash>
#include <QStringDecoder>

namespace {

CommandResult failed(const QString &message)
{
    // Only kind and message are set here.
    CommandResult r;
    r.kind = MessageKind::Error;
    r.message = message;
    return r;
}

// Strict UTF-8: any invalid sequence (overlong, surrogate, truncated) fails.
bool decodeUtf8(const QByteArray &bytes, QString &out)
{
    // A leading EF BB BF is text here (U+FEFF), not a mark to drop.
    QStringDecoder dec(QStringDecoder::Utf8,
                       QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    out = dec.decode(bytes);
    // hasError reports any invalid input seen during this decode. out is filled either way, and
    // callers drop it on failure.
    return !dec.hasError();
}

// UTF-8 of a text; a lone surrogate, which has no UTF-8 form, becomes U+FFFD.
void appendUtf8(QByteArray &out, char32_t c)
{
    // Emits 1 to 4 bytes by code point range. For example, U+00E9 takes the two-byte branch, 0xC0
    // | 3 and 0x80 | 0x29, giving C3 A9.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Reads the code point at i (a surrogate pair together) and advances i.
char32_t nextCodePoint(const QString &s, qsizetype &i)
{
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        const char32_t cp = QChar::surrogateToUcs4(c, s[i + 1].unicode());
        i += 2;
        return cp;
    }
    ++i;
    return c;
}

// A character's index in this string is its 6-bit Base64 value; base64Decode builds its reverse
// table from it.
const char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for anything that is not an ASCII hex digit, and callers treat that as rejection.
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

} // namespace

// ---------------------------------------------------------------- Base64

CommandResult base64Encode(const QString &text)
{
    const QByteArray b64 = text.toUtf8().toBase64();
    const qsizetype n = b64.size();
    // A CRLF goes after every 76 output characters but never after the last, so breaks is (n - 1)
    // / 76: 152 characters give one break and 153 give two. The string is allocated uninitialised
    // at exactly this size, so the loop must fill every slot.
    const qsizetype breaks = n > 0 ? (n - 1) / 76 : 0;
    QString out(n + breaks * 2, Qt::Uninitialized);
    QChar *o = out.data();
    const char *in = b64.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && i % 76 == 0) {
            *o++ = u'\r';
            *o++ = u'\n';
        }
        *o++ = QLatin1Char(in[i]);
    }
    return rewritten(out);
}

CommandResult base64Decode(const QString &text)
{
    // Reverse lookup for ASCII only, where -1 marks a non-Base64 character. Such characters are
    // skipped, not rejected; this includes '=' padding, line breaks and anything above 127.
    signed char value[128];
    std::fill(std::begin(value), std::end(value), -1);
    for (int k = 0; k < 64; ++k)
        value[int(kBase64Alphabet[k])] = char(k);

    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4 + 3);
    quint32 acc = 0;
    int bits = 0;
    int inGroup = 0;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 128 || value[c] < 0)
            continue;
        // Each digit adds 6 bits, and a byte is taken as soon as 8 are pending. For "TWE=", T (19)
        // and W (22) give 12 bits and the byte 77 ('M'). E (4) brings 10 bits and the byte 97
        // ('a'). The '=' is skipped, so the result is "Ma".
        acc = (acc << 6) | quint32(value[c]);
        bits += 6;
        ++inGroup;
        if (bits >= 8) {
            bits -= 8;
            bytes += char((acc >> bits) & 0xFF);
        }
        if (inGroup == 4) {  // a full group ends on a byte boundary
            // Clearing after four digits keeps acc within 24 bits. Bits left over from a final
            // partial group are dropped.
            inGroup = 0;
            bits = 0;
            acc = 0;
        }
    }
    QString out;
    if (!decodeUtf8(bytes, out))
        return failed(kUtf8MappingError);
    return rewritten(out);
}

// ---------------------------------------------------------------- HTML

QString htmlEncode(const QString &text)
{
    // Only the double quote, the ampersand and the angle brackets are escaped; the apostrophe and
    // all non-ASCII text pass through. The reserve adds an eighth of the length for entity growth.
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("&quot;"); break;
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        default: out += c; break;
        }
    }
    return out;
}

CommandResult htmlEncodeCommand(const QString &text)
{
    return rewritten(htmlEncode(text));
}

namespace {

// An entity name without '&' and ';', and the single UTF-16 unit it decodes to.
struct Entity {
    const char *name;
    char16_t code;
};

// The 252 character entity references of HTML 4.01 plus apos.
const Entity kEntities[] = {
    // Latin-1
    {"nbsp", 160}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164},
    {"yen", 165}, {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169},
    {"ordf", 170}, {"laquo", 171}, {"not", 172}, {"shy", 173}, {"reg", 174},
    {"macr", 175}, {"deg", 176}, {"plusmn", 177}, {"sup2", 178}, {"sup3", 179},
    {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183}, {"cedil", 184},
    {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189},
    {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194},
    {"Atilde", 195}, {"Auml", 196}, {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199},
    {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204},
    {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209},
    {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214},
    {"times", 215}, {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219},
    {"Uuml", 220}, {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224},
    {"aacute", 225}, {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229},
    {"aelig", 230}, {"ccedil", 231}, {"egrave", 232}, {"eacute", 233}, {"ecirc", 234},
    {"euml", 235}, {"igrave", 236}, {"iacute", 237}, {"icirc", 238}, {"iuml", 239},
    {"eth", 240}, {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244},
    {"otilde", 245}, {"ouml", 246}, {"divide", 247}, {"oslash", 248}, {"ugrave", 249},
    {"uacute", 250}, {"ucirc", 251}, {"uuml", 252}, {"yacute", 253}, {"thorn", 254},
    {"yuml", 255},
    // Symbols and Greek letters
    {"fnof", 402},
    {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917},
    {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922},
    {"Lambda", 923}, {"Mu", 924}, {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928},
    {"Rho", 929}, {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934},
    {"Chi", 935}, {"Psi", 936}, {"Omega", 937},
    {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949},
    {"zeta", 950}, {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954},
    {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958}, {"omicron", 959}, {"pi", 960},
    {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964}, {"upsilon", 965},
    {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969},
    {"thetasym", 977}, {"upsih", 978}, {"piv", 982},
    {"bull", 8226}, {"hellip", 8230}, {"prime", 8242}, {"Prime", 8243}, {"oline", 8254},
    {"frasl", 8260},
    {"weierp", 8472}, {"image", 8465}, {"real", 8476}, {"trade", 8482}, {"alefsym", 8501},
    {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596},
    {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659},
    {"hArr", 8660},
    {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711},
    {"isin", 8712}, {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721},
    {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733}, {"infin", 8734},
    {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746},
    {"int", 8747}, {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776},
    {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834},
    {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853},
    {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901},
    {"lceil", 8968}, {"rceil", 8969}, {"lfloor", 8970}, {"rfloor", 8971}, {"lang", 9001},
    {"rang", 9002}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829},
    {"diams", 9830},
    // Markup-significant and internationalisation characters
    {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62},
    {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376},
    {"circ", 710}, {"tilde", 732},
    {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205},
    {"lrm", 8206}, {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216},
    {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222},
    {"dagger", 8224}, {"Dagger", 8225}, {"permil", 8240}, {"lsaquo", 8249},
    {"rsaquo", 8250}, {"euro", 8364},
    // XML
    {"apos", 39},
};

const QHash<QString, char16_t> &entityTable()
{
    // Built once, on first use, in a function-local static. Keys are case-sensitive, so "Alpha"
    // and "alpha" decode to different letters.
    static const QHash<QString, char16_t> table = [] {
        QHash<QString, char16_t> t;
        for (const Entity &e : kEntities)
            t.insert(QLatin1String(e.name), e.code);
        return t;
    }();
    return table;
}

// Inclusive ranges, checked one by one.
bool inRanges(char16_t c, std::initializer_list<std::pair<char16_t, char16_t>> ranges)
{
    for (const auto &r : ranges)
        if (c >= r.first && c <= r.second)
            return true;
    return false;
}

// Tests single UTF-16 units only, so only BMP ranges appear. HtmlDecode applies it to the first
// unit after '&'.
bool isNameStart(char16_t c)
{
    return c == u':' || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
        || inRanges(c, {{0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0x2FF}, {0x370, 0x37D},
                        {0x37F, 0x1FFF}, {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
                        {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}});
}

// Adds digits, '-', '.', U+00B7 and two other ranges to the start set, for the units after the
// first.
bool isNameChar(char16_t c)
{
    return isNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

int htmlEntityCount()
{
    // Counts distinct names in the hash, not rows of kEntities.
    return int(entityTable().size());
}

QString HtmlDecode(const QString &text, QString *error)
{
    // Copies text up to each '&', then tries a numeric reference and then a named one. An '&' that
    // starts neither is copied as a literal, and scanning resumes just after it. So "&foo;", and
    // "&amp" with no ';', both stay as they are.
    const auto &table = entityTable();
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    qsizetype i = 0;  // 0-based here
    while (i < n) {
        const char16_t c = text[i].unicode();
        if (c != u'&') {
            out += QChar(c);
            ++i;
            continue;
        }
        // Nothing can be decoded from fewer than four units counted from the '&', the length of
        // "&#9;" or "&lt;". This also keeps the reads at i + 1 and i + 2 in range.
        const bool room = n - i >= 4;
        // Numeric reference.
        if (room && text[i + 1] == u'#') {
            // Only a lowercase 'x' selects hex. In "&#X41;" the decimal scan finds 'X' instead of
            // ';', and '#' is no name start, so the reference is copied literally.
            const bool hex = text[i + 2] == u'x';
            qsizetype k = i + (hex ? 3 : 2);
            const qsizetype digitsStart = k;
            // Decimal digits must be ASCII, because isDigit also accepts digits from other
            // scripts.
            while (k < n && (hex ? hexValue(text[k].unicode()) >= 0 : text[k].isDigit()
                                 && text[k].unicode() < 0x80))
                ++k;
            if (k < n && text[k] == u';') {
                const QStringView digits = QStringView(text).mid(digitsStart, k - digitsStart);
                bool ok = false;
                // Empty digits, as in "&#;", leave ok false and so report an error; toLongLong
                // also fails above the qint64 range.
                const qint64 v = digits.isEmpty() ? 0 : digits.toLongLong(&ok, hex ? 16 : 10);
                // No digits, a value beyond 32 bits, or one that is no code point.
                if (!ok || v > 0x10FFFF) {
                    // On a bad numeric reference the whole input comes back unchanged, with a
                    // 1-based position and at most 40 units of the reference. For "ab&#x110000;"
                    // the value exceeds U+10FFFF and the position is 3.
                    if (error)
                        *error = QStringLiteral("Invalid numeric character reference (%1) at position %2")
                                     .arg(QStringView(text).mid(i, k - i + 1).left(40).toString())
                                     .arg(i + 1);
                    return text;
                }
                const char32_t cp = char32_t(v);
                // Values above U+FFFF become a surrogate pair. Smaller values, including surrogate
                // values themselves, are appended as one unit.
                if (cp > 0xFFFF) {
                    out += QChar(QChar::highSurrogate(cp));
                    out += QChar(QChar::lowSurrogate(cp));
                } else {
                    out += QChar(char16_t(cp));
                }
                i = k + 1;
                continue;
            }
        }
        // Named reference.
        if (room && isNameStart(text[i + 1].unicode())) {
            qsizetype k = i + 2;
            while (k < n && isNameChar(text[k].unicode()))
                ++k;
            // The name counts only when ';' follows it directly and the table holds it.
            if (k < n && text[k] == u';') {
                const auto it = table.constFind(text.mid(i + 1, k - i - 1));
                if (it != table.constEnd()) {
                    out += QChar(it.value());
                    i = k + 1;
                    continue;
                }
            }
        }
        out += QChar(u'&');
        ++i;
    }
    // An empty error on return is how callers tell success from failure.
    if (error)
        error->clear();
    return out;
}

CommandResult htmlDecodeCommand(const QString &text)
{
    QString error;
    QString out = HtmlDecode(text, &error);
    if (!error.isEmpty())
        return failed(error);
    return rewritten(out);
}

// ---------------------------------------------------------------- URL

CommandResult urlEncode(const QString &text)
{
    // Letters, digits and the listed marks pass through, a space becomes '+', and other ASCII
    // becomes %XX with uppercase hex. Anything else becomes the percent-encoded bytes of its UTF-8
    // form. For example, "a é~" gives "a+%C3%A9%7E", because '~' is not in the pass-through list.
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(text.size() * 3 / 2);
    QByteArray utf8;
    auto pct = [&](unsigned char b) {
        out += u'%';
        out += QLatin1Char(hex[b >> 4]);
        out += QLatin1Char(hex[b & 15]);
    };
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
            || c == u'!' || c == u'$' || c == u'\'' || c == u'(' || c == u')' || c == u'*'
            || c == u'-' || c == u'.' || c == u'_' || c == u'@') {
            out += QChar(c);
            ++i;
        } else if (c == u' ') {
            out += u'+';
            ++i;
        } else if (c < 0x80) {
            pct((unsigned char)c);
            ++i;
        } else {
            // nextCodePoint advances i by one or two units, and a lone surrogate comes out as the
            // bytes of U+FFFD.
            utf8.clear();
            appendUtf8(utf8, nextCodePoint(text, i));
            for (char b : utf8)
                pct((unsigned char)b);
        }
    }
    return rewritten(out);
}

CommandResult urlDecode(const QString &text)
{
    // Bytes are collected and decoded as UTF-8 only at the end. Escapes that together form one
    // character, like %C3%A9, combine into it, while an unfinished sequence such as a lone %C3
    // makes the command fail.
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (c == u'%') {
            // "%%" stands for a literal '%' and is checked before the two-digit rule.
            if (i + 1 < n && text[i + 1] == u'%') {
                bytes += '%';
                i += 2;
                continue;
            }
            // Two units must follow '%'. The reported position is 1-based.
            if (n - i - 1 < 2)
                return failed(QStringLiteral("Error decoding URL style (%XX) encoded string at position %1")
                                  .arg(i + 1));
            // Upper- and lowercase hex digits are both accepted; anything else reports the three
            // units starting at '%'.
            const int hi = hexValue(text[i + 1].unicode()), lo = hexValue(text[i + 2].unicode());
            if (hi < 0 || lo < 0)
                return failed(QStringLiteral("Invalid URL encoded character (%1) at position %2")
                                  .arg(text.mid(i, 3))
                                  .arg(i + 1));
            bytes += char(hi * 16 + lo);
            i += 3;
        } else if (c == u'+') {
            bytes += ' ';
            ++i;
        } else if (c < 0x80) {
            bytes += char(c);
            ++i;
        } else {
            // Non-ASCII characters are put back as their UTF-8 bytes, so they survive the final
            // decode unchanged.
            appendUtf8(bytes, nextCodePoint(text, i));
        }
    }
    QString out;
    if (!decodeUtf8(bytes, out))
        return failed(kUtf8MappingError);
    return rewritten(out);
}

// ---------------------------------------------------------------- ordinal values, number words

CommandResult ordinalValues(const QString &text)
{
    // Writes each UTF-16 unit's number followed by CRLF, including after the last. So "Hi" gives
    // 72, CRLF, 105, CRLF, and a surrogate pair gives two numbers.
    QString out;
    out.reserve(text.size() * 5);
    for (QChar c : text) {
        out += QString::number(c.unicode());
        out += QLatin1String("\r\n");
    }
    return rewritten(out);
}

namespace {

// Optional leading spaces, optional '+', then decimal digits or hexadecimal
// digits after "$", "x" or "0x"; nothing may follow; must fit 64 bits.
bool parseUnsigned64(QStringView s, quint64 &value)
{
    // For example, " +$FF" reads as 255. A lone "0x" or "$" fails because no digit follows, and
    // trailing spaces also fail.
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    if (i < n && s[i] == u'+')
        ++i;
    int base = 10;
    if (i < n && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    quint64 v = 0;
    for (; i < n; ++i) {
        const int d = base == 16 ? hexValue(s[i].unicode())
                                 : (s[i] >= u'0' && s[i] <= u'9' ? s[i].unicode() - u'0' : -1);
        if (d < 0)
            return false;
        // Rejects a digit that would pass 2^64 - 1. With v = 1844674407370955161 in base 10, d = 5
        // is allowed and gives the maximum. d = 6 fails because v exceeds (max - 6) / 10 =
        // 1844674407370955160.
        if (v > (~quint64(0) - quint64(d)) / quint64(base))
            return false;
        v = v * quint64(base) + quint64(d);
    }
    value = v;
    return true;
}

} // namespace

CommandResult convertNumbersToText(const QString &text)
{
    QStringList lines = splitLines(text);
    QString digits;
    for (QString &l : lines) {
        // Every ',', '.' and ';' is removed before parsing, so "1,234" reads as 1234 and "1.5" as
        // 15. Lines that do not parse, or that equal 2^64 - 1, stay as they are.
        digits = l;
        digits.remove(u',');
        digits.remove(u'.');
        digits.remove(u';');
        quint64 v = 0;
        if (parseUnsigned64(digits, v) && v != ~quint64(0))
            l = NumberToWords(v);
    }
    return rewritten(joinLines(lines));
}

QList<qsizetype> charsAbove255(const QString &text)
{
    // Collects 0-based UTF-16 indices of units above 255. A surrogate pair is listed once, at its
    // high unit, and its low unit is skipped; "a" followed by a pair gives [1].
    QList<qsizetype> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 255) {
            out.append(i);
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return out;
}
