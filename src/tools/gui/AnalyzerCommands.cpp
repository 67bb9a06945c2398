// Menu row and handler of the text analyzer.
#include "tools/gui/AnalyzerCommands.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "tools/Analyzer.h"
#include "tools/gui/AnalyzeText.h"

namespace {
// Registers the Analyze... item under Tools, which calls Analyze1Click below.
const CommandRegistrar analyzerRows({
    menuItem("Analyze1", "Tools", "Analyze...", Analyze1Click, 100, nullptr, "Analyze"),
});
}

void Analyze1Click(TAppForm &f)
{
    const QString text = f.MemoLinesTextGet();
    // A blank text only gives a warning and opens no window.
    if (analyzer::isBlankText(text)) {
        f.showWarning(Translate(analyzer::kFileEmptyWarning));
        return;
    }
    // The active tab's file name is passed on as is, for the export names.
    const QString file = f.tabs()[f.currentTag()].fileName;
    auto *w = new TAnalyzetext(&f, text, file);
    w->show();
}
