// Menu rows and handlers of the split, case, codec and generator commands.
// A handler reads through the Memo... operations, calls the pure function and
// writes the result back as one edit.
#include "commands/CaseCommands.h"
#include "commands/CodecCommands.h"
#include "commands/GeneratorCommands.h"
#include "commands/SplitCommands.h"
#include "commands/gui/Lines2Windows.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"


#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace {

// Builds the same row as menuItem with checkable set. It is used for the two alphabet items, whose
// check marks nonEnglishAlphabet keeps in step with the setting.
CommandRow checkItem(const char *id, const char *path, const char *caption, void (TAppForm::*handler)(), int order)
{
    CommandRow r = menuItem(id, path, caption, handler, order);
    r.checkable = true;
    return r;
}

// Registered during static initialisation. Each row gives an action id, a slash-separated menu
// path, a caption, a handler and an order number that sorts items within the same path. Optional
// trailing arguments carry a shortcut string and further values passed on to menuItem. The ids are
// looked up again by action() in nonEnglishAlphabet and AddDate1Click, so renaming one here breaks
// those lookups.
const CommandRegistrar lines2Rows({
    menuItem("InsertEmptylines1", "Text/Split Lines", "Insert Empty Lines", &TAppForm::InsertEmptylines1Click, 10),
    menuItem("SeparatebyChar1", "Text/Split Lines", "Separate by Char", &TAppForm::SeparatebyChar1Click, 20),
    menuItem("SeparatebyString1", "Text/Split Lines", "Separate by String", &TAppForm::SeparatebyString1Click, 30),
    menuItem("SeparateLongLines1", "Text/Split Lines", "Separate Long Lines (Break Words)", &TAppForm::SeparateLongLines1Click, 40),
    menuItem("SeparateLongLinesKeepWords1", "Text/Split Lines", "Separate Long Lines (Keep Words)",
         &TAppForm::SeparateLongLinesKeepWords1Click, 50),
    menuItem("SeparateLines1", "Text", "Combine Lines...", &TAppForm::SeparateLines1Click, 410, nullptr, "Combine lines",
         "Combine Lines"),
    menuItem("CropLines1", "Text", "Clip Lines...", &TAppForm::CropLines1Click, 420, nullptr, "Clip lines", "Clip Lines"),
    menuItem("rimBoth1", "Text/Trim Lines", "Trim Both", &TAppForm::rimBoth1Click, 10),
    menuItem("rimLeft1", "Text/Trim Lines", "Trim Left", &TAppForm::rimLeft1Click, 20),
    menuItem("rimRight1", "Text/Trim Lines", "Trim Right", &TAppForm::rimRight1Click, 30),

    menuItem("ToExistingLines1", "Insert/Numbers", "To Existing Lines", &TAppForm::ToExistingLines1Click, 10, nullptr,
         "Insert line numbers", "Insert Numbers"),
    menuItem("InsertNumbers1", "Insert/Numbers", "To New Lines...", &TAppForm::InsertNumbers1Click, 20),
    menuItem("AddThousandSeparatortoNumbers1", "Insert/Numbers", "Add Thousand Separator to Numbers",
         &TAppForm::AddThousandSeparatortoNumbers1Click, 30),
    menuItem("BeginningofEachLine1", "Insert/Clipboard", "Beginning of Each Line...", &TAppForm::BeginningofEachLine1Click, 10),
    menuItem("EndofEachLine1", "Insert/Clipboard", "End of Each Line...", &TAppForm::EndofEachLine1Click, 20),
    menuItem("BeginningOfLines1", "Insert/Text", "Beginning of Each Line...", &TAppForm::BeginningOfLines1Click, 10),
    menuItem("EndOfLines1", "Insert/Text", "End of Each Line...", &TAppForm::EndOfLines1Click, 20),
    menuItem("Insertsametextmultipletimes1", "Insert/Text", "Insert Same Text Multiple Times...",
         &TAppForm::Insertsametextmultipletimes1Click, 30),

    menuItem("MakeUppercaseABC1", "Text/Uppercase and Lowercase", "UPPERCASE", &TAppForm::MakeUppercaseABC1Click, 10,
         nullptr, "Uppercase", "Uppercase"),
    menuItem("UppercaseFirstLettersOnly1", "Text/Uppercase and Lowercase", "Capitalize (First Letters Only)",
         &TAppForm::UppercaseFirstLettersOnly1Click, 20),
    menuItem("MakeLowercase1", "Text/Uppercase and Lowercase", "lowercase", &TAppForm::MakeLowercase1Click, 30, nullptr,
         "Lowercase", "Lowercase"),
    checkItem("English1", "Text/Uppercase and Lowercase/Default Alphabet", "English", &TAppForm::English1Click, 10),
    checkItem("Turkish1", "Text/Uppercase and Lowercase/Default Alphabet", "Non-English", &TAppForm::Turkish1Click, 20),
    menuItem("ConvertNonBreakingSpacetoSpace1", "Text/Convert", "Convert Non-Breaking Spaces to Regular Space",
         &TAppForm::ConvertNonBreakingSpacetoSpace1Click, 10),
    menuItem("ConvertTurkishCharstoEnglishChars1", "Text/Convert", "Convert Non-English Chars to English Chars",
         &TAppForm::ConvertTurkishCharstoEnglishChars1Click, 20),
    menuItem("ConvertNumberstoText1", "Text/Convert", "Convert Numbers to Text", &TAppForm::ConvertNumberstoText1Click, 30),

    menuItem("Base64Decode1", "Text/Net Encoding", "Base64 Decode", &TAppForm::Base64Decode1Click, 10),
    menuItem("Base64Encode1", "Text/Net Encoding", "Base64 Encode", &TAppForm::Base64Encode1Click, 20),
    menuItem("HTMLDecode1", "Text/Net Encoding", "HTML Decode", &TAppForm::HTMLDecode1Click, 30),
    menuItem("HTMLEncode1", "Text/Net Encoding", "HTML Encode", &TAppForm::HTMLEncode1Click, 40),
    menuItem("HTTPDecode1", "Text/Net Encoding", "URL Decode", &TAppForm::HTTPDecode1Click, 50),
    menuItem("HTTPEncode1", "Text/Net Encoding", "URL Encode", &TAppForm::HTTPEncode1Click, 60),
    menuItem("OrdinalValues1", "Text/Net Encoding", "Ordinal Values of Characters", &TAppForm::OrdinalValues1Click, 70),
    menuItem("UnicodeDetector1", "Tools", "Unicode Detector", &TAppForm::UnicodeDetector1Click, 100, nullptr, nullptr,
         nullptr, true),

    menuItem("RandomNumberGenerator1", "Extras", "Random Number Generator...", &TAppForm::RandomNumberGenerator1Click, 300),
    menuItem("RandomTextGenerator1", "Extras", "Random Text Generator...", &TAppForm::RandomTextGenerator1Click, 310),
    menuItem("Alphabet1", "Insert/Sample Text", "Alphabet", &TAppForm::Alphabet1Click, 10, "Ctrl+F6"),
    menuItem("Numbers1", "Insert/Sample Text", "Numbers", &TAppForm::Numbers1Click, 20, "Ctrl+F7"),
    menuItem("LoremIpsum1", "Insert/Sample Text", "Lorem Ipsum", &TAppForm::LoremIpsum1Click, 30, "Ctrl+F8"),
    // Captions are refreshed with the current moment whenever the submenu opens.
    menuItem("N14", "Insert/Date and Time", "Date Time", &TAppForm::N14Click, 10, "F5"),
    menuItem("N11", "Insert/Date and Time", "Time Date", &TAppForm::N11Click, 20, nullptr, "Add date and time",
         "Date and Time"),
    menuItem("N30", "Insert/Date and Time", "yyyy-mm-dd hh:nn:ss", &TAppForm::N30Click, 30),
    menuItem("N8", "Insert/Date and Time", "Date", &TAppForm::N8Click, 40),
    menuItem("N10", "Insert/Date and Time", "Time", &TAppForm::N10Click, 50),
    menuItem("LinestoFiles1", "Tools", "Export Lines to Files...", &TAppForm::LinestoFiles1Click, 110),
});

