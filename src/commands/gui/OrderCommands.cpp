// Menu rows and handlers of the Order commands.
#include "commands/gui/OrderCommands.h"
#include "commands/OrderCommands.h"
#include "commands/gui/CommandSupport.h"
#include "core/RandomSource.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

namespace {

// The Text menu starts with these submenus.
const CommandRegistrar orderRows({
    menuItem("SortLines1", "Text/Sort Lines", "Alphabetical", SortLines1Click, 11, nullptr, "Sort lines"),
    menuItem("LineLength1", "Text/Sort Lines", "Line Length", LineLength1Click, 12),
    menuItem("NaturalSort1", "Text/Sort Lines", "Natural Sort", NaturalSort1Click, 13),
    menuItem("ReverseLines1", "Text/Reverse", "Reverse Line Sequence", ReverseLines1Click, 21, nullptr,
             "Reverse line sequence"),
    menuItem("ReverseLineContents1", "Text/Reverse", "Reverse Line Contents", ReverseLineContents1Click, 22, nullptr,
             "Reverse line contents"),

    menuItem("RandomizeLines1", "Extras/Line Order", "Randomize Line Order", RandomizeLines1Click, 11, "Ctrl+R"),
    menuItem("MoveUp1", "Extras/Line Order", "Move Up", MoveUp1Click, 12, "F9"),
    menuItem("MoveDown1", "Extras/Line Order", "Move Down", MoveDown1Click, 13, "F12"),
    menuItem("RandomizeLineContents1", "Extras", "Randomize Line Contents", RandomizeLineContents1Click, 20),
});

// The reversals warn untranslated on an empty document.
bool hasLinesOrWarnUntranslated(TAppForm &f)
{
    // Unlike hasLinesOrWarn, this passes the warning straight from the UTF-8 constant, without
    // Translate.
    if (f.MemoLinesCount() > 0)
        return true;
    f.showWarning(QString::fromUtf8(kNoLinesWarning));
    return false;
}

} // namespace

// The three sorts turn word wrap off before replacing the whole text, and none of them checks for
// an empty document; alphabetical and natural order compare with the user's locale, while line
// length does not.
void SortLines1Click(TAppForm &f)
{
    f.switchWordWrapOffForLineCommand();
    applyWholeText(f, sortAlphabetical(f.MemoLinesTextGet(), userLocale()));
}

void LineLength1Click(TAppForm &f)
{
    f.switchWordWrapOffForLineCommand();
    applyWholeText(f, sortLineLength(f.MemoLinesTextGet()));
}

void NaturalSort1Click(TAppForm &f)
{
    f.switchWordWrapOffForLineCommand();
    applyWholeText(f, sortNatural(f.MemoLinesTextGet(), userLocale()));
}

void ReverseLines1Click(TAppForm &f)
{
    // Only the two reversals warn on an empty document; the other Order commands either return
    // silently or pass the empty text on.
    if (hasLinesOrWarnUntranslated(f))
        applyWholeText(f, reverseLineSequence(f.MemoLinesTextGet()));
}

void ReverseLineContents1Click(TAppForm &f)
{
    if (hasLinesOrWarnUntranslated(f))
        applyWholeText(f, reverseLineContents(f.MemoLinesTextGet()));
}

void RandomizeLines1Click(TAppForm &f)
{
    // An empty document returns before the reseed, so the generator is left untouched.
    if (f.MemoLinesCount() == 0)
        return;
    // This command reseeds the program's generator from the clock each time.
    seedRandomSource(clockSeed());
    applyWholeText(f, randomizeLineOrder(f.MemoLinesTextGet(), randomSource()));
}

void RandomizeLineContents1Click(TAppForm &f)
{
    // This draws from the shared source without reseeding it and runs even on an empty text.
    applyWholeText(f, randomizeLineContents(f.MemoLinesTextGet(), randomSource()));
}

void MoveUp1Click(TAppForm &f)
{
    const QString text = f.MemoLinesTextGet();
    // The text and caret line are both read before the update begins.
    const int y = f.MemoCaretY();
    f.MemoBeginUpdate();
    // Whether the move changes anything or throws, control reaches MemoEndUpdate, so the begin and
    // end calls stay paired.
    try {
        const MoveLineResult m = moveLineUp(text, y);
        if (m.result.changed) {
            f.MemoSelectAll();
            f.MemoSelTextSet(m.result.text);
            // The caret follows the moved line to the line number that moveLineUp returns.
            f.MemoCaretYSet(m.caretLine);
        }
    } catch (...) {
        // A failed move leaves the text as it was; the editor still leaves its update state.
    }
    f.MemoEndUpdate();
}

void MoveDown1Click(TAppForm &f)
{
    const QString text = f.MemoLinesTextGet();
    const MoveLineResult m = moveLineDown(text, f.MemoCaretY());
    // When the move changes nothing, the function returns before MemoBeginUpdate, so no update is
    // opened.
    if (!m.result.changed)
        return;
    // The replacement and the caret move run inside one begin/end update pair.
    f.MemoBeginUpdate();
    f.MemoSelectAll();
    f.MemoSelTextSet(m.result.text);
    f.MemoCaretYSet(m.caretLine);
    f.MemoEndUpdate();
}
