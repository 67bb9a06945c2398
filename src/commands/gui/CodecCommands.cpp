// Menu rows and handlers of the Codec commands.
#include "commands/gui/CodecCommands.h"
#include "commands/CodecCommands.h"
#include "commands/gui/CommandSupport.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"


#include <QApplication>

namespace {

// Orders in the Text menu: Convert 4xx (after the Case items), Net Encoding 5xx.
const CommandRegistrar codecRows({
    menuItem("ConvertNumberstoText1", "Text/Convert", "Convert Numbers to Text", ConvertNumberstoText1Click, 430),
    menuItem("Base64Decode1", "Text/Net Encoding", "Base64 Decode", Base64Decode1Click, 510),
    menuItem("Base64Encode1", "Text/Net Encoding", "Base64 Encode", Base64Encode1Click, 520),
    menuItem("HTMLDecode1", "Text/Net Encoding", "HTML Decode", HTMLDecode1Click, 530),
    menuItem("HTMLEncode1", "Text/Net Encoding", "HTML Encode", HTMLEncode1Click, 540),
    menuItem("HTTPDecode1", "Text/Net Encoding", "URL Decode", HTTPDecode1Click, 550),
    menuItem("HTTPEncode1", "Text/Net Encoding", "URL Encode", HTTPEncode1Click, 560),
    menuItem("OrdinalValues1", "Text/Net Encoding", "Ordinal Values of Characters", OrdinalValues1Click, 570),
    menuItem("UnicodeDetector1", "Tools", "Unicode Detector", UnicodeDetector1Click, 100, nullptr, nullptr,
             true),
});

} // namespace

// Each reads the whole text, runs one codec function over it, and lets applyWholeText replace the
// text and show any message.
void Base64Decode1Click(TAppForm &f) { applyWholeText(f, base64Decode(f.MemoLinesTextGet())); }
void Base64Encode1Click(TAppForm &f) { applyWholeText(f, base64Encode(f.MemoLinesTextGet())); }
void HTMLDecode1Click(TAppForm &f) { applyWholeText(f, htmlDecodeCommand(f.MemoLinesTextGet())); }
void HTMLEncode1Click(TAppForm &f) { applyWholeText(f, htmlEncodeCommand(f.MemoLinesTextGet())); }
void HTTPDecode1Click(TAppForm &f) { applyWholeText(f, urlDecode(f.MemoLinesTextGet())); }
void HTTPEncode1Click(TAppForm &f) { applyWholeText(f, urlEncode(f.MemoLinesTextGet())); }
void OrdinalValues1Click(TAppForm &f) { applyWholeText(f, ordinalValues(f.MemoLinesTextGet())); }

void ConvertNumberstoText1Click(TAppForm &f)
{
    // The busy cursor covers only the conversion. It is restored before applyWholeText, so any
    // result dialog appears with the normal cursor.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CommandResult r = convertNumbersToText(f.MemoLinesTextGet());
    QApplication::restoreOverrideCursor();
    applyWholeText(f, r);
}

void UnicodeDetector1Click(TAppForm &f)
{
    const QString text = f.MemoLinesTextGet();
    // found holds UTF-16 offsets into text. An empty list ends in an information box with the text
    // untouched.
    const QList<qsizetype> found = charsAbove255(text);
    if (found.isEmpty()) {
        f.ShowMessageDialog(Translate("No unicode found!"), DialogKind::Information, {DialogButton::OK},
                            Translate("Information"), {Translate("OK")});
        return;
    }
    // The caret goes to the first offset before any repaint or marking.
    f.MemoSelStartSet(found.first());
    EditorEngine *engine = f.currentEditor();
    // The caret on the first find shows before the marks go on (no event loop here).
    if (engine && engine->view()->widget())
        engine->view()->widget()->repaint();
    // Without a programmer's engine the command stops once the caret has moved; the marks are only
    // added in that engine.
    if (!engine || !engine->isProgrammers())
        return;
    // Red on yellow; the marks go at the next change of the text.
    for (qsizetype off : found) {
        // A character outside the BMP takes two UTF-16 units. For "a" followed by an emoji, found
        // holds 1, text[1] is a high surrogate and the mark spans 2.
        const qsizetype len = text[off].isHighSurrogate() ? 2 : 1;
        engine->marks()->addMark(MarkKind::UnicodeBackground, off, len);
        engine->marks()->addMark(MarkKind::UnicodeForeground, off, len);
    }
    // The connection sits in a shared_ptr the lambda captures, so the lambda can disconnect
    // itself. The first textChanged clears both mark kinds and ends the connection, so the marks
    // last until one edit.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = QObject::connect(engine, &EditorEngine::textChanged, engine, [engine, conn] {
        engine->marks()->clearMarks(MarkKind::UnicodeBackground);
        engine->marks()->clearMarks(MarkKind::UnicodeForeground);
        QObject::disconnect(*conn);
    });
}
