// Printing the active document on the default printer without a dialog, with
// the margins from the settings.
#include "output/gui/Printing.h"

#include "core/gui/AppForm.h"
#include "core/gui/TestReport.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

void TAppForm::printActiveDocumentNow()
{
    const std::runtime_error notFound(Translate("Printer not found!").toStdString());
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    EditorEngine *e = currentEditor();
    if (info.isNull() || !e)
        throw notFound;
    try {
        // The programmer's engine prints with the highlighter's colours, the
        // classic one line by line in its font.
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        printer.setCopyCount(1);
        auto margin = [this](const char *key) {
            return Ini.ReadInteger(kSettings, QString::fromLatin1(key), 1000) / 100.0;
        };
        printer.setPageMargins(QMarginsF(margin("PrintMarginLeft"), margin("PrintMarginTop"),
                                         margin("PrintMarginRight"), margin("PrintMarginBottom")),
                               QPageLayout::Millimeter);
        if (!e->print(printer))
            throw notFound;
    } catch (const std::exception &) {
        throw notFound;
    }
}

bool printFromCommandLine(TAppForm &f)
{
    try {
        f.printActiveDocumentNow();
        testReport(QStringLiteral("printed"));
        return true;
    } catch (const std::exception &ex) {
        f.showGeneralError(QString::fromUtf8(ex.what()));
        return false;
    }
}
