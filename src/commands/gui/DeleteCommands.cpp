// Menu rows and handlers of the Delete commands.
#include "commands/gui/DeleteCommands.h"
#include "commands/DeleteCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/DeleteWindows.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

// Starts true. Each Delete After or Delete Before click overwrites it before the shared window
// opens, so the window reads the mode of whichever item opened it last.
bool DeleteAfterMode = true;

namespace {

// Orders here count within each submenu (31-34, 41-43, 51-57, and 31-32 and 41-42 under Extras),
// not by the 3xx-5xx scheme of the other Text menu rows.
const CommandRegistrar deleteRows({
    menuItem("DeleteEmptyLines1", "Text/Delete/Delete Unnecessary Lines", "Empty Lines (can include spaces and tabs)",
             DeleteEmptyLines1Click, 31, nullptr, "Delete empty lines"),
    menuItem("rulyEmptyLines1", "Text/Delete/Delete Unnecessary Lines", "Truly Empty Lines", rulyEmptyLines1Click, 32),
    menuItem("DeleteSameLines1", "Text/Delete/Delete Unnecessary Lines", "Duplicate Lines", DeleteSameLines1Click, 33),
    menuItem("DuplicateLinesQuickSort1", "Text/Delete/Delete Unnecessary Lines", "Duplicate Lines (quick sort)",
             DuplicateLinesQuickSort1Click, 34),
    menuItem("DeleteAllSpaces1", "Text/Delete", "Delete All Spaces", DeleteAllSpaces1Click, 41),
    menuItem("DeleteExtraSpaces1", "Text/Delete", "Delete Extra Spaces", DeleteExtraSpaces1Click, 42),
    menuItem("DeleteFirstChar1", "Text/Delete", "Delete Beginning or Ending Strings...", DeleteFirstChar1Click, 43),
    menuItem("DeleteNumbers1", "Text/Delete/Delete Chars", "Delete Numbers [0-9]", DeleteNumbers1Click, 51),
    menuItem("DeleteAlphabetic1", "Text/Delete/Delete Chars", "Delete Alphabetic [a-z] [A-Z]", DeleteAlphabetic1Click, 52),
    menuItem("DeleteNonAlphabetic1", "Text/Delete/Delete Chars", "Delete Non-Alphabetic", DeleteNonAlphabetic1Click, 53),
    menuItem("DeleteAlphanumeric1", "Text/Delete/Delete Chars", "Delete Alphanumeric [a-z] [A-Z] [0-9]",
             DeleteAlphanumeric1Click, 54),
    menuItem("Deletenonalphanumeric1", "Text/Delete/Delete Chars", "Delete Non-Alphanumeric",
             Deletenonalphanumeric1Click, 55),
    menuItem("DeleteAfter1", "Text/Delete/Delete Chars", "Delete After", DeleteAfter1Click, 56),
    menuItem("DeleteBefore1", "Text/Delete/Delete Chars", "Delete Before", DeleteBefore1Click, 57),

    // Written for the programmer's engine's own line list.
    menuItem("CopyEvenLines1", "Extras/Even Numbered Lines", "Copy", CopyEvenLines1Click, 31, nullptr, nullptr,
             true),
    menuItem("DeleteEvenLines1", "Extras/Even Numbered Lines", "Delete", DeleteEvenLines1Click, 32, nullptr, nullptr, true),
    menuItem("CopyOddLines1", "Extras/Odd Numbered Lines", "Copy", CopyOddLines1Click, 41, nullptr, nullptr,
             true),
    menuItem("DeleteOddLines1", "Extras/Odd Numbered Lines", "Delete", DeleteOddLines1Click, 42, nullptr, nullptr, true),
});

// The editor's own line list as a text that editorLines() splits back into it.
QString editorLinesText(TAppForm &f) { return f.MemoLines().join(QStringLiteral("\r\n")); }

} // namespace

