// Menu rows and handlers of the Split commands.
#include "commands/gui/SplitCommands.h"
#include "commands/SplitCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/SplitWindows.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// Orders in the Text menu: Split Lines 1xx and Trim Lines 2xx come first among
// the text submenus; Combine and Clip 6xx close the menu. In the Insert menu:
// Numbers 1xx, Clipboard 2xx, Text 3xx.
const CommandRegistrar splitRows({
    menuItem("InsertEmptylines1", "Text/Split Lines", "Insert Empty Lines", InsertEmptylines1Click, 110),
    menuItem("SeparatebyChar1", "Text/Split Lines", "Separate by Char", SeparatebyChar1Click, 120),
    menuItem("SeparatebyString1", "Text/Split Lines", "Separate by String", SeparatebyString1Click, 130),
    menuItem("SeparateLongLines1", "Text/Split Lines", "Separate Long Lines (Break Words)", SeparateLongLines1Click, 140),
    menuItem("SeparateLongLinesKeepWords1", "Text/Split Lines", "Separate Long Lines (Keep Words)",
             SeparateLongLinesKeepWords1Click, 150),
    menuItem("SeparateLines1", "Text", "Combine Lines...", SeparateLines1Click, 610, nullptr, "Combine lines"),
    menuItem("CropLines1", "Text", "Clip Lines...", CropLines1Click, 620, nullptr, "Clip lines"),
    menuItem("rimBoth1", "Text/Trim Lines", "Trim Both", rimBoth1Click, 210),
    menuItem("rimLeft1", "Text/Trim Lines", "Trim Left", rimLeft1Click, 220),
    menuItem("rimRight1", "Text/Trim Lines", "Trim Right", rimRight1Click, 230),

    menuItem("ToExistingLines1", "Insert/Numbers", "To Existing Lines", ToExistingLines1Click, 110, nullptr,
             "Insert line numbers"),
    menuItem("InsertNumbers1", "Insert/Numbers", "To New Lines...", InsertNumbers1Click, 120),
    menuItem("AddThousandSeparatortoNumbers1", "Insert/Numbers", "Add Thousand Separator to Numbers",
             AddThousandSeparatortoNumbers1Click, 130),
    menuItem("BeginningofEachLine1", "Insert/Clipboard", "Beginning of Each Line...", BeginningofEachLine1Click, 210),
    menuItem("EndofEachLine1", "Insert/Clipboard", "End of Each Line...", EndofEachLine1Click, 220),
    menuItem("BeginningOfLines1", "Insert/Text", "Beginning of Each Line...", BeginningOfLines1Click, 310),
    menuItem("EndOfLines1", "Insert/Text", "End of Each Line...", EndOfLines1Click, 320),
    menuItem("Insertsametextmultipletimes1", "Insert/Text", "Insert Same Text Multiple Times...",
             Insertsametextmultipletimes1Click, 330),
});

// The Separate Long Lines input box; Cancel gives the empty answer, refused like one.
QString maximumLineLength(TAppForm &f, const char *title)
{
    QString answer;
    // The answer stays text here; turning it into a length is left to separateLongLines.
    if (!f.inputQuery(Translate(title), Translate("Please enter maximum line length (number of chars):"), answer))
        answer.clear();
    return answer;
}

// Opens Insert Text with the focus in one of its two boxes.
void openInsertText(TAppForm &f, QLineEdit *(TFormInsertText::*box)() const)
{
    // The window is built only when the document has lines; otherwise hasLinesOrWarn shows its
    // warning.
    if (!hasLinesOrWarn(f))
        return;
    auto *w = new TFormInsertText(f);
    // Focus is set after show(), into the box picked by the member pointer; passing
    // &TFormInsertText::end, for instance, puts the caret in the End of Each Line box.
    w->show();
    (w->*box)()->setFocus();
}

void trim(TAppForm &f, TrimMode mode)
{
    // An empty document is left alone, and no warning is shown.
    if (f.MemoLinesCount() > 0)
        applyWholeText(f, trimLines(f.MemoLinesTextGet(), mode));
}

} // namespace

