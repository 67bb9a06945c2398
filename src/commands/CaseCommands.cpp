/*
 * Converts letter case and maps text to plain ASCII. convertCase picks the ASCII functions, which
 * touch only a-z and A-Z, or the locale functions. The locale functions build a CaseMapper per
 * call and feed it code points through mapCodePoints, so every case result keeps the input's
 * UTF-16 length. ToPlainAscii keeps ASCII, looks other characters up in a fixed table and sends
 * the rest through one shared ICU transliterator guarded by a mutex, caching results per BMP
 * character for one call.
 */
#include "commands/CaseCommands.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <QByteArray>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// True only for ASCII letters and digits, so CapitalizeAscii treats any other character, including
// accented letters, as a word break.
inline bool isAsciiAlnum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// One-for-one case mapping of code points under a locale. The locale's full
// mapping is asked per code point (so its special rules apply); when that gives
// more or less than one code point, the simple (default) mapping is used.
class CaseMapper
{
public:
    // The QLocale's BCP 47 name, with '-' turned into '_', serves as the ICU locale id. m_bmp
    // holds one cache slot per BMP code point, all starting at kUnknown, so each mapper allocates
    // 65536 entries up front.
    CaseMapper(const QLocale &locale, bool upper)
        : m_locale(locale.bcp47Name().replace(u'-', u'_').toLatin1()), m_upper(upper),
          m_bmp(0x10000, kUnknown)
    {
    }

    // A BMP code point is computed once and then served from m_bmp; a supplementary one is
    // computed again on every call.
    char32_t map(char32_t c)
    {
        if (c < 0x10000) {
            char32_t &slot = m_bmp[c];
            if (slot == kUnknown)
                slot = compute(c);
            return slot;
        }
        return compute(c);
    }

private:
    // Marks an empty cache slot. It lies above U+10FFFF, so no mapping result can equal it.
    static constexpr char32_t kUnknown = 0xFFFFFFFF;

    // Encodes c as one or two UTF-16 units and runs the locale's full mapping into an 8-unit
    // buffer. The result is kept only if it is exactly one code point with the same UTF-16 length
    // as c, because mapCodePoints writes in place. For example, uppercasing ß gives "SS", which is
    // two code points, so the simple mapping is tried; it leaves ß as it is, and ß comes back
    // unchanged.
    char32_t compute(char32_t c) const
    {
        UChar src[2];
        int32_t srcLen = 0;
        U16_APPEND_UNSAFE(src, srcLen, c);
        UChar dst[8];
        UErrorCode err = U_ZERO_ERROR;
        const int32_t n = m_upper
            ? u_strToUpper(dst, 8, src, srcLen, m_locale.constData(), &err)
            : u_strToLower(dst, 8, src, srcLen, m_locale.constData(), &err);
        if (U_SUCCESS(err) && n > 0 && n <= 2) {
            int32_t i = 0;
            UChar32 out;
            U16_NEXT(dst, i, n, out);
            if (i == n && U16_LENGTH(out) == srcLen)
                return char32_t(out);
        }
        // A simple mapping that crosses the BMP boundary would also change the length, so c itself
        // is returned then.
        const UChar32 simple = m_upper ? u_toupper(UChar32(c)) : u_tolower(UChar32(c));
        return U16_LENGTH(simple) == srcLen ? char32_t(simple) : c;
    }

    QByteArray m_locale;
    bool m_upper;
    std::vector<char32_t> m_bmp;
};

// Walks code points and writes mapped ones in place (lengths never change).
template <typename F>
QString mapCodePoints(const QString &s, F f)
{
    // Writing through data() detaches the copy, so s is not modified. A lone surrogate reaches f
    // as one unit and is written back as one unit. f must keep BMP values inside the BMP and
    // supplementary values outside it, or the written units no longer match the input's layout.
    QString out = s;
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n;) {
        char32_t c = p[i];
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]);
        if (pair)
            c = QChar::surrogateToUcs4(p[i], p[i + 1]);
        const char32_t m = f(c);
        if (pair) {
            p[i] = QChar::highSurrogate(m);
            p[i + 1] = QChar::lowSurrogate(m);
            i += 2;
        } else {
            p[i] = char16_t(m);
            ++i;
        }
    }
    return out;
}