// The Date and Time captions show the current moment each time the submenu opens.
const MenuHookRegistrar lines2Hooks({{QStringLiteral("Insert/Date and Time"), [](TAppForm &f) { f.AddDate1Click(); }}});

// The user's locale (the default locale, which follows the system's).
QLocale userLocale() { return QLocale(); }

} // namespace

// ------------------------------------------------------------------ shared steps

void TAppForm::reportResult(const CommandResult &r)
{
    // Shows nothing when the kind is None or the message is empty, so a command can stay silent
    // either way. Each listed kind falls back to a default title when r.title is empty. Title and
    // message both pass through Translate. Any unlisted kind reaches default and shows nothing.
    if (r.kind == MessageKind::None || r.message.isEmpty())
        return;
    const QString text = Translate(r.message);
    switch (r.kind) {
    case MessageKind::Warning:
        ShowMessageDialog(text, DialogKind::Warning, {DialogButton::OK},
                          Translate(r.title.isEmpty() ? QStringLiteral("Warning") : r.title), {Translate("OK")});
        break;
    case MessageKind::Information:
        ShowMessageDialog(text, DialogKind::Information, {DialogButton::OK},
                          Translate(r.title.isEmpty() ? QStringLiteral("Information") : r.title), {Translate("OK")});
        break;
    case MessageKind::Error:
        // The general error box: its failure message, the text left alone.
        ShowMessageDialog(text, DialogKind::Error, {DialogButton::OK},
                          Translate(r.title.isEmpty() ? QStringLiteral("ERROR") : r.title), {Translate("OK")});
        break;
    default:
        break;
    }
}

