// Appending several files to the active document in one edit.
#include "files/gui/MultipleFiles.h"

#include "commands/LineList.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "files/StateFiles.h"

#include <QFile>

namespace {

// Adds a separator row and the Multiple Files item to the Insert menu; MultipleFiles1Click runs
// when the item is chosen.
const CommandRegistrar multipleFilesRows({
    {"N_InsertFiles1", "Insert", "-", {}, {}, false, false, 590, nullptr},
    menuItem("MultipleFiles1", "Insert", "Multiple Files...", MultipleFiles1Click, 600),
});

// The "any file" pattern is rewritten from (*.*) to (*) so that names without an extension also
// match; the replace works on the translated text, so it takes effect only where the translation
// keeps "(*.*)".
QString pickerFilter()
{
    QString any = Translate("Any File (*.*)");
    any.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
    return Translate("TXT Files (*.txt)") + QStringLiteral(";;") + Translate("CSV Files (*.csv)")
           + QStringLiteral(";;") + any;
}

} // namespace

// Files are read in the order given. One that cannot be opened adds "name: reason" to *failed when
// failed is not null, and adds no lines. An empty list gives an empty result.
QStringList linesOfFiles(const QStringList &files, QStringList *failed)
{
    QStringList lines;
    for (const QString &file : files) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            if (failed)
                *failed << file + QStringLiteral(": ") + in.errorString();
            continue;
        }
        // A mark decides; otherwise UTF-8 when the bytes are valid UTF-8, else ANSI.
        lines += splitLines(decodeDocument(in.readAll()).text);
    }
    return lines;
}

void MultipleFiles1Click(TAppForm &f)
{
    const QStringList files = f.dialogs().openFileNames(&f, Translate("Open"), QString(), pickerFilter());
    // The picker is shown first; with no editor in the active tab, nothing is read.
    if (!f.currentEditor())
        return;
    QStringList failed;
    const QStringList lines = linesOfFiles(files, &failed);
    // An empty result, from no choice or from every file failing, leaves the text as it was.
    if (!lines.isEmpty())
        f.MemoLinesAddStrings(lines);
    EditorEngine *e = f.currentEditor();
    // The caret goes to the end of the text even when nothing was appended.
    f.MemoSelStartSet(e->textLength());
    f.ImlecNerede();
    // The failures follow a blank line, one per line, joined with '\r'.
    if (!failed.isEmpty())
        f.showError(Translate("Failed to load!") + QStringLiteral("\r\r") + failed.join(u'\r'));
}
