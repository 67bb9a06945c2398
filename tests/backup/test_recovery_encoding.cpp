// The recovery copy's encoding: the checked one whenever the copy reads back
// as the same text, a Unicode encoding otherwise.
#include "backup/RecoveryEncoding.h"

#include <gtest/gtest.h>

namespace {
// Each case gives the text to save and the encoding the user checked, where nullopt means none. It
// also gives the expected result of recoveryEncodingIndex: -1 keeps the checked encoding, 4 is
// UTF-8 with mark, and 1 is shown as UTF-16 LE.
struct Case {
    const char *name;
    QString text;
    std::optional<TextEncoding> checked;
    int index;
};

// A high surrogate with no partner. The cases expect UTF-8 and ANSI to give way to index 1, while
// UTF-16 BE is kept.
const QString kLoneHigh = QString(QChar(0xD800));

const Case kCases[] = {
    {"ascii stays ANSI", "plain\r\ntext", TextEncoding::Ansi, -1},
    {"Latin-1 stays ANSI", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"), TextEncoding::Ansi, -1},
    {"character ANSI lacks", QString::fromUtf8("\xE2\x86\x92 arrow"), TextEncoding::Ansi, 4},
    {"ANSI bytes that read as UTF-8", QString::fromUtf8("\xC3\x83\xC2\xA9"), TextEncoding::Ansi, 4},
    {"ANSI text starting like a UTF-16 mark", QString::fromUtf8("\xC3\xBF\xC3\xBEx"), TextEncoding::Ansi, 4},
    {"ANSI text starting like a UTF-8 mark", QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBFx"), TextEncoding::Ansi, 4},
    {"nothing checked writes ANSI", QString::fromUtf8("\xE2\x86\x92"), std::nullopt, 4},
    {"UTF-8 holds everything", QString::fromUtf8("\xE2\x86\x92 \xF0\x9F\x98\x80"), TextEncoding::Utf8, -1},
    {"UTF-8 without mark, leading U+FEFF", QString(QChar(0xFEFF)) + "x", TextEncoding::Utf8, 4},
    {"UTF-8 with mark, leading U+FEFF", QString(QChar(0xFEFF)) + "x", TextEncoding::Utf8Bom, -1},
    {"half a surrogate in UTF-8", "a" + kLoneHigh + "b", TextEncoding::Utf8, 1},
    {"half a surrogate in ANSI", "a" + kLoneHigh, TextEncoding::Ansi, 1},
    {"half a surrogate stays UTF-16 BE", "a" + kLoneHigh, TextEncoding::Utf16BE, -1},
    {"empty", QString(), TextEncoding::Ansi, -1},
};

// Indices are compared by name so a failure reads clearly. Every value other than -1 and 4 prints
// as UTF-16 LE.
const char *indexName(int i) { return i == -1 ? "checked" : i == 4 ? "UTF-8 BOM" : "UTF-16 LE"; }
}

TEST(RecoveryEncoding, ChoosesAnEncodingThatReadsBack)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // A leading U+FEFF written as UTF-8 without a mark would read back as a mark. That is why
        // that case expects 4, while UTF-8 with mark keeps -1.
        const int index = recoveryEncodingIndex(c.text, c.checked);
        EXPECT_STREQ(indexName(index), indexName(c.index));
        // Whatever was chosen, opening the bytes gives back the text.
        const SaveEncoding se = saveEncodingForIndex(index, c.checked);
        // Whatever index is chosen, encoding the text and then decoding the bytes must give the
        // text back exactly.
        EXPECT_EQ(decodeDocument(encodeDocument(c.text, se.encoding, se.writeBom)).text, c.text);
    }
}
