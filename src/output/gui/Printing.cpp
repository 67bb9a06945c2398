// Printing the active document on the default printer without a dialog: the
// programmer's engine prints through QScintilla (colours, margins from the
// settings), the classic engine line by line in its font.
#include "output/gui/Printing.h"

#include "core/gui/AppForm.h"
#include "core/gui/ProgrammersEngine.h"
#include "core/gui/TestReport.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QFontMetrics>
#include <QPainter>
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
        if (auto *p = qobject_cast<ProgrammersEngine *>(e)) {
            QsciPrinter printer(QPrinter::HighResolution);
            printer.setPrinterName(info.printerName());
            printer.setDocName(windowTitle());
            printer.setCopyCount(1);
            auto margin = [this](const char *key) {
                return Ini.ReadInteger(kSettings, QString::fromLatin1(key), 1000) / 100.0;
            };
            printer.setPageMargins(QMarginsF(margin("PrintMarginLeft"), margin("PrintMarginTop"),
                                             margin("PrintMarginRight"), margin("PrintMarginBottom")),
                                   QPageLayout::Millimeter);
            if (!printer.printRange(p->editor()))
                throw notFound;
            return;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        QPainter painter;
        if (!painter.begin(&printer))
            throw notFound;
        QFont font = e->widget()->font();
        painter.setFont(QFont(font, &printer));
        painter.setPen(Qt::black);
        const QFontMetrics fm(painter.font(), &printer);
        const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
        int y = 0;
        for (const QString &line : e->lines()) {
            if (y + fm.height() > pageHeight && y > 0) {
                printer.newPage();
                y = 0;
            }
            painter.drawText(0, y + fm.ascent(), line);
            y += fm.lineSpacing();
        }
        painter.end();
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