// Both line deletions take the whole text and replace it through applyWholeText; they differ only
// in the rule for what counts as empty.
void DeleteEmptyLines1Click(TAppForm &f) { applyWholeText(f, deleteEmptyLines(f.MemoLinesTextGet())); }
void rulyEmptyLines1Click(TAppForm &f) { applyWholeText(f, deleteTrulyEmptyLines(f.MemoLinesTextGet())); }
void DeleteSameLines1Click(TAppForm &f) { applyWholeText(f, deleteDuplicateLines(f.MemoLinesTextGet())); }

void DuplicateLinesQuickSort1Click(TAppForm &f)
{
    // The only deletion here that takes a locale; the user's default locale is handed to the
    // quick-sort variant.
    applyWholeText(f, deleteDuplicateLinesQuickSort(f.MemoLinesTextGet(), userLocale()));
}

void DeleteAllSpaces1Click(TAppForm &f) { applyWholeText(f, deleteAllSpaces(f.MemoLinesTextGet())); }
void DeleteExtraSpaces1Click(TAppForm &f) { applyWholeText(f, deleteExtraSpaces(f.MemoLinesTextGet())); }
// Opens the Delete Beginning or Ending Strings tool window; the text itself is not touched here.
void DeleteFirstChar1Click(TAppForm &f) { openToolWindow<TDeleteCharForm>(f); }

void DeleteNumbers1Click(TAppForm &f)
{
    // The five character-class items share deleteCharClass and differ only in the
    // CharClassDeletion value.
    applyWholeText(f, deleteCharClass(f.MemoLinesTextGet(), CharClassDeletion::Numbers));
}
void DeleteAlphabetic1Click(TAppForm &f)
{
    applyWholeText(f, deleteCharClass(f.MemoLinesTextGet(), CharClassDeletion::Alphabetic));
}
void DeleteNonAlphabetic1Click(TAppForm &f)
{
    applyWholeText(f, deleteCharClass(f.MemoLinesTextGet(), CharClassDeletion::NonAlphabetic));
}
void DeleteAlphanumeric1Click(TAppForm &f)
{
    applyWholeText(f, deleteCharClass(f.MemoLinesTextGet(), CharClassDeletion::Alphanumeric));
}
void Deletenonalphanumeric1Click(TAppForm &f)
{
    applyWholeText(f, deleteCharClass(f.MemoLinesTextGet(), CharClassDeletion::NonAlphanumeric));
}

void DeleteAfter1Click(TAppForm &f)
{
    // The mode must be set before the window opens, because one window class serves both items and
    // reads DeleteAfterMode when OK is pressed.
    DeleteAfterMode = true;
    openToolWindow<TFormDeleteAfterBefore>(f);
}

void DeleteBefore1Click(TAppForm &f)
{
    DeleteAfterMode = false;
    openToolWindow<TFormDeleteAfterBefore>(f);
}

void CopyEvenLines1Click(TAppForm &f)
{
    // The editor's lines are joined with CR LF so the function splits them back into the same
    // list. Only output reaches the clipboard, and the document stays as it is.
    f.platform().setClipboardText(copyLinesByParity(editorLinesText(f), LineParity::Even).output);
}

void CopyOddLines1Click(TAppForm &f)
{
    f.platform().setClipboardText(copyLinesByParity(editorLinesText(f), LineParity::Odd).output);
}

void DeleteEvenLines1Click(TAppForm &f)
{
    // Writes the text straight through MemoLinesTextSet rather than applyWholeText, so no message
    // is shown and the text is set even when nothing changed. Of four lines, two remain.
    f.MemoLinesTextSet(deleteLinesByParity(editorLinesText(f), LineParity::Even).text);
}

void DeleteOddLines1Click(TAppForm &f)
{
    // Same as the even case with LineParity::Odd. With three lines the two parities keep different
    // counts, one line or two.
    f.MemoLinesTextSet(deleteLinesByParity(editorLinesText(f), LineParity::Odd).text);
}