// The message is reported even when nothing changed, so a command can refuse with a warning and
// leave the text alone.
void TAppForm::applyWholeText(const CommandResult &r)
{
    if (r.changed) {
        // One edit in one engine update: one redraw, one undo step, one change notification.
        MemoBeginUpdate();
        MemoSelectAll();
        MemoSelTextSet(r.text);
        MemoEndUpdate();
    }
    reportResult(r);
}

void TAppForm::insertAtCaret(const QString &text)
{
    // Writes through the selection setter, so any selected text is replaced by the inserted text.
    MemoSelTextSet(text);
}

// ------------------------------------------------------------------ split and combine

void TAppForm::InsertEmptylines1Click()
{
    applyWholeText(insertEmptyLines(MemoLinesTextGet()));
}

void TAppForm::SeparatebyChar1Click()
{
    QString answer;
    // Cancel leaves the document untouched. An empty answer still goes to separateByChar, which
    // decides how to handle it.
    if (!inputQuery(Translate("Separate by Char"), Translate("Please enter the char:"), answer))
        return;
    applyWholeText(separateByChar(MemoLinesTextGet(), answer));
}

void TAppForm::SeparatebyString1Click()
{
    QString answer;
    if (!inputQuery(Translate("Separate by String"), Translate("Please enter the delimiter:"), answer))
        return;
    applyWholeText(separateByString(MemoLinesTextGet(), answer));
}

void TAppForm::SeparateLongLines1Click()
{
    QString answer;
    // Cancel gives the empty answer, refused like one.
    if (!inputQuery(Translate("Separate Long Lines"),
                    Translate("Please enter maximum line length (number of chars):"), answer))
        answer.clear();
    // Passes false for word-breaking; the keep-words handler below passes true to the same
    // function.
    applyWholeText(separateLongLines(MemoLinesTextGet(), answer, false));
}

void TAppForm::SeparateLongLinesKeepWords1Click()
{
    QString answer;
    if (!inputQuery(Translate("Separate Long Lines (Keep Words)"),
                    Translate("Please enter maximum line length (number of chars):"), answer))
        answer.clear();
    applyWholeText(separateLongLines(MemoLinesTextGet(), answer, true));
}

