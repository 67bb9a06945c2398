// The real print, print setup and page setup dialogs of the dialogs seam.
#include "core/Translate.h"
#include "core/gui/Dialogs.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

bool QtDialogs::printDialog(QWidget *parent, PrintRequest &req)
{
    QPrintDialog dlg(req.printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, req.maxPage > 0);
    if (req.maxPage > 0)
        dlg.setMinMax(1, req.maxPage);
    return dlg.exec() == QDialog::Accepted;
}

bool QtDialogs::printSetupDialog(QWidget *parent, QPrinter &printer)
{
    // The print dialog without its range choices only picks the printer and its options.
    QPrintDialog dlg(&printer, parent);
    dlg.setWindowTitle(Translate("Print Setup"));
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto *box = dlg.findChild<QDialogButtonBox *>())
        if (QAbstractButton *ok = box->button(QDialogButtonBox::Ok))
            ok->setText(Translate("OK"));
    return dlg.exec() == QDialog::Accepted;
}

bool QtDialogs::pageSetupDialog(QWidget *parent, QMargins &margins)
{
    // Full-page mode lets the margins go down to 0 whatever the printer's own minimum.
    QPrinter printer;
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(margins.left() / 100.0, margins.top() / 100.0, margins.right() / 100.0,
                                     margins.bottom() / 100.0),
                           QPageLayout::Millimeter);
    QPageSetupDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const QMarginsF mm = printer.pageLayout().margins(QPageLayout::Millimeter);
    margins = QMargins(qRound(mm.left() * 100), qRound(mm.top() * 100), qRound(mm.right() * 100),
                       qRound(mm.bottom() * 100));
    return true;
}