QString localeMap(const QString &s, const QLocale &locale, bool upper)
{
    // A new mapper per call, so its cache covers only this one string.
    CaseMapper mapper(locale, upper);
    return mapCodePoints(s, [&](char32_t c) { return mapper.map(c); });
}

} // namespace

QString asciiUpperCase(const QString &s)
{
    // Subtracting 32 moves a-z onto A-Z; every other unit, including non-ASCII letters, is copied
    // unchanged.
    QString out = s;
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0, n = out.size(); i < n; ++i)
        if (p[i] >= u'a' && p[i] <= u'z')
            p[i] -= 32;
    return out;
}

QString asciiLowerCase(const QString &s)
{
    // Adding 32 moves A-Z onto a-z; nothing else changes.
    QString out = s;
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0, n = out.size(); i < n; ++i)
        if (p[i] >= u'A' && p[i] <= u'Z')
            p[i] += 32;
    return out;
}

QString LocaleUpperCase(const QString &s, const QLocale &locale)
{
    return localeMap(s, locale, true);
}

QString LocaleLowerCase(const QString &s, const QLocale &locale)
{
    return localeMap(s, locale, false);
}

QString CapitalizeAscii(const QString &s)
{
    // Uppercases everything, then lowers each capital that follows an ASCII letter or digit. For
    // example, "o'neil 3rd" becomes "O'NEIL 3RD" and then "O'Neil 3rd": the apostrophe keeps N
    // capital, and the digit lowers R.
    QString out = asciiUpperCase(s);
    if (out.size() < 2)
        return out;
    char16_t *p = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 1, n = out.size(); i < n; ++i)
        if (isAsciiAlnum(p[i - 1]) && p[i] >= u'A' && p[i] <= u'Z')
            p[i] += 32;
    return out;
}

QString CapitalizeLocale(const QString &s, const QLocale &locale)
{
    // Each code point is uppercased, then lowered again when the code point before it was cased,
    // meaning its upper and lower mappings differ. Digits are uncased, so here "3rd" becomes
    // "3RD", unlike CapitalizeAscii. Both mappers keep their caches across the whole string.
    CaseMapper up(locale, true), low(locale, false);
    if (s.size() < 2)
        return mapCodePoints(s, [&](char32_t c) { return up.map(c); });
    bool prevCased = false;
    bool first = true;
    return mapCodePoints(s, [&](char32_t c) {
        char32_t u = up.map(c);
        char32_t r = (!first && prevCased) ? low.map(u) : u;
        first = false;
        // Casedness is judged on the output character r, not on the input c.
        prevCased = up.map(r) != low.map(r);
        return r;
    });
}

QString convertCase(const QString &s, CaseKind kind, Alphabet alphabet, const QLocale &locale)
{
    // Alphabet::English selects the ASCII functions; any other Alphabet value selects the locale
    // ones. For a CaseKind outside the three cases, the final return hands back s unchanged.
    const bool ascii = alphabet == Alphabet::English;
    switch (kind) {
    case CaseKind::Upper: return ascii ? asciiUpperCase(s) : LocaleUpperCase(s, locale);
    case CaseKind::Lower: return ascii ? asciiLowerCase(s) : LocaleLowerCase(s, locale);
    case CaseKind::Capitalize: return ascii ? CapitalizeAscii(s) : CapitalizeLocale(s, locale);
    }
    return s;
}

