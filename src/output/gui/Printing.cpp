// Printing the active document, with the margins from the settings.
#include "output/gui/Printing.h"

#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/TestReport.h"
#include "output/gui/PdfExport.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace {
// Every failure in this file ends in this one translated error, whether the printer is absent,
// there is no editor or the print itself fails.
std::runtime_error printerNotFound()
{
    return std::runtime_error(Translate("Printer not found!").toStdString());
}

// Holds the window's printer for as long as the window lives.
class WindowPrinter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QPrinter printer{QPrinter::HighResolution};
};

double marginMm(TAppForm &f, Setting s)
{
    // The setting holds hundredths of a millimetre: 1500 gives 15.0 mm, the unit the page layout
    // is switched to in setUpPrinter.
    return f.settings().number(s) / 100.0;
}
}

QPrinter &windowPrinter(TAppForm &f)
{
    // Only direct children are searched. The first call creates the holder with the form as its
    // parent, and later calls find that same one, so the printer lives until Qt deletes the form's
    // children.
    auto *held = f.findChild<WindowPrinter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!held)
        held = new WindowPrinter(&f);
    return held->printer;
}

void setUpPrinter(TAppForm &f, QPrinter &printer)
{
    printer.setDocName(f.windowTitle());
    printer.setCopyCount(1);
    EditorEngine *e = f.currentEditor();
    // Without an editor, or with the classic engine, the printer keeps its own margins, but the
    // title and the single copy are still set.
    if (!e || !e->isProgrammers())
        return;
    QPageLayout layout = printer.pageLayout();
    // The units are switched before minimumMargins is read, so both sides of each qMax below are
    // in millimetres.
    layout.setUnits(QPageLayout::Millimeter);
    // A printer that cannot print that close to the edge gets its own minimum.
    const QMarginsF least = layout.minimumMargins();
    // For example, a left setting of 300 (3 mm) on a printer whose least left margin is 4.2 mm
    // gives 4.2 mm.
    layout.setMargins(QMarginsF(qMax(least.left(), marginMm(f, Setting::PrintMarginLeft)),
                                qMax(least.top(), marginMm(f, Setting::PrintMarginTop)),
                                qMax(least.right(), marginMm(f, Setting::PrintMarginRight)),
                                qMax(least.bottom(), marginMm(f, Setting::PrintMarginBottom))));
    printer.setPageLayout(layout);
}

void printActiveDocument(TAppForm &f, QPrinter &printer)
{
    printEditor(f.currentEditor(), printer);
}

void printEditor(EditorEngine *e, QPrinter &printer)
{
    // A native printer counts as missing when no installed printer has its name; any other output
    // format counts as missing when it has no file name.
    const bool missing = printer.outputFormat() == QPrinter::NativeFormat
            ? QPrinterInfo::printerInfo(printer.printerName()).isNull()
            : printer.outputFileName().isEmpty();
    if (!e || missing)
        throw printerNotFound();
    try {
        // The programmer's engine prints with the highlighter's colours, the
        // classic one line by line in its font.
        keepPageBuffersInTheHeap();
        if (!e->view()->print(printer))
            throw printerNotFound();
    } catch (const std::exception &) {
        // Any standard exception from printing is replaced by the same error, so callers see one
        // message.
        throw printerNotFound();
    }
}

void PrintNow(TAppForm &f)
{
    // The window's printer is not used here: every call starts afresh from the system default
    // printer.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw printerNotFound();
    QPrinter printer(info, QPrinter::HighResolution);
    setUpPrinter(f, printer);
    printActiveDocument(f, printer);
}

void TAppForm::printActiveDocumentNow()
{
    PrintNow(*this);
}

namespace {
const LifecycleRegistrar commandLinePrint(LifecycleStage::CommandLinePrint, 10,
                                          [](TAppForm &f, int) { return printFromCommandLine(f); });
}

bool printFromCommandLine(TAppForm &f)
{
    try {
        PrintNow(f);
        testReport(QStringLiteral("printed"));
        return true;
    } catch (const std::exception &ex) {
        // The exception's text is shown to the user and is not rethrown.
        f.showGeneralError(QString::fromUtf8(ex.what()));
        return false;
    }
}

#include "Printing.moc"
