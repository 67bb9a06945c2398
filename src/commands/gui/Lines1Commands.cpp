// Menu rows and handlers of the ordering, deleting and filtering commands. A
// handler reads through the Memo... operations, calls the pure function and
// writes the result back as one edit.
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "commands/LineCommands.h"
#include "commands/gui/Lines1Windows.h"
#include "commands/gui/Lines2Windows.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QDateTime>
#include <QFile>

namespace {

// The Text menu starts with these submenus, in this order.
const CommandRegistrar lines1Rows({
    menuItem("SortLines1", "Text/Sort Lines", "Alphabetical", &TAppForm::SortLines1Click, 1, nullptr, "Sort lines",
         "Sort Lines"),
    menuItem("LineLength1", "Text/Sort Lines", "Line Length", &TAppForm::LineLength1Click, 1),
    menuItem("NaturalSort1", "Text/Sort Lines", "Natural Sort", &TAppForm::NaturalSort1Click, 1),
    menuItem("ReverseLines1", "Text/Reverse", "Reverse Line Sequence", &TAppForm::ReverseLines1Click, 2, nullptr,
         "Reverse line sequence", "Reverse Line Sequence"),
    menuItem("ReverseLineContents1", "Text/Reverse", "Reverse Line Contents", &TAppForm::ReverseLineContents1Click, 2,
         nullptr, "Reverse line contents", "Reverse Line Contents"),
    menuItem("DeleteEmptyLines1", "Text/Delete/Delete Unnecessary Lines", "Empty Lines (can include spaces and tabs)",
         &TAppForm::DeleteEmptyLines1Click, 3, nullptr, "Delete empty lines", "Delete Unnecessary Lines"),
    menuItem("rulyEmptyLines1", "Text/Delete/Delete Unnecessary Lines", "Truly Empty Lines",
         &TAppForm::rulyEmptyLines1Click, 3),
    menuItem("DeleteSameLines1", "Text/Delete/Delete Unnecessary Lines", "Duplicate Lines",
         &TAppForm::DeleteSameLines1Click, 3),
    menuItem("DuplicateLinesQuickSort1", "Text/Delete/Delete Unnecessary Lines", "Duplicate Lines (quick sort)",
         &TAppForm::DuplicateLinesQuickSort1Click, 3),
    menuItem("DeleteAllSpaces1", "Text/Delete", "Delete All Spaces", &TAppForm::DeleteAllSpaces1Click, 4),
    menuItem("DeleteExtraSpaces1", "Text/Delete", "Delete Extra Spaces", &TAppForm::DeleteExtraSpaces1Click, 4),
    menuItem("DeleteFirstChar1", "Text/Delete", "Delete Beginning or Ending Strings...", &TAppForm::DeleteFirstChar1Click, 4),
    menuItem("DeleteNumbers1", "Text/Delete/Delete Chars", "Delete Numbers [0-9]", &TAppForm::DeleteNumbers1Click, 5),
    menuItem("DeleteAlphabetic1", "Text/Delete/Delete Chars", "Delete Alphabetic [a-z] [A-Z]",
         &TAppForm::DeleteAlphabetic1Click, 5),
    menuItem("DeleteNonAlphabetic1", "Text/Delete/Delete Chars", "Delete Non-Alphabetic",
         &TAppForm::DeleteNonAlphabetic1Click, 5),
    menuItem("DeleteAlphanumeric1", "Text/Delete/Delete Chars", "Delete Alphanumeric [a-z] [A-Z] [0-9]",
         &TAppForm::DeleteAlphanumeric1Click, 5),
    menuItem("Deletenonalphanumeric1", "Text/Delete/Delete Chars", "Delete Non-Alphanumeric",
         &TAppForm::Deletenonalphanumeric1Click, 5),
    menuItem("DeleteAfter1", "Text/Delete/Delete Chars", "Delete After", &TAppForm::DeleteAfter1Click, 5),
    menuItem("DeleteBefore1", "Text/Delete/Delete Chars", "Delete Before", &TAppForm::DeleteBefore1Click, 5),
    menuItem("usingFile1", "Text/Filter Lines", "using File", &TAppForm::usingFile1Click, 6),
    menuItem("FilterLines1", "Text/Filter Lines", "using Text", &TAppForm::FilterLines1Click, 6),
    menuItem("FilterLinesbyCharacters1", "Text/Filter Lines", "using Characters", &TAppForm::FilterLinesbyCharacters1Click, 6),
    menuItem("FilterLinesbyLength1", "Text/Filter Lines", "using Text Length", &TAppForm::FilterLinesbyLength1Click, 6),

    menuItem("RandomizeLines1", "Extras/Line Order", "Randomize Line Order", &TAppForm::RandomizeLines1Click, 1, "Ctrl+R"),
    menuItem("MoveUp1", "Extras/Line Order", "Move Up", &TAppForm::MoveUp1Click, 1, "F9"),
    menuItem("MoveDown1", "Extras/Line Order", "Move Down", &TAppForm::MoveDown1Click, 1, "F12"),
    menuItem("RandomizeLineContents1", "Extras", "Randomize Line Contents", &TAppForm::RandomizeLineContents1Click, 2),
    // Written for the programmer's engine's own line list.
    menuItem("CopyEvenLines1", "Extras/Even Numbered Lines", "Copy", &TAppForm::CopyEvenLines1Click, 3, nullptr, nullptr,
         nullptr, true),
    menuItem("DeleteEvenLines1", "Extras/Even Numbered Lines", "Delete", &TAppForm::DeleteEvenLines1Click, 3, nullptr,
         nullptr, nullptr, true),
    menuItem("CopyOddLines1", "Extras/Odd Numbered Lines", "Copy", &TAppForm::CopyOddLines1Click, 4, nullptr, nullptr,
         nullptr, true),
    menuItem("DeleteOddLines1", "Extras/Odd Numbered Lines", "Delete", &TAppForm::DeleteOddLines1Click, 4, nullptr,
         nullptr, nullptr, true),

    menuItem("FindLines1", "Tools", "Find Lines...", &TAppForm::FindLines1Click, 90),
});

// The user's locale (the default locale, which follows the system's).
QLocale userLocale() { return QLocale(); }

// The editor's own line list as a text that editorLines() splits back into it.
QString editorLinesText(TAppForm &f) { return f.MemoLines().join(QStringLiteral("\r\n")); }

} // namespace

