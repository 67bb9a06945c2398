/*
 * Builds the three Generator tool windows, which either insert new text into TAppForm or write its
 * lines out. The random number and random text windows read their controls only when Generate is
 * clicked. They pass them with randomSource() to a pure generator, hand the result to
 * insertGenerated and stay open. The export window polls the line count every 100 ms into a
 * read-only box and lets the user pick a folder that lastExportFolder remembers across instances.
 * On Save it asks for confirmation and runs exportLinesToFiles, closing only when no message comes
 * back.
 */
#include "commands/gui/GeneratorWindows.h"
#include "commands/GeneratorCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/RandomSource.h"
#include "core/gui/AppForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

// The last folder picked in the export window, until the program ends.
QString &lastExportFolder()
{
    // This is a function-local static, created on the first call and shared by every
    // TFormLinesToFiles. An empty value means no folder has been picked yet.
    static QString folder;
    return folder;
}

} // namespace

// ------------------------------------------------------------------ TFormRandomNumber

TFormRandomNumber::TFormRandomNumber(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupToolWindow(this, Translate("Random Number Generator"));
    auto *lay = new QFormLayout(this);
    m_min = spinBox(this, kIntMin, kIntMax, 1);
    m_max = spinBox(this, kIntMin, kIntMax, 999999999);
    m_count = spinBox(this, kIntMin, kIntMax, 10);
    lay->addRow(Translate("Minimum:"), m_min);
    lay->addRow(Translate("Maximum:"), m_max);
    lay->addRow(Translate("Numbers:"), m_count);
    auto *gen = new QPushButton(Translate("Generate"), this);
    connect(gen, &QPushButton::clicked, this, &TFormRandomNumber::generate);
    lay->addRow(gen);
}

void TFormRandomNumber::generate()
{
    // A negative count is clamped to zero, so -5 becomes 0. Minimum and maximum are passed exactly
    // as entered, with no ordering check here.
    insertGenerated(m_form, randomNumbers(m_min->value(), m_max->value(), qMax(0, m_count->value()),
                                          randomSource()));
}

// ------------------------------------------------------------------ TFormRandomText

TFormRandomText::TFormRandomText(TAppForm &form) : QDialog(&form), m_form(form)
{
    // Only the caption is translated in this window.
    setupToolWindow(this, Translate("Random Text Generator"));
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Length:"), this), 0, 0);
    m_length = spinBox(this, 1, 999, 8);
    lay->addWidget(m_length, 0, 1);
    // names has four entries but sets only three. The Others row has no fixed label; its second
    // column holds the editable m_others instead.
    const char *names[] = {"Integers:", "Lowercase:", "Uppercase:", "Others:"};
    const char *sets[] = {"(0123456789)", "(abcdefghijklmnopqrstuvwxyz)", "(ABCDEFGHIJKLMNOPQRSTUVWXYZ)"};
    for (int i = 0; i < 4; ++i) {
        m_sets[i] = new QCheckBox(QString::fromLatin1(names[i]), this);
        // All four character sets start checked.
        m_sets[i]->setChecked(true);
        lay->addWidget(m_sets[i], i + 1, 0);
        if (i < 3)
            lay->addWidget(new QLabel(QString::fromLatin1(sets[i]), this), i + 1, 1);
    }
    m_others = new QPlainTextEdit(QString::fromLatin1(kRandomOthersDefault), this);
    lay->addWidget(m_others, 4, 1);
    auto *gen = new QPushButton(QStringLiteral("Generate"), this);
    connect(gen, &QPushButton::clicked, this, &TFormRandomText::generate);
    lay->addWidget(gen, 5, 1);
}

void TFormRandomText::generate()
{
    RandomTextOptions o;
    o.length = m_length->value();
    o.integers = m_sets[0]->isChecked();
    o.lowercase = m_sets[1]->isChecked();
    o.uppercase = m_sets[2]->isChecked();
    o.others = m_sets[3]->isChecked();
    // The others text is copied even when its box is unchecked; randomText receives both values.
    o.othersText = m_others->toPlainText();
    insertGenerated(m_form, randomText(o, randomSource()));
}

// ------------------------------------------------------------------ TFormLinesToFiles

TFormLinesToFiles::TFormLinesToFiles(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupToolWindow(this, Translate("Export Lines to Files"));
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(Translate("Target Folder:"), this), 0, 0);
    // The edit starts at the user's Documents folder as reported by QStandardPaths.
    m_folder = new QLineEdit(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), this);
    lay->addWidget(m_folder, 0, 1);
    auto *browseButton = new QPushButton(Translate("Browse..."), this);
    lay->addWidget(browseButton, 0, 2);
    lay->addWidget(new QLabel(Translate("Number of Files:"), this), 1, 0);
    m_files = spinBox(this, 0, kIntMax, 0);
    // The box is read-only and has no step buttons, so it only displays the count set by
    // refreshCount.
    m_files->setReadOnly(true);
    m_files->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lay->addWidget(m_files, 1, 1);
    auto *box = new QDialogButtonBox(this);
    QPushButton *saveButton = box->addButton(Translate("Save"), QDialogButtonBox::AcceptRole);
    box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    lay->addWidget(box, 2, 0, 1, 3);
    connect(browseButton, &QPushButton::clicked, this, &TFormLinesToFiles::browse);
    connect(saveButton, &QPushButton::clicked, this, &TFormLinesToFiles::save);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    // refreshCount runs once before the timer starts, so the box shows the count at once rather
    // than after the first 100 ms.
    connect(&m_timer, &QTimer::timeout, this, &TFormLinesToFiles::refreshCount);
    refreshCount();
    m_timer.start(100);
}

void TFormLinesToFiles::refreshCount()
{
    // While no editor is current the update is skipped, and the last count stays shown.
    if (m_form.currentEditor())
        m_files->setValue(m_form.MemoLinesCount());
}

void TFormLinesToFiles::browse()
{
    // Browsing starts from the last folder picked in any export window, or from the edit's text
    // when none has been picked yet.
    const QString start = lastExportFolder().isEmpty() ? m_folder->text() : lastExportFolder();
    const QString chosen = m_form.dialogs().chooseFolder(this, Translate("Select folder:"), start);
    if (chosen.isEmpty())
        return;
    // The chosen path is stored as returned, while the edit shows it with native separators; for
    // example, C:/Data appears as C:\Data on Windows.
    lastExportFolder() = chosen;
    m_folder->setText(QDir::toNativeSeparators(chosen));
}

void TFormLinesToFiles::save()
{
    // The count is refreshed first so the box agrees with the number quoted in the question.
    refreshCount();
    const QString question = Translate("Are you sure?") + QStringLiteral("\r\r") + Translate("Number of Files:")
        + u' ' + QString::number(m_form.MemoLinesCount());
    // Any result other than Yes cancels the export and leaves the window open.
    if (m_form.ShowMessageDialog(question, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No},
                                 Translate("Confirmation"), {Translate("Yes"), Translate("No")})
        != DialogButton::Yes)
        return;
    // The folder is taken from the edit as it stands, which may have been typed by hand rather
    // than picked.
    const CommandResult r = exportLinesToFiles(m_form.MemoLinesTextGet(), m_folder->text());
    // Any message kind other than None is reported, with no close.
    if (r.kind != MessageKind::None) {
        reportResult(m_form, r);   // the window stays open
        return;
    }
    close();
}
