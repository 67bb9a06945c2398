#pragma once
// The five document encodings and the byte-level codecs every loader, saver,
// the byte-order-mark test, "Fix Broken UTF-8 Encoding" and scrivora-cli share.
// QtCore only.
#include <QByteArray>
#include <QString>
#include <optional>

// Save index order of the Save dialog; -1 elsewhere means "the checked item".
enum class TextEncoding { Ansi = 0, Utf16LE = 1, Utf16BE = 2, Utf8 = 3, Utf8Bom = 4 };

// Line-break style remembered by the programmer's engine.
enum class LineBreakStyle { CrLf, Lf, Cr, UnicodeSeparator };

// ANSI is Windows-1252 where all 256 byte values round-trip: the five bytes the
// code page leaves undefined (81 8D 8F 90 9D) map to U+0081 U+008D U+008F U+0090 U+009D.
QString decodeAnsi(const QByteArray &bytes);
// Characters without a byte become '?' (the code page's substitute); when
// firstBad is given it receives the offset of the first such character or -1.
// A surrogate pair is one character and becomes a single '?'. No best-fit mapping.
QByteArray encodeAnsi(const QString &text, qsizetype *firstBad = nullptr);
bool ansiCanEncode(QChar c);

// Strict UTF-8: std::nullopt on any invalid sequence (overlong, surrogate, truncated,
// above U+10FFFF). A byte-order mark is not special here: it decodes to U+FEFF.
std::optional<QString> decodeUtf8Strict(const QByteArray &bytes);
// What isValidUtf8 notes on its way through the bytes.
struct Utf8Scan {
    bool cr = false, lf = false;
    bool lineSeparator = false;   // U+2028
};
// Whether decodeUtf8Strict would accept bytes[0, n): the same well-formed
// table, without building the text. Sixteen ASCII bytes at a time; scan, when
// given, receives the line breaks seen in the same pass.
bool isValidUtf8(const char *bytes, qsizetype n, Utf8Scan *scan = nullptr);
// Lenient UTF-8: each invalid sequence becomes U+FFFD (one per maximal invalid
// subpart, as the Unicode standard recommends).
QString decodeUtf8Lenient(const QByteArray &bytes);

// Byte-order-mark test on the first bytes of a file, in this order:
// EF BB BF -> Utf8, FE FF -> Utf16BE, FF FE -> Utf16LE (so a UTF-32 LE mark
// counts as UTF-16 LE), anything else -> None.
enum class BomKind { None, Utf8, Utf16LE, Utf16BE };
BomKind detectBom(const QByteArray &head);

// Result of decoding a file's bytes the way opening a document does.
struct DecodedText {
    QString text;               // without any byte-order mark, line breaks as in the file
    // The encoding recorded for the document. Utf8 for UTF-8 with or without a
    // mark (hadBom tells them apart); Utf8Bom is never recorded by a load.
    TextEncoding encoding = TextEncoding::Utf8;
    bool hadBom = false;        // a mark was present and skipped: saving writes it again
    LineBreakStyle lineBreaks = LineBreakStyle::CrLf;  // as the programmer's engine detects it
    // UTF-16 with an odd number of bytes: the dangling last byte became U+FFFD,
    // so saving will not give back the same bytes.
    bool replacedBytes = false;
};

// Automatic decoding (opening a file, scrivora-cli input):
//  1. FF FE -> UTF-16 LE, FE FF -> UTF-16 BE; the mark is skipped, hadBom set.
//     Unpaired surrogates are kept as they are, so the bytes round-trip.
//  2. Otherwise (no mark, or EF BB BF which is skipped) strict UTF-8.
//  3. If that fails, ANSI over all bytes, silently; a UTF-8 mark then stays in the
//     text as "ï»¿" so that saving as ANSI gives back the very same bytes.
// An empty input is UTF-8. Never fails. lineBreaks from detectLineBreakStyle.
DecodedText decodeDocument(const QByteArray &bytes);