void InsertEmptylines1Click(TAppForm &f)
{
    // No empty check is made; the command gets the text as it is.
    applyWholeText(f, insertEmptyLines(f.MemoLinesTextGet()));
}

void SeparatebyChar1Click(TAppForm &f)
{
    QString answer;
    // Cancel returns before any change, and an accepted answer goes to separateByChar as typed,
    // whatever its length.
    if (!f.inputQuery(Translate("Separate by Char"), Translate("Please enter the char:"), answer))
        return;
    applyWholeText(f, separateByChar(f.MemoLinesTextGet(), answer));
}

void SeparatebyString1Click(TAppForm &f)
{
    QString answer;
    // As with Separate by Char, Cancel leaves the text untouched, and the delimiter is passed
    // unchanged.
    if (!f.inputQuery(Translate("Separate by String"), Translate("Please enter the delimiter:"), answer))
        return;
    applyWholeText(f, separateByString(f.MemoLinesTextGet(), answer));
}

void SeparateLongLines1Click(TAppForm &f)
{
    // Unlike the two Separate by commands, Cancel does not return here: the empty answer still
    // goes to separateLongLines.
    const QString answer = maximumLineLength(f, "Separate Long Lines");
    applyWholeText(f, separateLongLines(f.MemoLinesTextGet(), answer, false));
}

void SeparateLongLinesKeepWords1Click(TAppForm &f)
{
    const QString answer = maximumLineLength(f, "Separate Long Lines (Keep Words)");
    applyWholeText(f, separateLongLines(f.MemoLinesTextGet(), answer, true));
}

void SeparateLines1Click(TAppForm &f)
{
    // Combine checks for lines before opening its window, whereas Clip Lines opens at once and
    // checks when its button is pressed.
    if (hasLinesOrWarn(f))
        openToolWindow<TSeparate>(f);
}

void CropLines1Click(TAppForm &f) { openToolWindow<TCroplines>(f); }

// The three trims differ only in the TrimMode they pass.
void rimBoth1Click(TAppForm &f) { trim(f, TrimMode::Both); }
void rimLeft1Click(TAppForm &f) { trim(f, TrimMode::Left); }
void rimRight1Click(TAppForm &f) { trim(f, TrimMode::Right); }

void ToExistingLines1Click(TAppForm &f)
{
    // On an empty document hasLinesOrWarn shows its warning and no numbers are added.
    if (hasLinesOrWarn(f))
        applyWholeText(f, numbersToExistingLines(f.MemoLinesTextGet()));
}

void InsertNumbers1Click(TAppForm &f) { openToolWindow<TNumberform>(f); }

void AddThousandSeparatortoNumbers1Click(TAppForm &f)
{
    // The busy cursor covers only the computation and is restored before the result is applied;
    // the group separator, such as a comma, comes from the user's locale.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CommandResult r = addThousandSeparator(f.MemoLinesTextGet(), userLocale().groupSeparator());
    QApplication::restoreOverrideCursor();
    applyWholeText(f, r);
}

void BeginningofEachLine1Click(TAppForm &f)
{
    // The clipboard is read at click time, and the final flag is the only difference from
    // EndofEachLine1Click: true here, false there.
    applyWholeText(f, clipboardToLines(f.MemoLinesTextGet(), f.platform().clipboardText(), true));
}

void EndofEachLine1Click(TAppForm &f)
{
    applyWholeText(f, clipboardToLines(f.MemoLinesTextGet(), f.platform().clipboardText(), false));
}

// Both entries open the same window and differ only in which box receives the focus.
void BeginningOfLines1Click(TAppForm &f) { openInsertText(f, &TFormInsertText::beginning); }
void EndOfLines1Click(TAppForm &f) { openInsertText(f, &TFormInsertText::end); }

// No empty check is made before opening, since the block goes in at the caret rather than onto
// existing lines.
void Insertsametextmultipletimes1Click(TAppForm &f) { openToolWindow<TFormSameTextMultiple>(f); }
