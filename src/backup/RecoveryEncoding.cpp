#include "backup/RecoveryEncoding.h"

bool readsBackUnchanged(const QString &text, const SaveEncoding &se)
{
    if (findUnencodable(text, se.encoding) >= 0)
        return false;
    switch (se.encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return true;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        // Without a mark of its own, a leading U+FEFF would be read as the mark.
        return se.writeBom || se.encoding == TextEncoding::Utf8Bom || !text.startsWith(QChar(0xFEFF));
    case TextEncoding::Ansi:
        // ANSI bytes may read as UTF-8 or start with a byte-order mark.
        return decodeDocument(encodeAnsi(text)).text == text;
    }
    return false;
}

int recoveryEncodingIndex(const QString &text, std::optional<TextEncoding> checked)
{
    if (readsBackUnchanged(text, saveEncodingForIndex(-1, checked)))
        return -1;
    if (findUnencodable(text, TextEncoding::Utf8Bom) < 0)
        return int(TextEncoding::Utf8Bom);
    return int(TextEncoding::Utf16LE);
}