void TAppForm::SeparateLines1Click()
{
    // This handler, ToExistingLines1Click, both insert-text handlers and LinestoFiles1Click refuse
    // an empty document with the shared no-lines warning before doing any work.
    if (MemoLinesCount() == 0) {
        showWarning(Translate(kNoLinesWarning));
        return;
    }
    openToolWindow<TSeparate>(*this);
}

// Opens without the empty-document check that the combine window has.
void TAppForm::CropLines1Click() { openToolWindow<TCroplines>(*this); }

void TAppForm::rimBoth1Click()
{
    // The trim commands do nothing, with no warning, when the document has no lines.
    if (MemoLinesCount() > 0)
        applyWholeText(trimLines(MemoLinesTextGet(), TrimMode::Both));
}

void TAppForm::rimLeft1Click()
{
    if (MemoLinesCount() > 0)
        applyWholeText(trimLines(MemoLinesTextGet(), TrimMode::Left));
}

void TAppForm::rimRight1Click()
{
    if (MemoLinesCount() > 0)
        applyWholeText(trimLines(MemoLinesTextGet(), TrimMode::Right));
}

void TAppForm::ToExistingLines1Click()
{
    if (MemoLinesCount() < 1) {
        showWarning(Translate(kNoLinesWarning));
        return;
    }
    applyWholeText(numbersToExistingLines(MemoLinesTextGet()));
}

void TAppForm::InsertNumbers1Click() { openToolWindow<TNumberform>(*this); }

void TAppForm::AddThousandSeparatortoNumbers1Click()
{
    // The busy cursor covers only the computation. It is restored before applyWholeText, so any
    // message box appears with the normal cursor.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The separator comes from the default locale, for example ',' for US English and '.' for
    // German.
    const CommandResult r = addThousandSeparator(MemoLinesTextGet(), userLocale().groupSeparator());
    QApplication::restoreOverrideCursor();
    applyWholeText(r);
}

void TAppForm::BeginningofEachLine1Click()
{
    // true puts the clipboard text at the beginning of each line; EndofEachLine1Click passes false
    // for the end.
    applyWholeText(clipboardToLines(MemoLinesTextGet(), platform().clipboardText(), true));
}

void TAppForm::EndofEachLine1Click()
{
    applyWholeText(clipboardToLines(MemoLinesTextGet(), platform().clipboardText(), false));
}

void TAppForm::BeginningOfLines1Click()
{
    if (MemoLinesCount() == 0) {
        showWarning(Translate(kNoLinesWarning));
        return;
    }
    // Both insert-text items open the same window and differ only in which field gets focus. The
    // window is created and shown directly rather than through openToolWindow.
    auto *w = new TFormInsertText(*this);
    w->show();
    w->beginning()->setFocus();
}

void TAppForm::EndOfLines1Click()
{
    if (MemoLinesCount() == 0) {
        showWarning(Translate(kNoLinesWarning));
        return;
    }
    auto *w = new TFormInsertText(*this);
    w->show();
    w->end()->setFocus();
}

void TAppForm::Insertsametextmultipletimes1Click() { openToolWindow<TFormSameTextMultiple>(*this); }

// ------------------------------------------------------------------ case

bool TAppForm::nonEnglishAlphabet()
{
    // Reads the Alphabet setting, defaulting to English, and compares it in lowercase with
    // "nonenglish", so any other value counts as English. As a side effect it resyncs both check
    // marks. The click handlers call it again after writing for that reason.
    const bool nonEnglish = Ini.ReadString(kSettings, QStringLiteral("Alphabet"), QStringLiteral("English"))
                                .toLower() == QLatin1String("nonenglish");
    if (QAction *a = action(QStringLiteral("English1")))
        a->setChecked(!nonEnglish);
    if (QAction *a = action(QStringLiteral("Turkish1")))
        a->setChecked(nonEnglish);
    return nonEnglish;
}