// Decoding with a given encoding, as the engine's load with an explicit encoding
// does (the encoding commands reload through this). A leading mark of the given
// encoding is skipped and sets hadBom. Utf8/Utf8Bom decode strictly; std::nullopt
// when the bytes are not valid UTF-8 (message: kNoMappingError). UTF-16 and ANSI
// never fail. With sniffUtf8 and Ansi given, the programmer's engine's rule
// applies: when the first byte above 127 within the first 16384 bytes begins a
// valid UTF-8 sequence the text is decoded as strict UTF-8 instead (and UTF-8 is
// recorded); an invalid sequence further on then fails. The "ANSI" encoding
// command passes sniffUtf8 = false: the user asked to see the bytes as ANSI.
std::optional<DecodedText> decodeWithEncoding(const QByteArray &bytes, TextEncoding given,
                                              bool sniffUtf8 = false);
inline const char *kNoMappingError =
    "No mapping for the Unicode character exists in the target multi-byte code page";

// U+2028 anywhere -> UnicodeSeparator; CR without any LF -> Cr; LF without any
// CR -> Lf; anything else (mixed, CR LF, or no break at all) -> CrLf.
LineBreakStyle detectLineBreakStyle(const QString &text);
// The separator a style writes: CR LF, LF, CR or U+2028.
QString lineBreakText(LineBreakStyle style);
// Every line break of text (CR LF, lone CR, lone LF, U+2028) written in style.
// With CrLf this is the text as the engines' whole-text get returns it. Linear;
// a text whose breaks are all in style already comes back as it is, and a text
// passed in alone (moved) is rewritten in place rather than copied.
QString convertLineBreaks(QString text, LineBreakStyle style);

// Encodes text for writing. UTF-16 always gets its mark; UTF-8 gets one for
// Utf8Bom or when writeBom is set; ANSI never has one. firstBad receives the
// offset of the first character the encoding cannot hold, or -1: for ANSI as in
// encodeAnsi, for UTF-8 an unpaired surrogate (written as U+FFFD); UTF-16 holds all.
QByteArray encodeDocument(const QString &text, TextEncoding enc, bool writeBom,
                          qsizetype *firstBad = nullptr);
// The check alone, so a save can refuse before anything is written: offset of the
// first character enc cannot hold, or -1.
qsizetype findUnencodable(const QString &text, TextEncoding enc);

// "Fix Broken UTF-8 Encoding": the text's ANSI bytes ('?' for characters without
// a byte) decoded as lenient UTF-8. "Ã©" (U+00C3 U+00A9) becomes "é".
QString fixBrokenUtf8(const QString &text);
// After the "ANSI" encoding command reopens a file: a UTF-8 mark read as ANSI
// ("ï»¿" at the start of the first line) is removed.
QString removeMisreadUtf8Mark(const QString &text);

// Names used by settings, status bar and the command line.
QString encodingStatusText(TextEncoding enc);       // "ANSI", "UTF-8", "UTF-16 LE", ...
QString encodingSettingValue(TextEncoding enc);     // "ANSI", "UTF8", "UTF8BOM", ...
std::optional<TextEncoding> encodingFromSettingValue(const QString &value);  // exact match
QString encodingDialogText(TextEncoding enc);       // Save dialog list: ..., "UTF-8 BOM"

// Save index -> what is written. -1 (or any index outside 0..4) takes the checked
// Encoding item (nullopt: none checked, which writes ANSI). UTF-16 and UTF-8 with mark set writeBom.
struct SaveEncoding {
    TextEncoding encoding = TextEncoding::Utf8;
    bool writeBom = false;
};
SaveEncoding saveEncodingForIndex(int saveIndex, std::optional<TextEncoding> checkedItem);
// Save dialog preselection from DefaultEncoding: its index, or current when the
// value names no encoding.
int saveDialogIndexForDefault(const QString &defaultEncodingValue, int current);
