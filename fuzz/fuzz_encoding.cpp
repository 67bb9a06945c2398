// Encoding detection and decoding: every byte sequence opens, and what opens
// saves back to the very same bytes in the encoding it was read as (all five
// encodings, with and without marks, broken UTF-8 and odd UTF-16 included);
// every text either encodes and decodes back or names its first bad character.
#include "FuzzSupport.h"
#include "files/TextEncoding.h"

namespace {

constexpr TextEncoding kAll[] = {TextEncoding::Ansi, TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                                 TextEncoding::Utf8, TextEncoding::Utf8Bom};

bool isUtf16(TextEncoding e)
{
    return e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE;
}

// Bytes as they open: the saved form of the decoded text is the input.
void checkBytes(const QByteArray &bytes)
{
    const DecodedText d = decodeDocument(bytes);
    FUZZ_CHECK(d.encoding != TextEncoding::Utf8Bom);
    qsizetype bad = -2;
    const QByteArray saved = encodeDocument(d.text, d.encoding, d.hadBom, &bad);
    if (d.replacedBytes) {
        FUZZ_CHECK(isUtf16(d.encoding) && bytes.size() % 2 == 1);
    } else {
        FUZZ_CHECK(saved == bytes);
        FUZZ_CHECK(bad == -1);
    }
    FUZZ_CHECK(d.lineBreaks == detectLineBreakStyle(d.text));

    const std::optional<QString> strict = decodeUtf8Strict(bytes);
    const QString lenient = decodeUtf8Lenient(bytes);
    FUZZ_CHECK(!hasLoneSurrogate(lenient));
    if (strict) {
        FUZZ_CHECK(*strict == lenient);
        FUZZ_CHECK(strict->toUtf8() == bytes);
    } else {
        FUZZ_CHECK(lenient.contains(QChar(0xFFFD)));
    }

    const QString ansi = decodeAnsi(bytes);
    FUZZ_CHECK(ansi.size() == bytes.size());
    FUZZ_CHECK(encodeAnsi(ansi, &bad) == bytes);
    FUZZ_CHECK(bad == -1);

    // An explicit encoding: ANSI and UTF-16 never fail and give the bytes back.
    for (const TextEncoding given : kAll) {
        const std::optional<DecodedText> e = decodeWithEncoding(bytes, given, false);
        if (!e) {
            FUZZ_CHECK(given == TextEncoding::Utf8 || given == TextEncoding::Utf8Bom);
            FUZZ_CHECK(!strict || bytes.startsWith("\xEF\xBB\xBF"));
            continue;
        }
        if (e->replacedBytes)
            continue;
        QByteArray again = encodeDocument(e->text, e->encoding, e->hadBom, &bad);
        // UTF-16 and "UTF-8 BOM" always write a mark, even where the input had none.
        if (!e->hadBom && again.size() > bytes.size()) {
            FUZZ_CHECK(isUtf16(e->encoding) || e->encoding == TextEncoding::Utf8Bom);
            again.remove(0, again.size() - bytes.size());
        }
        FUZZ_CHECK(again == bytes);
        FUZZ_CHECK(bad == -1);
    }
    if (const std::optional<DecodedText> s = decodeWithEncoding(bytes, TextEncoding::Ansi, true)) {
        if (s->encoding == TextEncoding::Ansi)
            FUZZ_CHECK(s->text == ansi);
        else
            FUZZ_CHECK(s->encoding == TextEncoding::Utf8);
    }
}

// A text: encodes in each encoding, and decodes back unless a character had no place.
void checkText(const QString &text, bool writeBom)
{
    for (const TextEncoding enc : kAll) {
        qsizetype bad = -2;
        const QByteArray bytes = encodeDocument(text, enc, writeBom, &bad);
        FUZZ_CHECK(findUnencodable(text, enc) == bad);
        if (isUtf16(enc))
            FUZZ_CHECK(bad == -1);
        if (bad >= 0) {
            FUZZ_CHECK(bad < text.size());
            continue;
        }
        // A text that starts with U+FEFF, written without a mark, reads as marked.
        if (enc == TextEncoding::Utf8 && !writeBom && text.startsWith(QChar(0xFEFF)))
            continue;
        const std::optional<DecodedText> back = decodeWithEncoding(bytes, enc, false);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(back->text == text);
        // Opening finds the same text when the bytes say what they are.
        if (enc != TextEncoding::Ansi && (isUtf16(enc) || writeBom || enc == TextEncoding::Utf8Bom
                                          || !text.startsWith(QChar(0xFEFF)))) {
            const DecodedText opened = decodeDocument(bytes);
            if (opened.encoding != TextEncoding::Ansi)
                FUZZ_CHECK(opened.text == text);
        }
    }

    // Mojibake of a text that ANSI can hold in UTF-8 is mended.
    if (!hasLoneSurrogate(text))
        FUZZ_CHECK(fixBrokenUtf8(decodeAnsi(text.toUtf8())) == text);

    // Line breaks: every style gives the same lines, and converting twice changes nothing more.
    for (const LineBreakStyle style : {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr,
                                       LineBreakStyle::UnicodeSeparator}) {
        const QString converted = convertLineBreaks(text, style);
        FUZZ_CHECK(convertLineBreaks(converted, style) == converted);
        FUZZ_CHECK(convertLineBreaks(converted, LineBreakStyle::CrLf)
                   == convertLineBreaks(text, LineBreakStyle::CrLf));
        if (converted.contains(lineBreakText(style)) && style != LineBreakStyle::CrLf)
            FUZZ_CHECK(detectLineBreakStyle(converted) == style);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkBytes(bytes);
    // The same bytes as UTF-16 code units, lone surrogates and all.
    FuzzInput in(data, size);
    const bool writeBom = in.flag();
    checkText(in.restUtf16(), writeBom);
    return 0;
}