namespace {

// Selection-or-all: the selection (or everything) is converted in place and
// the same range stays selected afterwards.
void convertSelection(TAppForm &f, CaseKind kind)
{
    // Reading the alphabet also refreshes the menu checks before the conversion.
    const Alphabet alphabet = f.nonEnglishAlphabet() ? Alphabet::NonEnglish : Alphabet::English;
    // With no selection, the whole document is selected and converted.
    if (f.MemoSelTextGet().isEmpty())
        f.MemoSelectAll();
    // CursorHafizayaAl and CursorGeriYukle bracket the full-text rewrite below, so the selection
    // captured here is restored afterwards.
    f.CursorHafizayaAl();
    const QString whole = f.MemoLinesTextGet();
    // Start and length are clamped to the text so left and mid never run past its end. For
    // example, with a 10-character text, start 8 and length 5, length becomes 2.
    const qint64 start = qBound<qint64>(0, f.MemoSelStartGet(), whole.size());
    const qint64 length = qBound<qint64>(0, f.MemoSelLengthGet(), whole.size() - start);
    const QString middle = convertCase(whole.mid(start, length), kind, alphabet, userLocale());
    // The whole text is replaced in one write, with only the middle slice converted and the parts
    // before and after kept as they were.
    f.MemoSelectAll();
    f.MemoSelTextSet(whole.left(start) + middle + whole.mid(start + length));
    f.CursorGeriYukle();
}

} // namespace

void TAppForm::MakeUppercaseABC1Click() { convertSelection(*this, CaseKind::Upper); }
void TAppForm::UppercaseFirstLettersOnly1Click() { convertSelection(*this, CaseKind::Capitalize); }
void TAppForm::MakeLowercase1Click() { convertSelection(*this, CaseKind::Lower); }

// Picking the item already chosen changes nothing but puts the checks right.
void TAppForm::English1Click()
{
    // The setting is written and saved only when it actually changes; the second call then sets
    // the check marks to the new value.
    if (nonEnglishAlphabet()) {
        Ini.WriteString(kSettings, QStringLiteral("Alphabet"), QStringLiteral("English"));
        Ini.UpdateFile();
    }
    nonEnglishAlphabet();
}

void TAppForm::Turkish1Click()
{
    // Mirrors English1Click, storing "NonEnglish", which nonEnglishAlphabet matches in lowercase.
    if (!nonEnglishAlphabet()) {
        Ini.WriteString(kSettings, QStringLiteral("Alphabet"), QStringLiteral("NonEnglish"));
        Ini.UpdateFile();
    }
    nonEnglishAlphabet();
}

void TAppForm::ConvertNonBreakingSpacetoSpace1Click()
{
    // changed is forced to true, so the text is rewritten even when it contains no non-breaking
    // space.
    CommandResult r;
    r.changed = true;
    r.text = convertNonBreakingSpaces(MemoLinesTextGet());
    applyWholeText(r);
}

void TAppForm::ConvertTurkishCharstoEnglishChars1Click()
{
    CommandResult r;
    r.changed = true;
    r.text = ToPlainAscii(MemoLinesTextGet());
    applyWholeText(r);
}

// ------------------------------------------------------------------ codecs

void TAppForm::Base64Decode1Click() { applyWholeText(base64Decode(MemoLinesTextGet())); }
// Each codec returns a full CommandResult, so the decision to write and any message are left to
// applyWholeText.
void TAppForm::Base64Encode1Click() { applyWholeText(base64Encode(MemoLinesTextGet())); }
void TAppForm::HTMLDecode1Click() { applyWholeText(htmlDecodeCommand(MemoLinesTextGet())); }
void TAppForm::HTMLEncode1Click() { applyWholeText(htmlEncodeCommand(MemoLinesTextGet())); }
void TAppForm::HTTPDecode1Click() { applyWholeText(urlDecode(MemoLinesTextGet())); }
void TAppForm::HTTPEncode1Click() { applyWholeText(urlEncode(MemoLinesTextGet())); }
void TAppForm::OrdinalValues1Click() { applyWholeText(ordinalValues(MemoLinesTextGet())); }

void TAppForm::ConvertNumberstoText1Click()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CommandResult r = convertNumbersToText(MemoLinesTextGet());
    QApplication::restoreOverrideCursor();
    applyWholeText(r);
}