namespace {

// One BMP character and the ASCII text that replaces it in ToPlainAscii.
struct Replacement {
    char16_t from;
    const char *to;
};
// Applied in this order before the best-fit step.
const Replacement kPlainAsciiTable[] = {
    {0x00DF, "ss"}, {0x00B5, "u"},  {0x03B1, "A"}, {0x03B2, "B"}, {0x03B3, "G"}, {0x03B4, "D"},
    {0x03B5, "E"},  {0x03B6, "Z"},  {0x03B7, "H"}, {0x03B8, "T"}, {0x03B9, "I"}, {0x03BA, "K"},
    {0x03BB, "L"},  {0x03BC, "M"},  {0x03BD, "N"}, {0x03BE, "X"}, {0x03BF, "O"}, {0x03C0, "P"},
    {0x03C1, "P"},  {0x03C3, "S"},  {0x03C4, "T"}, {0x03C5, "U"}, {0x03C6, "P"}, {0x03C7, "X"},
    {0x03C8, "P"},  {0x03C9, "O"},  {0x2126, "O"},
};

// Strip marks, then ICU's Latin to ASCII transliteration. Built once; ICU
// transliterators are not thread-safe, so uses are serialised.
icu::Transliterator *bestFit()
{
    // The transliterator is built on first use in a function-local static, which C++ initialises
    // once even across threads. A failed creation leaves a null pointer, which callers must check.
    static std::unique_ptr<icu::Transliterator> t = [] {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> tr(icu::Transliterator::createInstance(
            icu::UnicodeString(u"NFD; [:Nonspacing Mark:] Remove; NFC; Latin-ASCII"),
            UTRANS_FORWARD, err));
        if (U_FAILURE(err))
            tr.reset();
        return tr;
    }();
    return t.get();
}
// Guards every use of the shared transliterator from bestFit.
std::mutex bestFitMutex;

QString bestFitRun(QStringView run)
{
    QString out;
    {
        std::lock_guard<std::mutex> lock(bestFitMutex);
        // Without a transliterator the run passes through as it is, so every non-ASCII character
        // in it becomes '?' below.
        if (icu::Transliterator *t = bestFit()) {
            icu::UnicodeString u(reinterpret_cast<const UChar *>(run.data()), int32_t(run.size()));
            t->transliterate(u);
            out = QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
        } else {
            out = run.toString();
        }
    }
    // Whatever is still outside 7-bit ASCII has no best fit. A surrogate pair
    // is one character and gives one '?'.
    QString res;
    res.reserve(out.size());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c.unicode() < 0x80) {
            res += c;
        } else {
            res += u'?';
            if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return res;
}

} // namespace

QString ToPlainAscii(const QString &s)
{
    // The table's replacements are all ASCII, so applying them one after the
    // other equals one pass that looks each character up. Everything else
    // outside ASCII goes through the best fit, cached per character.
    std::vector<QString> fixed(0x2127);
    // Sized 0x2127 so that the highest table entry, U+2126, fits. Characters above that skip the
    // table test at the size check.
    std::vector<bool> hasFixed(0x2127, false);
    for (const Replacement &r : kPlainAsciiTable) {
        fixed[r.from] = QLatin1String(r.to);
        hasFixed[r.from] = true;
    }
    std::vector<QString> fit;
    std::vector<bool> hasFit;

    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            out += QChar(c);
        } else if (c < hasFixed.size() && hasFixed[c]) {
            out += fixed[c];
        } else if (QChar::isSurrogate(c)) {
            const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate();
            out += bestFitRun(QStringView(s).mid(i, pair ? 2 : 1));
            if (pair)
                ++i;
        } else {
            // The 65536-entry cache is allocated only when the first character that needs it
            // appears, and it lasts only for this call.
            if (fit.empty()) {
                fit.resize(0x10000);
                hasFit.resize(0x10000, false);
            }
            if (!hasFit[c]) {
                const QChar qc(c);
                fit[c] = bestFitRun(QStringView(&qc, 1));
                hasFit[c] = true;
            }
            out += fit[c];
        }
    }
    return out;
}

QString convertNonBreakingSpaces(const QString &s)
{
    QString out = s;
    out.replace(QChar(0x00A0), QChar(u' '));
    return out;
}
