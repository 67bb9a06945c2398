// Menu rows and handlers of the output commands: the active tab's text to an
// HTML page, a PDF file or the printer. None of them changes the text. The
// exports write the tab that was active when the command was given, whatever
// tab is active once the file name is chosen.
#include "output/gui/OutputCommands.h"

#include "core/FileWrite.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/DocumentWork.h"
#include "output/HtmlExport.h"
#include "output/gui/PdfExport.h"
#include "output/gui/Printing.h"

#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <stdexcept>

namespace {

// Orders in the File menu: 7xx, after saving and before Exit.
const CommandRegistrar outputRows({
    menuItem("N_Export1", "File", "-", nullptr, 700),
    menuItem("ExporttoHTML1", "File", "Export to HTML...", ExporttoHTML1Click, 710),
    menuItem("ExporttoPDF1", "File", "Export to PDF...", ExporttoPDF1Click, 720),
    menuItem("N_Print1", "File", "-", nullptr, 730),
    menuItem("PageSetup1", "File", "Page Setup...", PageSetup1Click, 740),
    menuItem("PrintSetup1", "File", "Print Setup...", PrintSetup1Click, 750),
    menuItem("Print1", "File", "&Print...", FilePrint1Execute, 760, "Ctrl+P", "Print"),
});

const Setting kMarginKeys[] = {Setting::PrintMarginLeft, Setting::PrintMarginTop, Setting::PrintMarginRight,
                               Setting::PrintMarginBottom};

// Asks for the export's file name; false on Cancel.
bool askExportName(TAppForm &f, const QString &title, const QString &filter, const char *suffix, QString &fileName)
{
    SaveRequest req;
    req.title = title;
    req.filter = filter;
    req.defaultSuffix = QString::fromLatin1(suffix);
    req.encodingIndex = -1;
    if (!f.dialogs().saveFileName(&f, req))
        return false;
    fileName = req.fileName;
    return true;
}

int pointSizeOf(const QFont &font)
{
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

} // namespace

void ExporttoHTML1Click(TAppForm &f)
{
    const DocumentHandle doc = f.currentDocument();
    QString fileName;
    if (!doc || !doc->editor()
        || !askExportName(f, Translate("Export to HTML"),
                          Translate("HTML File (*.html)") + QLatin1String(";;") + Translate("HTM File (*.htm)")
                                  + QLatin1String(";;") + Translate("TXT File (*.txt)"),
                          "html", fileName)
        || !documentOrWarn(f, doc))
        return;
    EditorEngine *e = doc->editor();
    const QFont font = e->view()->editorFont();
    // Streamed to a temporary file, then handed to the one safe writer: a
    // failure leaves the old file as it was, and a linked, foreign-owned or
    // special target stays what it is.
    QTemporaryFile out(exportTempTemplate());
    const bool written = out.open()
            && writeHtmlExport(out, f.tabCaption(doc->tag()), font.family(), pointSizeOf(font),
                               e->linesCount(), [e](int i) { return e->line(i); });
    if (!written) {
        f.showGeneralError(out.errorString());
        return;
    }
    try {
        writeFileSafelyFrom(fileName, out);
    } catch (const std::exception &error) {
        f.showGeneralError(QString::fromUtf8(error.what()));
    }
}

void ExporttoPDF1Click(TAppForm &f)
{
    const DocumentHandle doc = f.currentDocument();
    QString fileName;
    if (!doc || !doc->editor() || f.findChild<PdfExportJob *>()
        || !askExportName(f, Translate("Export to PDF"), Translate("PDF File (*.pdf)"), "pdf", fileName)
        || !documentOrWarn(f, doc))
        return;
    auto *job = new PdfExportJob(f, doc->editor(), fileName);
    QString error;
    if (!job->start(&error)) {
        delete job;
        f.showGeneralError(error);
    }
}

void PageSetup1Click(TAppForm &f)
{
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = f.settings().number(kMarginKeys[i]);
    QMargins margins(values[0], values[1], values[2], values[3]);
    if (!f.dialogs().pageSetupDialog(&f, margins))
        return;
    const int chosen[4] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (int i = 0; i < 4; ++i)
        f.settings().setNumber(kMarginKeys[i], chosen[i]);
    f.settings().UpdateFile();
}

void PrintSetup1Click(TAppForm &f)
{
    f.dialogs().printSetupDialog(&f, windowPrinter(f));
}

void FilePrint1Execute(TAppForm &f)
{
    // Whatever fails on the way (no printer, a spooler error) is "Printer not found!".
    try {
        // The document of the command, whatever tab is active after the dialog.
        const DocumentHandle doc = f.currentDocument();
        EditorEngine *e = doc ? doc->editor() : nullptr;
        if (!e)
            throw std::runtime_error("no editor");
        QPrinter &printer = windowPrinter(f);
        setUpPrinter(f, printer);
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
        PrintRequest req;
        req.printer = &printer;
        // The classic engine prints plain lines and offers no page range.
        if (e->isProgrammers())
            req.maxPage = qMax(1, e->view()->printPageCount(printer));
        if (!f.dialogs().printDialog(&f, req) || !documentOrWarn(f, doc))
            return;
        printEditor(doc->editor(), printer);
    } catch (const std::exception &) {
        f.showGeneralError(Translate("Printer not found!"));
    }
}