// ------------------------------------------------------------------ ordering

void TAppForm::SortLines1Click()
{
    // Word wrap is switched off before the text is read and sorted; each of the three sort
    // handlers does this first.
    switchWordWrapOffForLineCommand();
    // The default locale from userLocale is passed to the alphabetical sort, and to the natural
    // sort below.
    applyWholeText(sortAlphabetical(MemoLinesTextGet(), userLocale()));
}

void TAppForm::LineLength1Click()
{
    switchWordWrapOffForLineCommand();
    applyWholeText(sortLineLength(MemoLinesTextGet()));
}

void TAppForm::NaturalSort1Click()
{
    switchWordWrapOffForLineCommand();
    applyWholeText(sortNatural(MemoLinesTextGet(), userLocale()));
}

void TAppForm::ReverseLines1Click()
{
    // An empty document gets the no-lines warning and is left unchanged; ReverseLineContents1Click
    // guards in the same way.
    if (MemoLinesCount() == 0) {
        showWarning(QString::fromUtf8(kNoLinesWarning));
        return;
    }
    applyWholeText(reverseLineSequence(MemoLinesTextGet()));
}

void TAppForm::ReverseLineContents1Click()
{
    if (MemoLinesCount() == 0) {
        showWarning(QString::fromUtf8(kNoLinesWarning));
        return;
    }
    applyWholeText(reverseLineContents(MemoLinesTextGet()));
}

void TAppForm::RandomizeLines1Click()
{
    // Unlike the reverse commands, an empty document returns silently, with no warning and no
    // reseed.
    if (MemoLinesCount() == 0)
        return;
    // This command reseeds the program's generator from the clock each time.
    lines2Random().seed(quint64(QDateTime::currentMSecsSinceEpoch()));
    // Reseeding from the current milliseconds before each shuffle means two runs in the same
    // millisecond would get the same seed.
    applyWholeText(randomizeLineOrder(MemoLinesTextGet(), lines2Random()));
}

void TAppForm::RandomizeLineContents1Click()
{
    // There is no reseed and no empty check here. The shuffle draws from lines2Random in whatever
    // state its previous use left it.
    applyWholeText(randomizeLineContents(MemoLinesTextGet(), lines2Random()));
}

void TAppForm::MoveUp1Click()
{
    // The text and caret line are read before the update state begins, and moveLineUp works on
    // this copy.
    const QString text = MemoLinesTextGet();
    const int y = MemoCaretY();
    // MemoBeginUpdate and MemoEndUpdate bracket the edit. The catch-all below keeps an exception
    // from skipping MemoEndUpdate.
    MemoBeginUpdate();
    try {
        const MoveLineResult m = moveLineUp(text, y);
        if (m.result.changed) {
            // Selecting all and then replacing the selection writes the whole new text as one
            // replacement. Only after that is the caret set to the line that moveLineUp reports.
            MemoSelectAll();
            MemoSelTextSet(m.result.text);
            MemoCaretYSet(m.caretLine);
        }
    } catch (...) {
        // A failed move leaves the text as it was; the editor still leaves its update state.
    }
    MemoEndUpdate();
}

void TAppForm::MoveDown1Click()
{
    const QString text = MemoLinesTextGet();
    const MoveLineResult m = moveLineDown(text, MemoCaretY());
    // The changed flag is checked before the update state, so a move that changes nothing never
    // calls MemoBeginUpdate at all.
    if (!m.result.changed)
        return;
    MemoBeginUpdate();
    MemoSelectAll();
    MemoSelTextSet(m.result.text);
    MemoCaretYSet(m.caretLine);
    MemoEndUpdate();
}