void TAppForm::UnicodeDetector1Click()
{
    const QString text = MemoLinesTextGet();
    // charsAbove255 yields offsets into text. An empty list means no character is above 255, and
    // only the information box is shown.
    const QList<qsizetype> found = charsAbove255(text);
    if (found.isEmpty()) {
        ShowMessageDialog(Translate("No unicode found!"), DialogKind::Information, {DialogButton::OK},
                          Translate("Information"), {Translate("OK")});
        return;
    }
    // Moves the caret to the first hit. processEvents lets the editor handle that move before any
    // marks are added.
    MemoSelStartSet(found.first());
    QCoreApplication::processEvents();
    EditorEngine *engine = currentEditor();
    // Marks are added only when the current engine exists and is a programmer's editor; otherwise
    // only the caret moves.
    if (!engine || !engine->isProgrammers())
        return;
    // Red on yellow; the marks go at the next change of the text.
    for (qsizetype off : found) {
        // A high surrogate starts a two-unit pair, so the mark covers the whole character. For
        // example, a character stored as a pair at offset 4 marks offsets 4 and 5.
        const qsizetype len = text[off].isHighSurrogate() ? 2 : 1;
        engine->addMark(MarkKind::UnicodeBackground, off, len);
        engine->addMark(MarkKind::UnicodeForeground, off, len);
    }
    // The connection handle is shared with the lambda so it can disconnect itself. The marks are
    // cleared only once, at the first textChanged.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = connect(engine, &EditorEngine::textChanged, engine, [engine, conn] {
        engine->clearMarks(MarkKind::UnicodeBackground);
        engine->clearMarks(MarkKind::UnicodeForeground);
        QObject::disconnect(*conn);
    });
}

// ------------------------------------------------------------------ generators

void TAppForm::RandomNumberGenerator1Click() { openToolWindow<TFormRandomNumber>(*this); }
void TAppForm::RandomTextGenerator1Click() { openToolWindow<TFormRandomText>(*this); }
// Sample text is inserted at the caret through the selection setter, not through the whole-text
// replacement.
void TAppForm::Alphabet1Click() { insertAtCaret(sampleText(SampleText::Alphabet)); }
void TAppForm::Numbers1Click() { insertAtCaret(sampleText(SampleText::Numbers)); }
void TAppForm::LoremIpsum1Click() { insertAtCaret(sampleText(SampleText::LoremIpsum)); }

void TAppForm::AddDate1Click()
{
    // A single timestamp is used for all five captions, so they show the same moment. Ids with no
    // matching action are skipped.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale loc = userLocale();
    const struct {
        const char *id;
        DateTimeItem item;
    } items[] = {{"N14", DateTimeItem::DateTime}, {"N11", DateTimeItem::TimeDate},
                 {"N30", DateTimeItem::FixedPattern}, {"N8", DateTimeItem::Date}, {"N10", DateTimeItem::Time}};
    for (const auto &i : items)
        if (QAction *a = action(QString::fromLatin1(i.id)))
            a->setText(dateTimeText(i.item, now, loc));
}

// Each insert reads the clock again, so the inserted text can differ from the caption shown when
// the submenu opened.
void TAppForm::N14Click() { insertAtCaret(dateTimeText(DateTimeItem::DateTime, QDateTime::currentDateTime(), userLocale())); }
void TAppForm::N11Click() { insertAtCaret(dateTimeText(DateTimeItem::TimeDate, QDateTime::currentDateTime(), userLocale())); }
void TAppForm::N30Click() { insertAtCaret(dateTimeText(DateTimeItem::FixedPattern, QDateTime::currentDateTime(), userLocale())); }
void TAppForm::N8Click() { insertAtCaret(dateTimeText(DateTimeItem::Date, QDateTime::currentDateTime(), userLocale())); }
void TAppForm::N10Click() { insertAtCaret(dateTimeText(DateTimeItem::Time, QDateTime::currentDateTime(), userLocale())); }

void TAppForm::LinestoFiles1Click()
{
    // Export refuses an empty document with the shared warning before opening its window.
    if (MemoLinesCount() == 0) {
        showWarning(Translate(kNoLinesWarning));
        return;
    }
    openToolWindow<TFormLinesToFiles>(*this);
}
