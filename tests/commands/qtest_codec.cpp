// The Codec commands driven through the main window's menu actions, answering
// dialogs through the scripted seam.
#include "support/AppFixture.h"

#include <QtTest>

namespace {
using Fixture = AppFixture;
}

class CodecTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Sets SCRIVORA_DATA_DIR to an empty value before any fixture is built.
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void decodeFailureLeavesText()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("/w==");
        // A failed decode leaves the text as it was and reports the decoder's message in an Error
        // dialog.
        fx.trigger("Base64Decode1");
        QCOMPARE(fx.text(), QString("/w=="));
        QCOMPARE(fx.dialogs->messages().last(),
                 QString("No mapping for the Unicode character exists in the target multi-byte code page"));
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);

        fx.form->MemoLinesTextSet("a b~c/\xC3\xA9");
        // Encoding and then decoding gives back the original text.
        fx.trigger("HTTPEncode1");
        QCOMPARE(fx.text(), QString("a+b%7Ec%2F%C3%A9"));
        fx.trigger("HTTPDecode1");
        QCOMPARE(fx.text(), QString::fromUtf8("a b~c/\xC3\xA9"));
    }

    void unicodeDetector()
    {
        Fixture fx;
        fx.form->MemoLinesTextSet("abc\r\nd\xC3\xA9" "f");
        // This text brings only the "No unicode found!" message.
        fx.trigger("UnicodeDetector1");
        QCOMPARE(fx.dialogs->messages().last(), QString("No unicode found!"));
        fx.form->MemoLinesTextSet("abc\r\nde\xE2\x82\xAC" "f");
        // When a character is found no message is added; the count taken here proves it.
        const int before = fx.dialogs->messages().size();
        fx.trigger("UnicodeDetector1");
        QCOMPARE(fx.dialogs->messages().size(), before);
        QCOMPARE(fx.form->MemoSelStartGet(), 7);   // the caret on the euro sign
        // Seven follows from "abc", the CR LF and "de" (3 + 2 + 2 characters); the line number
        // counts from 1.
        QCOMPARE(fx.form->MemoCaretY(), 2);
    }
};

QTEST_MAIN(CodecTest)
#include "qtest_codec.moc"
