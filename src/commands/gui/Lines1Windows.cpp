/*
 * Provides the non-modal tool windows that delete text, filter lines and list matching lines for
 * the main form. Most windows read their controls, pass the whole document text from
 * TAppForm::MemoLinesTextGet to a command function, and hand the returned CommandResult to
 * TAppForm::applyWholeText, which writes any new text and reports any message. The find-lines
 * window instead lists matches taken from the form's lines and never edits the document. Every
 * action reads the document when its button is pressed, so a window works on the current text.
 * Some windows close after a successful change, while the delete-string and length windows stay
 * open for repeated use.
 */
#include "commands/gui/Lines1Windows.h"
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "core/gui/AppForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared setup for every window here. The dialog deletes itself when closed and does not block the
// main form, so several tool windows can be open at once. The dialog's layout must already exist,
// because the fixed-size constraint is set on d->layout(). That is why each constructor calls this
// after building its layout. The find-lines window passes false so it stays resizable.
void setupWindow(QDialog *d, const QString &caption, bool fixedSize = true)
{
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(false);
    d->setWindowTitle(caption);
    if (fixedSize)
        d->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Adds a button in the action role and makes it the default, so pressing Enter in a line edit
// triggers it. Callers connect its clicked signal themselves.
QPushButton *actionButton(QDialogButtonBox *box, const QString &caption)
{
    QPushButton *b = box->addButton(caption, QDialogButtonBox::ActionRole);
    b->setDefault(true);
    return b;
}

// Filter windows paint a disabled edit silver, like the original form.
void paintEnabled(QLineEdit *e, bool enabled)
{
    // Only the Base colour of the edit's own palette changes. Re-enabling restores the
    // application's base colour, not whatever colour the edit had before.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0));
    e->setPalette(p);
}

} // namespace

// ------------------------------------------------------------------ TDeleteCharForm

TDeleteCharForm::TDeleteCharForm(TAppForm &form) : QDialog(&form), m_form(form)
{
    // Starting is preselected and the string defaults to "-". The three connections below keep the
    // bold label under the OK button in step with both controls.
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Position:"), this), 0, 0);
    m_starting = new QRadioButton(QStringLiteral("Starting"), this);
    m_ending = new QRadioButton(QStringLiteral("Ending"), this);
    m_starting->setChecked(true);
    auto *radios = new QHBoxLayout;
    radios->addWidget(m_starting);
    radios->addWidget(m_ending);
    grid->addLayout(radios, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("String:"), this), 1, 0);
    m_string = new QLineEdit(QStringLiteral("-"), this);
    grid->addWidget(m_string, 1, 1);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    connect(actionButton(box, QStringLiteral("OK")), &QPushButton::clicked, this, &TDeleteCharForm::ok);
    lay->addWidget(box);
    m_explanation = new QLabel(this);
    QFont f = m_explanation->font();
    f.setBold(true);
    m_explanation->setFont(f);
    lay->addWidget(m_explanation);
    setupWindow(this, QStringLiteral("Delete String"));
    connect(m_string, &QLineEdit::textChanged, this, &TDeleteCharForm::updateExplanation);
    connect(m_starting, &QRadioButton::clicked, this, &TDeleteCharForm::updateExplanation);
    connect(m_ending, &QRadioButton::clicked, this, &TDeleteCharForm::updateExplanation);
    // Fills the label once before any signal fires, so it is not blank when the window first
    // appears.
    updateExplanation();
}

void TDeleteCharForm::showEvent(QShowEvent *e)
{
    updateExplanation();
    QDialog::showEvent(e);
}

void TDeleteCharForm::updateExplanation()
{
    // Ending is passed only when that radio is checked; any other state counts as Starting. ok()
    // uses the same rule.
    m_explanation->setText(deleteStringExplanation(
        m_string->text(), m_ending->isChecked() ? StringPosition::Ending : StringPosition::Starting));
}

void TDeleteCharForm::ok()
{
    // Works on the whole document and leaves the window open, so the same deletion can be applied
    // again. applyWholeText skips the write when the result reports no change.
    m_form.applyWholeText(deleteBeginningOrEndingString(
        m_form.MemoLinesTextGet(), m_string->text(),
        m_ending->isChecked() ? StringPosition::Ending : StringPosition::Starting));
}

// ------------------------------------------------------------------ TFormDeleteAfterBefore

