/*
 * Builds three modal dialogs: extra line spacing, tab options, and a theme chooser with a drawn
 * preview of each look. Each one runs exec() and returns false or LookChoice::Unknown when it is
 * not accepted. On acceptance it writes the new values back through its reference argument or
 * returns the choice, leaving the caller to apply and store them.
 */
#include "appearance/gui/LookWindows.h"

#include "core/Translate.h"
#include "core/gui/AppForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Captions are set through Translate so the buttons follow the program's language rather than Qt's
// own.
QDialogButtonBox *okCancel(QDialog &dlg)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Ok)->setText(Translate("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Translate("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    return buttons;
}

// A small picture of an editor in the look.
QPixmap lookPicture(bool dark)
{
    QPixmap pm(160, 100);
    pm.fill(dark ? QColor(45, 45, 48) : QColor(240, 240, 240));
    QPainter p(&pm);
    p.fillRect(8, 8, 144, 14, dark ? QColor(55, 71, 79) : QColor(205, 217, 231));
    p.fillRect(8, 26, 144, 66, dark ? QColor(25, 25, 25) : Qt::white);
    const QColor ink = dark ? QColor(220, 220, 220) : QColor(40, 40, 40);
    for (int i = 0; i < 5; ++i)
        p.fillRect(14, 32 + i * 12, 40 + (i * 37) % 90, 5, i % 2 ? ink : QColor(0, 128, 192));
    return pm;
}
}

bool askLineSpacing(TAppForm &f, int &pixels)
{
    QDialog dlg(&f);
    dlg.setObjectName(QStringLiteral("LineSpacingForm"));
    dlg.setWindowTitle(Translate("Change Line Spacing"));
    auto *layout = new QFormLayout(&dlg);
    auto *box = new QSpinBox(&dlg);
    box->setObjectName(QStringLiteral("ExtraLineSpacing"));
    box->setRange(0, 999999999);
    // A negative stored value is shown as 0. On cancel, pixels is left as it was passed in.
    box->setValue(qMax(0, pixels));
    layout->addRow(Translate("Extra Line Spacing:"), box);
    layout->addRow(okCancel(dlg));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    pixels = box->value();
    return true;
}

bool askTabOptions(TAppForm &f, TabOptionValues &values)
{
    QDialog dlg(&f);
    dlg.setObjectName(QStringLiteral("TabOptionsForm"));
    dlg.setWindowTitle(Translate("Tab Options"));
    auto *layout = new QFormLayout(&dlg);
    auto *width = new QSpinBox(&dlg);
    width->setObjectName(QStringLiteral("TabSize"));
    width->setRange(1, 99);
    // A width outside 1–99 is clamped for display, so 0 shows as 1 and 120 as 99. Only an accepted
    // dialog writes the values back.
    width->setValue(qBound(1, values.width, 99));
    auto *spaces = new QCheckBox(Translate("Replace by Space"), &dlg);
    spaces->setObjectName(QStringLiteral("ReplaceBySpace"));
    spaces->setChecked(values.tabsToSpaces);
    auto *indent = new QCheckBox(Translate("Tab Indent"), &dlg);
    indent->setObjectName(QStringLiteral("TabIndent"));
    indent->setChecked(values.tabIndent);
    layout->addRow(Translate("Tab Size:"), width);
    layout->addRow(spaces);
    layout->addRow(indent);
    layout->addRow(okCancel(dlg));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    values = {width->value(), spaces->isChecked(), indent->isChecked()};
    return true;
}

LookChoice askTheme(TAppForm &f)
{
    QDialog dlg(&f);
    dlg.setObjectName(QStringLiteral("ThemeForm"));
    // Company and product name, one space apart.
    dlg.setWindowTitle(QString(f.appTitle()).replace(QLatin1String(" - "), QLatin1String(" ")));
    auto *layout = new QVBoxLayout(&dlg);
    layout->addWidget(new QLabel(Translate("Select your favourite theme"), &dlg));
    auto *row = new QHBoxLayout;
    auto *ok = new QPushButton(Translate("OK"), &dlg);
    ok->setObjectName(QStringLiteral("OK"));
    // OK stays disabled until a picture is clicked, so an accepted dialog always returns Dark or
    // Light.
    ok->setEnabled(false);
    LookChoice marked = LookChoice::Unknown;
    QList<QToolButton *> pictures;
    for (bool dark : {false, true}) {
        auto *b = new QToolButton(&dlg);
        b->setObjectName(dark ? QStringLiteral("DarkPicture") : QStringLiteral("LightPicture"));
        b->setIcon(lookPicture(dark));
        b->setIconSize(QSize(160, 100));
        b->setText(Translate(dark ? "Dark" : "Light"));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        pictures << b;
        row->addWidget(b);
        // The lambda captures the locals marked and pictures by reference. This works because it
        // can only run inside dlg.exec(), while both still exist.
        QObject::connect(b, &QToolButton::clicked, &dlg, [&marked, ok, dark, &pictures] {
            marked = dark ? LookChoice::Dark : LookChoice::Light;
            // The marked picture framed in the highlight colour, the other in the shadow colour.
            for (QToolButton *p : pictures) {
                const bool on = p->isChecked();
                p->setStyleSheet(QStringLiteral("QToolButton { border: 3px solid palette(%1); }")
                                     .arg(on ? QStringLiteral("highlight") : QStringLiteral("shadow")));
            }
            ok->setEnabled(true);
        });
    }
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignRight);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    // The size is fixed to the size hint after all widgets are added, so the window cannot be
    // resized.
    dlg.setFixedSize(dlg.sizeHint());
    if (dlg.exec() != QDialog::Accepted)
        return LookChoice::Unknown;
    return marked;
}
