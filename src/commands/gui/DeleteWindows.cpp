/*
 * Builds two Delete dialogs that work on the whole text of TAppForm's active editor.
 * TDeleteCharForm keeps a bold explanation label in step with its string edit and position radios.
 * It recomputes that label on each text change, each radio click and each show. On OK it passes
 * the memo text, string and position to deleteBeginningOrEndingString, hands the result to
 * applyWholeText and stays open. TFormDeleteAfterBefore takes its wording and mode from TAppForm's
 * DeleteAfterMode. It beeps and stays open when deleteAfterOrBefore reports beep; otherwise it
 * applies the result and closes.
 */
#include "commands/gui/DeleteWindows.h"
#include "commands/DeleteCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/DeleteCommands.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/gui/AppForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// ------------------------------------------------------------------ TDeleteCharForm

TDeleteCharForm::TDeleteCharForm(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Position:"), this), 0, 0);
    m_starting = new QRadioButton(QStringLiteral("Starting"), this);
    m_ending = new QRadioButton(QStringLiteral("Ending"), this);
    // Starting is checked up front so the position has a value before any click. updateExplanation
    // and ok treat every state where Ending is not checked as StringPosition::Starting.
    m_starting->setChecked(true);
    auto *radios = new QHBoxLayout;
    radios->addWidget(m_starting);
    radios->addWidget(m_ending);
    grid->addLayout(radios, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("String:"), this), 1, 0);
    // The edit starts with a hyphen, so the first explanation already describes deleting "-" at
    // the Starting position.
    m_string = new QLineEdit(QStringLiteral("-"), this);
    grid->addWidget(m_string, 1, 1);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    connect(defaultActionButton(box, QStringLiteral("OK")), &QPushButton::clicked, this, &TDeleteCharForm::ok);
    lay->addWidget(box);
    m_explanation = boldLabel(QString(), this);
    lay->addWidget(m_explanation);
    setupToolWindow(this, QStringLiteral("Delete String"), true);
    // The three signals are connected after the window is set up. The direct call that follows
    // fills the label before the window first appears, so it does not wait for an edit or click.
    connect(m_string, &QLineEdit::textChanged, this, &TDeleteCharForm::updateExplanation);
    connect(m_starting, &QRadioButton::clicked, this, &TDeleteCharForm::updateExplanation);
    connect(m_ending, &QRadioButton::clicked, this, &TDeleteCharForm::updateExplanation);
    updateExplanation();
}

void TDeleteCharForm::showEvent(QShowEvent *e)
{
    // The label is recomputed before the base show handling, so a window shown again always opens
    // with text that matches its current widgets.
    updateExplanation();
    QDialog::showEvent(e);
}

void TDeleteCharForm::updateExplanation()
{
    m_explanation->setText(deleteStringExplanation(
        m_string->text(), m_ending->isChecked() ? StringPosition::Ending : StringPosition::Starting));
}

void TDeleteCharForm::ok()
{
    // The text is read from the form again at each OK. Repeated clicks therefore apply the
    // deletion once more to the already edited text, and the dialog is not closed here.
    applyWholeText(m_form, deleteBeginningOrEndingString(
                               m_form.MemoLinesTextGet(), m_string->text(),
                               m_ending->isChecked() ? StringPosition::Ending : StringPosition::Starting));
}

// ------------------------------------------------------------------ TFormDeleteAfterBefore

TFormDeleteAfterBefore::TFormDeleteAfterBefore(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    // DeleteAfterMode is read here for the label and again in ok for the mode. Each reading uses
    // the flag as it stands at that moment.
    m_label = new QLabel(DeleteAfterMode ? Translate("Delete all characters after:") : Translate("Delete all characters before:"),
                         this);
    lay->addWidget(m_label);
    m_text = new QLineEdit(this);
    lay->addWidget(m_text);
    m_also = new QCheckBox(Translate("Also delete entered text"), this);
    lay->addWidget(m_also);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = box->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QPushButton *cancel = box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TFormDeleteAfterBefore::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(box);
    setupToolWindow(this, Translate("Delete Chars"), true);
}

void TFormDeleteAfterBefore::ok()
{
    const CommandResult r = deleteAfterOrBefore(m_form.MemoLinesTextGet(), m_text->text(),
                                                DeleteAfterMode ? DeleteMode::After : DeleteMode::Before,
                                                m_also->isChecked());
    // On beep the document is not touched and the window stays open, so the entry can be changed
    // and tried again.
    if (r.beep) {
        m_form.platform().beep();
        return;
    }
    applyWholeText(m_form, r);
    close();
}