TFormDeleteAfterBefore::TFormDeleteAfterBefore(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    // The caption is chosen once, from the form's DeleteAfterMode at construction, so changing
    // that mode later does not relabel an open window. ok() reads the mode again each time it
    // runs.
    m_label = new QLabel(Translate(form.DeleteAfterMode ? "Delete all characters after:"
                                                        : "Delete all characters before:"),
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
    // Cancel only closes the window, and WA_DeleteOnClose then destroys it.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(box);
    setupWindow(this, Translate("Delete Chars"));
}

void TFormDeleteAfterBefore::ok()
{
    const CommandResult r = deleteAfterOrBefore(m_form.MemoLinesTextGet(), m_text->text(),
                                                m_form.DeleteAfterMode ? DeleteMode::After : DeleteMode::Before,
                                                m_also->isChecked());
    // A beep result means the command refused the input. The text stays untouched and the window
    // stays open, so the entry can be corrected.
    if (r.beep) {
        m_form.platform().beep();
        return;
    }
    m_form.applyWholeText(r);
    // The window closes only after a result has been applied.
    close();
}

// ------------------------------------------------------------------ TFilter

TFilter::TFilter(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // The Unwanted and Wanted radios share the dialog as parent, so they exclude each other.
    // updateEdits enables only the edit beside the checked one.
    m_unwanted = new QRadioButton(QStringLiteral("Unwanted Text:"), this);
    m_wanted = new QRadioButton(QStringLiteral("Wanted Text:"), this);
    m_unwantedText = new QLineEdit(this);
    m_wantedText = new QLineEdit(this);
    m_unwanted->setChecked(true);
    grid->addWidget(m_unwanted, 0, 0);
    grid->addWidget(m_unwantedText, 0, 1);
    grid->addWidget(m_wanted, 1, 0);
    grid->addWidget(m_wantedText, 1, 1);
    lay->addLayout(grid);
    // The test radio buttons live in their own widget so the two groups are independent.
    auto *testGroup = new QWidget(this);
    auto *tests = new QHBoxLayout(testGroup);
    tests->setContentsMargins(0, 0, 0, 0);
    const char *captions[] = {"Contains", "Starts With", "Ends With"};
    // m_tests holds exactly three buttons in caption order. filter() maps index 1 to StartsWith,
    // index 2 to EndsWith and anything else to Contains.
    for (int i = 0; i < 3; ++i) {
        m_tests[i] = new QRadioButton(QString::fromLatin1(captions[i]), testGroup);
        tests->addWidget(m_tests[i]);
    }
    m_tests[0]->setChecked(true);
    lay->addWidget(testGroup);
    m_case = new QCheckBox(QStringLiteral("Case Sensitive"), this);
    lay->addWidget(m_case);
    auto *box = new QDialogButtonBox(this);
    connect(actionButton(box, QStringLiteral("Filter Lines")), &QPushButton::clicked, this, &TFilter::filter);
    lay->addWidget(box);
    setupWindow(this, QStringLiteral("Filter Lines using Text"));
    // toggled fires on both check and uncheck, so watching m_unwanted alone covers a switch in
    // either direction.
    connect(m_unwanted, &QRadioButton::toggled, this, &TFilter::updateEdits);
    updateEdits();
}

void TFilter::updateEdits()
{
    // Enables and paints the two edits as a pair, so exactly one of them is usable at any time.
    const bool u = m_unwanted->isChecked();
    m_unwantedText->setEnabled(u);
    m_wantedText->setEnabled(!u);
    paintEnabled(m_unwantedText, u);
    paintEnabled(m_wantedText, !u);
}

void TFilter::filter()
{
    const bool u = m_unwanted->isChecked();
    // Index 0 needs no test because Contains is the fallback when neither other button is checked.
    const TextTest test = m_tests[1]->isChecked() ? TextTest::StartsWith
                          : m_tests[2]->isChecked() ? TextTest::EndsWith
                                                    : TextTest::Contains;
    // Only the text of the edit matching the chosen kind is sent; the other edit's contents are
    // ignored.
    const CommandResult r = filterUsingText(m_form.MemoLinesTextGet(), u ? FilterKind::Unwanted : FilterKind::Wanted,
                                            u ? m_unwantedText->text() : m_wantedText->text(), test,
                                            m_case->isChecked());
    if (!r.changed)
        return;  // empty document: nothing happens, the window stays
    m_form.applyWholeText(r);
    close();
}

// ------------------------------------------------------------------ TFilterCharacter

TFilterCharacter::TFilterCharacter(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_unwanted = new QRadioButton(QStringLiteral("Unwanted Characters:"), this);
    m_wanted = new QRadioButton(QStringLiteral("Wanted Characters:"), this);
    m_unwantedChars = new QLineEdit(this);
    m_wantedChars = new QLineEdit(this);
    m_unwanted->setChecked(true);
    paintEnabled(m_wantedChars, false);   // silver, but stays usable
    grid->addWidget(m_unwanted, 0, 0);
    grid->addWidget(m_unwantedChars, 0, 1);
    grid->addWidget(m_wanted, 1, 0);
    grid->addWidget(m_wantedChars, 1, 1);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    connect(actionButton(box, QStringLiteral("Filter Lines")), &QPushButton::clicked, this, &TFilterCharacter::filter);
    lay->addWidget(box);
    setupWindow(this, QStringLiteral("Filter Lines using Characters"));
}

void TFilterCharacter::filter()
{
    // No update links the radios to the edits here, so both edits stay editable; the checked radio
    // alone decides whose characters are used.
    const bool u = m_unwanted->isChecked();
    const CommandResult r = filterUsingCharacters(m_form.MemoLinesTextGet(),
                                                  u ? FilterKind::Unwanted : FilterKind::Wanted,
                                                  u ? m_unwantedChars->text() : m_wantedChars->text());
    // No change leaves the document alone and the window open.
    if (!r.changed)
        return;
    m_form.applyWholeText(r);
    close();
}

// ------------------------------------------------------------------ TFilterUsingLength

TFilterUsingLength::TFilterUsingLength(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_less = new QRadioButton(Translate("Less Than"), this);
    m_more = new QRadioButton(Translate("More Than"), this);
    m_less->setChecked(true);
    // Both boxes share this setup: values from 1 to 999999, starting at 10. The range keeps zero
    // and negative lengths out of the filter.
    auto spin = [this] {
        auto *s = new QSpinBox(this);
        s->setRange(1, 999999);
        s->setValue(10);
        return s;
    };
    m_lessValue = spin();
    m_moreValue = spin();
    grid->addWidget(m_less, 0, 0);
    grid->addWidget(m_lessValue, 0, 1);
    grid->addWidget(m_more, 1, 0);
    grid->addWidget(m_moreValue, 1, 1);
    auto *characters = new QLabel(Translate("Characters"), this);
    // A long translation gets a smaller font until it fits under the number box.
    const int room = qRound(80 * logicalDpiX() / 96.0);
    QFont f = characters->font();
    // Shrinks the font one point at a time while the caption is wider than room. The floor of 1
    // point and the 10000-step cap both bound the loop. A font sized in pixels reports pointSize
    // -1, which ends the loop at once.
    for (int step = 0; step < 10000 && f.pointSize() > 1
                       && QFontMetrics(f).horizontalAdvance(characters->text()) > room;
         ++step) {
        f.setPointSize(f.pointSize() - 1);
    }
    characters->setFont(f);
    // Sits in column 1, centred under the spin boxes.
    grid->addWidget(characters, 2, 1, Qt::AlignHCenter);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    connect(actionButton(box, Translate("Filter Lines")), &QPushButton::clicked, this, &TFilterUsingLength::filter);
    lay->addWidget(box);
    setupWindow(this, Translate("using Text Length"));
}

void TFilterUsingLength::filter()
{
    const bool less = m_less->isChecked();
    const CommandResult r = filterUsingLength(m_form.MemoLinesTextGet(),
                                              less ? LengthTest::LessThan : LengthTest::MoreThan,
                                              less ? m_lessValue->value() : m_moreValue->value());
    // Applies only on a change and never closes, so several lengths can be tried one after
    // another.
    if (r.changed)
        m_form.applyWholeText(r);
}

// ------------------------------------------------------------------ TFormFindLines

TFormFindLines::TFormFindLines(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(Translate("Search:"), this));
    m_search = new QLineEdit(this);
    top->addWidget(m_search);
    lay->addLayout(top);
    // The results pane is read-only with no wrapping and permanent scroll bars, so long lines
    // scroll instead of wrapping.
    m_results = new QPlainTextEdit(this);
    m_results->setReadOnly(true);
    m_results->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(m_results);
    // Passes false so the window is not fixed-size; the resize that follows sets its initial size.
    setupWindow(this, Translate("Find Lines"), false);
    resize(500, 400);
    // The list is rebuilt every time the search text changes.
    connect(m_search, &QLineEdit::textChanged, this, &TFormFindLines::refresh);
}

void TFormFindLines::refresh()
{
    // The active tab is read again at every change; one setPlainText repaints once.
    const QStringList found = findLines(m_form.MemoLines(), m_search->text());
    // Matches are joined with newlines and set in one call; an empty result clears the pane.
    m_results->setPlainText(found.join(u'\n'));
}
