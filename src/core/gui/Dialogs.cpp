/*
 * QtDialogs answers the Dialogs interface with Qt's standard dialogs. Each call builds a modal
 * dialog on the stack, runs it with exec, and writes the answer back into the caller's value or
 * request only when the user accepts, leaving it unchanged on Cancel. Every fixed caption goes
 * through Translate. message maps the requested buttons to Qt roles and keeps the pairing, so the
 * clicked button, or Escape, comes back as a DialogButton.
 */
#include "core/gui/Dialogs.h"
#include "core/Translate.h"

#include <algorithm>

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

// Qt's own file dialog shows these in English; the desktop's dialogs ignore them.
static void translateFileDialog(QFileDialog &dlg, const QString &accept)
{
    // Each label is replaced through Translate; the accept button's text comes from the caller
    // ("Open", "Save" or "OK").
    dlg.setLabelText(QFileDialog::LookIn, Translate("Look in:"));
    dlg.setLabelText(QFileDialog::FileName, Translate("File name:"));
    dlg.setLabelText(QFileDialog::FileType, Translate("Files of type:"));
    dlg.setLabelText(QFileDialog::Accept, accept);
    dlg.setLabelText(QFileDialog::Reject, Translate("Cancel"));
}

// A kind not listed in the switch gets no icon.
static QMessageBox::Icon iconFor(DialogKind k)
{
    switch (k) {
    case DialogKind::Warning: return QMessageBox::Warning;
    case DialogKind::Error: return QMessageBox::Critical;
    case DialogKind::Information: return QMessageBox::Information;
    case DialogKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

DialogButton QtDialogs::message(QWidget *parent, const MessageRequest &req)
{
    // Texts break lines with CR, as the settings and language files do.
    QString text = req.message;
    // "\r\n" is replaced first so a CRLF pair becomes one line break, not two: "a\r\nb" becomes
    // "a\nb", while "a\r\rb" becomes "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QMessageBox box(iconFor(req.kind), req.title, text, QMessageBox::NoButton, parent);
    if (req.rightToLeft)
        box.setLayoutDirection(Qt::RightToLeft);
    // Pairs each Qt button with the answer it stands for, so the clicked button can be mapped back
    // after exec.
    QList<QPair<QAbstractButton *, DialogButton>> made;
    for (int i = 0; i < req.buttons.size(); ++i) {
        const DialogButton b = req.buttons[i];
        // OK, and any value not tested below, keeps AcceptRole.
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
        if (b == DialogButton::No) role = QMessageBox::NoRole;
        else if (b == DialogButton::Cancel) role = QMessageBox::RejectRole;
        else if (b == DialogButton::Yes) role = QMessageBox::YesRole;
        // A button past the end of the captions list gets an empty caption, and an empty caption
        // gets no '&'.
        QString caption = i < req.captions.size() ? req.captions[i] : QString();
        // The first letter answers the box from the keyboard (Y, N, C), as
        // the platform's own boxes do.
        if (!caption.isEmpty() && !caption.contains(u'&'))
            caption.prepend(u'&');
        made.append({box.addButton(caption, role), b});
    }
    // A request with no buttons still gets a single translated OK, so the box can always be
    // answered.
    if (made.isEmpty())
        made.append({box.addButton(u'&' + Translate("OK"), QMessageBox::AcceptRole), DialogButton::OK});
    // Escape answers the most cautious button the box has.
    for (DialogButton cautious : {DialogButton::Cancel, DialogButton::No, DialogButton::OK}) {
        // Cancel is tried first, then No, then OK; a Yes/No box therefore takes No for Escape, and
        // a box with only Yes has no Escape button.
        const auto it = std::find_if(made.cbegin(), made.cend(), [cautious](const auto &p) { return p.second == cautious; });
        if (it != made.cend()) {
            box.setEscapeButton(it->first);
            break;
        }
    }
    box.exec();
    // With an Escape button set, Qt reports Escape as a click on that button, so Escape also
    // returns through this loop.
    for (const auto &p : made)
        if (box.clickedButton() == p.first)
            return p.second;
    // Closed with Escape or the title bar: the most cautious button.
    for (DialogButton b : {DialogButton::Cancel, DialogButton::No, DialogButton::OK})
        if (req.buttons.contains(b))
            return b;
    // Reached only when neither a click nor the request gives an answer, for example a box with
    // just Yes that is closed from the title bar.
    return DialogButton::Cancel;
}

// value comes in as the preset text and is overwritten only on OK.
bool QtDialogs::inputQuery(QWidget *parent, const QString &title, const QString &prompt, QString &value)
{
    QInputDialog dlg(parent);
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(value);
    dlg.setOkButtonText(Translate("OK"));
    dlg.setCancelButtonText(Translate("Cancel"));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.textValue();
    return true;
}

// Several files may be picked, each of which must exist; Cancel gives an empty list.
QStringList QtDialogs::openFileNames(QWidget *parent, const QString &title, const QString &folder,
                                     const QString &filter)
{
    QFileDialog dlg(parent, title, folder, filter);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    translateFileDialog(dlg, Translate("Open"));
    return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles() : QStringList();
}

bool QtDialogs::saveFileName(QWidget *parent, SaveRequest &req)
{
    QFileDialog dlg(parent, req.title, req.folder, req.filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    translateFileDialog(dlg, Translate("Save"));
    // Qt's own dialog is forced only when an encoding list is wanted, because only that dialog has
    // a layout the list can be added to.
    dlg.setOption(QFileDialog::DontUseNativeDialog, !req.encodings.isEmpty());
    if (!req.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(req.defaultSuffix);
    if (!req.fileName.isEmpty())
        dlg.selectFile(req.fileName);
    QComboBox *encodings = nullptr;
    if (!req.encodings.isEmpty()) {
        // The encoding list sits under the file name like the platform's save dialog.
        if (auto *grid = qobject_cast<QGridLayout *>(dlg.layout())) {
            encodings = new QComboBox(&dlg);
            encodings->addItems(req.encodings);
            // The preset index is clamped into the list: 3 with two entries selects entry 1.
            encodings->setCurrentIndex(qBound(0, req.encodingIndex, int(req.encodings.size()) - 1));
            // rowCount is the first free row, so the label and list go under every existing row.
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(Translate("Encoding:"), &dlg), row, 0);
            grid->addWidget(encodings, row, 1);
        }
    }
    // On Cancel, or when nothing was selected, the request keeps the proposed name it came with.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    req.fileName = dlg.selectedFiles().first();
    if (encodings)
        req.encodingIndex = encodings->currentIndex();
    return true;
}

// Only folders are shown and can be chosen; Cancel gives an empty string.
QString QtDialogs::chooseFolder(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dlg(parent, title, folder);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    translateFileDialog(dlg, Translate("OK"));
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
}

bool QtDialogs::chooseFont(QWidget *parent, QFont &font, bool fixedPitchOnly)
{
    bool ok = false;
    // MonospacedFonts narrows the list to fixed-pitch fonts, which the settings ask for when the
    // programmers' engine runs.
    QFontDialog::FontDialogOptions opts;
    if (fixedPitchOnly)
        opts |= QFontDialog::MonospacedFonts;
    const QFont f = QFontDialog::getFont(&ok, font, parent, QString(), opts);
    if (ok)
        font = f;
    return ok;
}

bool QtDialogs::chooseColor(QWidget *parent, QColor &color)
{
    // QColorDialog returns an invalid color on Cancel, which is how a cancel is told apart from a
    // chosen color.
    const QColor c = QColorDialog::getColor(color, parent);
    if (!c.isValid())
        return false;
    color = c;
    return true;
}
