/*
 * Builds the button row shared by the Regular Expression and Go To windows, and centres a window
 * on the primary screen. The close button calls QDialog::close; defaultActionButton makes the
 * action button.
 */
#include "search/gui/SearchWindowSupport.h"
#include "commands/gui/ToolWindowSupport.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

QPushButton *addActionAndClose(QDialog &d, QBoxLayout &layout, const QString &action, const QString &close)
{
    auto *box = new QDialogButtonBox(&d);
    QPushButton *run = defaultActionButton(box, action);
    QObject::connect(box->addButton(close, QDialogButtonBox::RejectRole), &QPushButton::clicked, &d, &QDialog::close);
    layout.addWidget(box);
    return run;
}

void centreOnScreen(QWidget &w)
{
    // Sizing first makes the rect used for centring the final one.
    w.adjustSize();
    // Without a primary screen, the window stays where it is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w.move(screen->availableGeometry().center() - w.rect().center());
}
