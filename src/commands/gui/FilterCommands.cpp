// Menu rows and handlers of the Filter commands.
#include "commands/gui/FilterCommands.h"
#include "commands/FilterCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/FilterWindows.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QFile>

namespace {

// Orders 61 to 64 keep the four Filter Lines items in this sequence in their submenu; Find Lines
// goes to Tools at 90.
const CommandRegistrar filterRows({
    menuItem("usingFile1", "Text/Filter Lines", "using File", usingFile1Click, 61),
    menuItem("FilterLines1", "Text/Filter Lines", "using Text", FilterLines1Click, 62),
    menuItem("FilterLinesbyCharacters1", "Text/Filter Lines", "using Characters", FilterLinesbyCharacters1Click, 63),
    menuItem("FilterLinesbyLength1", "Text/Filter Lines", "using Text Length", FilterLinesbyLength1Click, 64),
    menuItem("FindLines1", "Tools", "Find Lines...", FindLines1Click, 90),
});

} // namespace

void usingFile1Click(TAppForm &f)
{
    // The translated filter caption has its (*.*) pattern replaced by (*). For example, Any File
    // (*.*) becomes Any File (*), and a translation without (*.*) is passed unchanged.
    const QStringList files = f.dialogs().openFileNames(&f, Translate("Open"), QString(),
                                                        Translate("Any File (*.*)").replace(QLatin1String("(*.*)"), QLatin1String("(*)")));
    if (files.isEmpty())
        return;
    // Only the first chosen file is read; any other selected files are ignored.
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly)) {
        f.showGeneralError(file.errorString());
        return;
    }
    // The file's raw bytes go to filterFileLines, whose list of lines is then removed from the
    // current text by filterUsingFile.
    const QStringList unwanted = filterFileLines(file.readAll());
    applyWholeText(f, filterUsingFile(f.MemoLinesTextGet(), unwanted));
}

// Each of these handlers only opens its tool window; the filtering happens in that window.
void FilterLines1Click(TAppForm &f) { openToolWindow<TFilter>(f); }
void FilterLinesbyCharacters1Click(TAppForm &f) { openToolWindow<TFilterCharacter>(f); }
void FilterLinesbyLength1Click(TAppForm &f) { openToolWindow<TFilterUsingLength>(f); }
void FindLines1Click(TAppForm &f) { openToolWindow<TFormFindLines>(f); }
