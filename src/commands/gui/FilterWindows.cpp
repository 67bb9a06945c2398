/*
 * Builds four tool windows over TAppForm's active text: filtering lines by text, by characters and
 * by length, and a live Find Lines list. Each filter window reads its radio buttons to choose
 * between two modes. It passes the matching edit or spin box value, with MemoLinesTextGet, to a
 * pure filter function and hands a changed CommandResult to applyWholeText. TFilter and
 * TFilterCharacter then close, while TFilterUsingLength stays open for further runs.
 * TFormFindLines instead rebuilds its read-only list from MemoLines each time the search text
 * changes.
 */
#include "commands/gui/FilterWindows.h"
#include "commands/FilterCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/gui/AppForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A disabled edit is painted silver.
void paintEnabled(QLineEdit *e, bool enabled)
{
    // Only the Base role is changed. An enabled edit gets the application palette's base colour
    // and a disabled one gets RGB 192,192,192, so painting an edit enabled again undoes an earlier
    // silver.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, enabled ? QApplication::palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0));
    e->setPalette(p);
}

} // namespace

// ------------------------------------------------------------------ TFilter

TFilter::TFilter(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // Both mode radios have the dialog as parent, and Qt's auto-exclusivity works per parent
    // widget. That is why the three test radios below get testGroup as their parent.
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
    // The caption order sets the index meaning that filter and test(i) rely on: 0 is Contains, 1
    // is Starts With and 2 is Ends With.
    const char *captions[] = {"Contains", "Starts With", "Ends With"};
    for (int i = 0; i < 3; ++i) {
        m_tests[i] = new QRadioButton(QString::fromLatin1(captions[i]), testGroup);
        tests->addWidget(m_tests[i]);
    }
    m_tests[0]->setChecked(true);
    lay->addWidget(testGroup);
    m_case = new QCheckBox(QStringLiteral("Case Sensitive"), this);
    lay->addWidget(m_case);
    auto *box = new QDialogButtonBox(this);
    connect(defaultActionButton(box, QStringLiteral("Filter Lines")), &QPushButton::clicked, this, &TFilter::filter);
    lay->addWidget(box);
    setupToolWindow(this, QStringLiteral("Filter Lines using Text"), true);
    // Only m_unwanted's toggled signal is needed, because checking either exclusive radio toggles
    // this one. The direct updateEdits call then sets the starting enabled state.
    connect(m_unwanted, &QRadioButton::toggled, this, &TFilter::updateEdits);
    updateEdits();
}

void TFilter::updateEdits()
{
    // Exactly one edit is enabled at a time. setEnabled blocks typing in the other one, and
    // paintEnabled adds the silver background.
    const bool u = m_unwanted->isChecked();
    m_unwantedText->setEnabled(u);
    m_wantedText->setEnabled(!u);
    paintEnabled(m_unwantedText, u);
    paintEnabled(m_wantedText, !u);
}

void TFilter::filter()
{
    const bool u = m_unwanted->isChecked();
    // When Contains is checked, neither test matches and the last branch gives Contains. For
    // example, Ends With checked gives TextTest::EndsWith.
    const TextTest test = m_tests[1]->isChecked() ? TextTest::StartsWith
                          : m_tests[2]->isChecked() ? TextTest::EndsWith
                                                    : TextTest::Contains;
    // Only the edit that belongs to the checked radio is read, so text left in the other edit has
    // no effect.
    const CommandResult r = filterUsingText(m_form.MemoLinesTextGet(), u ? FilterKind::Unwanted : FilterKind::Wanted,
                                            u ? m_unwantedText->text() : m_wantedText->text(), test,
                                            m_case->isChecked());
    if (!r.changed)
        return;  // empty document: nothing happens, the window stays
    applyWholeText(m_form, r);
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
    // No toggle handler is connected in this window. Neither edit is ever disabled, and this
    // background is set once rather than following the radios.
    paintEnabled(m_wantedChars, false);   // silver, but stays usable
    grid->addWidget(m_unwanted, 0, 0);
    grid->addWidget(m_unwantedChars, 0, 1);
    grid->addWidget(m_wanted, 1, 0);
    grid->addWidget(m_wantedChars, 1, 1);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    connect(defaultActionButton(box, QStringLiteral("Filter Lines")), &QPushButton::clicked, this, &TFilterCharacter::filter);
    lay->addWidget(box);
    setupToolWindow(this, QStringLiteral("Filter Lines using Characters"), true);
}

void TFilterCharacter::filter()
{
    // The edit that matches the checked radio supplies the characters; the other edit's content is
    // ignored.
    const bool u = m_unwanted->isChecked();
    const CommandResult r = filterUsingCharacters(m_form.MemoLinesTextGet(),
                                                  u ? FilterKind::Unwanted : FilterKind::Wanted,
                                                  u ? m_unwantedChars->text() : m_wantedChars->text());
    // An unchanged result leaves both the document and the open window as they are.
    if (!r.changed)
        return;
    applyWholeText(m_form, r);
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
    m_lessValue = spinBox(this, 1, 999999, 10);
    m_moreValue = spinBox(this, 1, 999999, 10);
    grid->addWidget(m_less, 0, 0);
    grid->addWidget(m_lessValue, 0, 1);
    grid->addWidget(m_more, 1, 0);
    grid->addWidget(m_moreValue, 1, 1);
    auto *characters = new QLabel(Translate("Characters"), this);
    // A long translation gets a smaller font until it fits under the number box.
    const int room = qRound(80 * logicalDpiX() / 96.0);
    QFont f = characters->font();
    // The font shrinks one point per pass while the caption is wider than room. It stops at 1
    // point or after 10000 passes. A font set in pixels reports pointSize -1, so for such a font
    // the loop does not run.
    for (int step = 0; step < 10000 && f.pointSize() > 1
                       && QFontMetrics(f).horizontalAdvance(characters->text()) > room;
         ++step) {
        f.setPointSize(f.pointSize() - 1);
    }
    characters->setFont(f);
    // The caption sits in column 1 under the two number boxes, centred there.
    grid->addWidget(characters, 2, 1, Qt::AlignHCenter);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    connect(defaultActionButton(box, Translate("Filter Lines")), &QPushButton::clicked, this, &TFilterUsingLength::filter);
    lay->addWidget(box);
    setupToolWindow(this, Translate("using Text Length"), true);
}

void TFilterUsingLength::filter()
{
    // No close follows, so the window stays open for further runs; an unchanged result is simply
    // not applied.
    const bool less = m_less->isChecked();
    const CommandResult r = filterUsingLength(m_form.MemoLinesTextGet(),
                                              less ? LengthTest::LessThan : LengthTest::MoreThan,
                                              less ? m_lessValue->value() : m_moreValue->value());
    if (r.changed)
        applyWholeText(m_form, r);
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
    m_results = new QPlainTextEdit(this);
    m_results->setReadOnly(true);
    // With no wrapping and both scroll bars always shown, each found line stays on a single row of
    // the list.
    m_results->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(m_results);
    setupToolWindow(this, Translate("Find Lines"));
    resize(500, 400);
    // Only textChanged triggers refresh, and the constructor does not call it. The list stays
    // empty until the search text is first edited, and editing only the document does not update
    // it.
    connect(m_search, &QLineEdit::textChanged, this, &TFormFindLines::refresh);
}

void TFormFindLines::refresh()
{
    // The active tab is read again at every change; one setPlainText repaints once.
    const QStringList found = findLines(m_form.MemoLines(), m_search->text());
    // The matches are joined with newlines and set in one call, replacing the previous list.
    m_results->setPlainText(found.join(u'\n'));
}
