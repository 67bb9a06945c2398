// Menu rows and handlers of the Codec commands.
#include "commands/gui/CodecCommands.h"
#include "commands/CodecCommands.h"
#include "commands/gui/CommandSupport.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/ProgrammersEngine.h"

#include <Qsci/qsciscintilla.h>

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
    menuItem("UnicodeDetector1", "Tools", "Unicode Detector", UnicodeDetector1Click, 100, nullptr, nullptr, nullptr,
             true),
});

} // namespace

void Base64Decode1Click(TAppForm &f) { applyWholeText(f, base64Decode(f.MemoLinesTextGet())); }
void Base64Encode1Click(TAppForm &f) { applyWholeText(f, base64Encode(f.MemoLinesTextGet())); }
void HTMLDecode1Click(TAppForm &f) { applyWholeText(f, htmlDecodeCommand(f.MemoLinesTextGet())); }
void HTMLEncode1Click(TAppForm &f) { applyWholeText(f, htmlEncodeCommand(f.MemoLinesTextGet())); }
void HTTPDecode1Click(TAppForm &f) { applyWholeText(f, urlDecode(f.MemoLinesTextGet())); }
void HTTPEncode1Click(TAppForm &f) { applyWholeText(f, urlEncode(f.MemoLinesTextGet())); }
void OrdinalValues1Click(TAppForm &f) { applyWholeText(f, ordinalValues(f.MemoLinesTextGet())); }

void ConvertNumberstoText1Click(TAppForm &f)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CommandResult r = convertNumbersToText(f.MemoLinesTextGet());
    QApplication::restoreOverrideCursor();
    applyWholeText(f, r);
}

void UnicodeDetector1Click(TAppForm &f)
{
    const QString text = f.MemoLinesTextGet();
    const QList<qsizetype> found = charsAbove255(text);
    if (found.isEmpty()) {
        f.ShowMessageDialog(Translate("No unicode found!"), DialogKind::Information, {DialogButton::OK},
                            Translate("Information"), {Translate("OK")});
        return;
    }
    f.MemoSelStartSet(found.first());
    QCoreApplication::processEvents();
    auto *engine = dynamic_cast<ProgrammersEngine *>(f.currentEditor());
    if (!engine)
        return;
    // Red on yellow through two indicators; they go at the next change of the text.
    QsciScintilla *sci = engine->editor();
    constexpr int kBack = 20, kFore = 21;
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kBack, QsciScintillaBase::INDIC_FULLBOX);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kBack, 0x00FFFF);       // BGR: yellow
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, kBack, 255);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, kBack, 1);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, kFore, QsciScintillaBase::INDIC_TEXTFORE);
    sci->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, kFore, 0x0000FF);       // BGR: red
    for (qsizetype off : found) {
        const qsizetype len = text[off].isHighSurrogate() ? 2 : 1;
        const long from = long(engine->toBytePos(off));
        const long to = long(engine->toBytePos(off + len));
        for (int ind : {kBack, kFore}) {
            sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, ind);
            sci->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, from, to - from);
        }
    }
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = QObject::connect(sci, &QsciScintilla::textChanged, sci, [sci, conn] {
        const long len = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        for (int ind : {kBack, kFore}) {
            sci->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, ind);
            sci->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, len);
        }
        QObject::disconnect(*conn);
    });
}
