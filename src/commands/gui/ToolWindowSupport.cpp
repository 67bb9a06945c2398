/*
 * Small factories shared by the tool windows: window setup, the default action button, ranged spin
 * boxes and bold labels.
 */
#include "commands/gui/ToolWindowSupport.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>

void setupToolWindow(QDialog *d, const QString &caption, bool fixedSize)
{
    // close() destroys the dialog, so no pointer to it may be used after it closes.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(false);
    d->setWindowTitle(caption);
    if (fixedSize)
        d->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *defaultActionButton(QDialogButtonBox *box, const QString &caption)
{
    QPushButton *b = box->addButton(caption, QDialogButtonBox::ActionRole);
    b->setDefault(true);
    return b;
}

QSpinBox *spinBox(QWidget *parent, int lo, int hi, int value)
{
    auto *s = new QSpinBox(parent);
    s->setRange(lo, hi);
    // The value is set after the range so that it is clamped into it; spinBox(p, 1, 10, 20) shows
    // 10.
    s->setValue(value);
    return s;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