// ------------------------------------------------------------------ deleting

void TAppForm::DeleteEmptyLines1Click() { applyWholeText(deleteEmptyLines(MemoLinesTextGet())); }
// Each delete handler passes the whole text through one pure function and hands the result to
// applyWholeText.
void TAppForm::rulyEmptyLines1Click() { applyWholeText(deleteTrulyEmptyLines(MemoLinesTextGet())); }
void TAppForm::DeleteSameLines1Click() { applyWholeText(deleteDuplicateLines(MemoLinesTextGet())); }

void TAppForm::DuplicateLinesQuickSort1Click()
{
    // The duplicate removal by quick sort takes the default locale, like the sorts above.
    applyWholeText(deleteDuplicateLinesQuickSort(MemoLinesTextGet(), userLocale()));
}

void TAppForm::DeleteAllSpaces1Click() { applyWholeText(deleteAllSpaces(MemoLinesTextGet())); }
void TAppForm::DeleteExtraSpaces1Click() { applyWholeText(deleteExtraSpaces(MemoLinesTextGet())); }
// Only the window opens here; deleting a leading or trailing string happens when its OK is
// clicked.
void TAppForm::DeleteFirstChar1Click() { openToolWindow<TDeleteCharForm>(*this); }

void TAppForm::DeleteNumbers1Click()
{
    // The five Delete Chars handlers differ only in the CharClassDeletion value passed to
    // deleteCharClass.
    applyWholeText(deleteCharClass(MemoLinesTextGet(), CharClassDeletion::Numbers));
}
void TAppForm::DeleteAlphabetic1Click()
{
    applyWholeText(deleteCharClass(MemoLinesTextGet(), CharClassDeletion::Alphabetic));
}
void TAppForm::DeleteNonAlphabetic1Click()
{
    applyWholeText(deleteCharClass(MemoLinesTextGet(), CharClassDeletion::NonAlphabetic));
}
void TAppForm::DeleteAlphanumeric1Click()
{
    applyWholeText(deleteCharClass(MemoLinesTextGet(), CharClassDeletion::Alphanumeric));
}
void TAppForm::Deletenonalphanumeric1Click()
{
    applyWholeText(deleteCharClass(MemoLinesTextGet(), CharClassDeletion::NonAlphanumeric));
}

void TAppForm::DeleteAfter1Click()
{
    // The flag is set before the window opens because TFormDeleteAfterBefore reads it for both its
    // label and its mode.
    DeleteAfterMode = true;
    openToolWindow<TFormDeleteAfterBefore>(*this);
}

void TAppForm::DeleteBefore1Click()
{
    DeleteAfterMode = false;
    openToolWindow<TFormDeleteAfterBefore>(*this);
}

void TAppForm::CopyEvenLines1Click()
{
    // editorLinesText joins MemoLines with CRLF, and only the result's output field reaches the
    // clipboard; the document is not changed.
    platform().setClipboardText(copyLinesByParity(editorLinesText(*this), LineParity::Even).output);
}

void TAppForm::CopyOddLines1Click()
{
    platform().setClipboardText(copyLinesByParity(editorLinesText(*this), LineParity::Odd).output);
}

void TAppForm::DeleteEvenLines1Click()
{
    // The result's text is written with MemoLinesTextSet rather than through applyWholeText, and
    // it is written whether or not anything changed.
    MemoLinesTextSet(deleteLinesByParity(editorLinesText(*this), LineParity::Even).text);
}

void TAppForm::DeleteOddLines1Click()
{
    MemoLinesTextSet(deleteLinesByParity(editorLinesText(*this), LineParity::Odd).text);
}

// ------------------------------------------------------------------ filtering

void TAppForm::usingFile1Click()
{
    // A cancelled dialog returns an empty list, and the handler stops with no change.
    const QStringList files = dialogs().openFileNames(this, Translate("Open"), QString(),
                                                      QStringLiteral("Any File (*)"));
    if (files.isEmpty())
        return;
    // Only the first chosen file is read; a file that cannot be opened is reported with its error
    // string.
    QFile f(files.first());
    if (!f.open(QIODevice::ReadOnly)) {
        showGeneralError(f.errorString());
        return;
    }
    // The raw bytes go to filterFileLines, and the lines it returns are then filtered out of the
    // current text.
    const QStringList unwanted = filterFileLines(f.readAll());
    applyWholeText(filterUsingFile(MemoLinesTextGet(), unwanted));
}

// These four handlers only open their tool windows; the work happens when the window's own button
// is clicked.
void TAppForm::FilterLines1Click() { openToolWindow<TFilter>(*this); }
void TAppForm::FilterLinesbyCharacters1Click() { openToolWindow<TFilterCharacter>(*this); }
void TAppForm::FilterLinesbyLength1Click() { openToolWindow<TFilterUsingLength>(*this); }
void TAppForm::FindLines1Click() { openToolWindow<TFormFindLines>(*this); }
