// Menu rows and handlers of the compare windows, the two-text statistics and
// picture to text.
#include "tools/gui/CompareCommands.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "tools/gui/CompareTwoTexts.h"
#include "tools/gui/FormAscii.h"
#include "tools/gui/FormSideBySide.h"

namespace {
// Three menu rows: two under the Compare Two Texts submenu and one under Extras. Each row names
// the handler below that it calls.
const CommandRegistrar compareRows({
    menuItem("SidebySide1", "Tools/Compare Two Texts", "Compare Side by Side...", SidebySide1Click, 10),
    menuItem("Statistics1", "Tools/Compare Two Texts", "Statistics...", Statistics1Click, 20),
    menuItem("ASCIIArt1", "Extras", "ASCII Art...", ImportPictureAsText1Click, 100, nullptr,
             "Import picture as text..."),
});
}

// Each handler just passes the form to openToolWindow, together with the type of window to show.
void SidebySide1Click(TAppForm &f) { openToolWindow<TFormSideBySide>(f); }

void Statistics1Click(TAppForm &f) { openToolWindow<TCompareTwoTexts>(f); }

void ImportPictureAsText1Click(TAppForm &f) { openToolWindow<TFormAscii>(f); }
