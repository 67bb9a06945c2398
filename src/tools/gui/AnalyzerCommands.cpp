// Menu row and handler of the text analyzer.
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "tools/Analyzer.h"
#include "tools/gui/AnalyzeText.h"

namespace {
const CommandRegistrar analyzerRows({
    {"Analyze1", "Tools", "Analyze...", {}, "Analyze", "ToolButtonAnalyze", false, false, 100,
     [](TAppForm &f) { f.Analyze1Click(); }},
});
}

void TAppForm::Analyze1Click()
{
    const QString text = MemoLinesTextGet();
    if (analyzer::isBlankText(text)) {
        showWarning(Translate(analyzer::kFileEmptyWarning));
        return;
    }
    const QString file = Tabs[CurrentTabTag].fileName;
    auto *w = new TAnalyzetext(this, text, file);
    w->show();
}
