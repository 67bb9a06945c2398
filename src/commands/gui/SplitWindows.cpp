/*
 * Five modeless tool windows that each read the active editor's whole text through the form, hand
 * it with their field values to a text-changing function, and put the result back. The text is
 * read only when the button is pressed, so each press acts on whatever tab is active then. A
 * result that reports no change goes to reportResult and leaves the window open. Combine Lines,
 * Insert Numbers and Insert Text close after a change; Clip Lines and Insert Same Text stay open
 * for repeated use. Only Insert Text keeps state beyond its widgets, saving both fields to the
 * settings on every edit.
 */
#include "commands/gui/SplitWindows.h"
#include "commands/SplitCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/gui/AppForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// ------------------------------------------------------------------ TSeparate

TSeparate::TSeparate(TAppForm &form) : QDialog(&form), m_form(form)
{
    // Called before the layout exists, which works only because fixedSize is left at false here.
    setupToolWindow(this, Translate("Combine Lines"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(Translate("Between Lines:"), this));
    m_between = new QLineEdit(this);
    // Routes this field's key presses through eventFilter so Tab can be captured below.
    m_between->installEventFilter(this);
    lay->addWidget(m_between);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = box->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TSeparate::ok);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    lay->addWidget(box);
}

void TSeparate::showEvent(QShowEvent *e)
{
    // Runs on every show, so the separator always starts as ", " rather than keeping an earlier
    // value.
    m_between->setText(QStringLiteral(", "));
    QDialog::showEvent(e);
}

bool TSeparate::eventFilter(QObject *o, QEvent *e)
{
    // Tab belongs to the separator, not to the focus chain.
    if (o == m_between && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab) {
        // insert() replaces any selected text. Returning true consumes the key, so focus stays in
        // the field.
        m_between->insert(QStringLiteral("\t"));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TSeparate::ok()
{
    const CommandResult r = combineLines(m_form.MemoLinesTextGet(), m_between->text());
    // Without a change nothing is applied and the window stays open for another try.
    if (!r.changed) {
        reportResult(m_form, r);
        return;
    }
    applyWholeText(m_form, r);
    close();
}

// ------------------------------------------------------------------ TCroplines

TCroplines::TCroplines(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupToolWindow(this, Translate("Clip Lines"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(boldLabel(Translate("What to clip?"), this));
    // The index order must match the mapping in clip(): 0 First, 1 Last, 2 AfterFirst, 3
    // BeforeLast.
    const char *captions[] = {interfaceText("Clip First"), interfaceText("Clip Last"), interfaceText("Clip after First"),
                              interfaceText("Clip before Last")};
    for (int i = 0; i < 4; ++i) {
        m_choices[i] = new QRadioButton(Translate(captions[i]), this);
        lay->addWidget(m_choices[i]);
    }
    // The radio buttons share a parent and so are mutually exclusive; checking the first means
    // exactly one is always checked.
    m_choices[0]->setChecked(true);
    auto *row = new QHBoxLayout;
    // The count runs from 1 to 999999, so a clip of zero characters cannot be asked for.
    m_count = spinBox(this, 1, 999999, 1);
    row->addWidget(m_count);
    row->addWidget(new QLabel(Translate("chars"), this));
    row->addStretch();
    lay->addLayout(row);
    auto *box = new QDialogButtonBox(this);
    // ActionRole rather than AcceptRole, so pressing it does not close the window and the clip can
    // be repeated on the new text.
    QPushButton *clipButton = box->addButton(Translate("Clip Lines"), QDialogButtonBox::ActionRole);
    clipButton->setDefault(true);
    QPushButton *closeButton = box->addButton(Translate("Close"), QDialogButtonBox::RejectRole);
    connect(clipButton, &QPushButton::clicked, this, &TCroplines::clip);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(box);
}

void TCroplines::clip()
{
    // With an empty document nothing is applied and nothing is reported.
    if (m_form.MemoLinesCount() == 0)
        return;
    // Stays First when the first button is the checked one; one of the four is always checked.
    ClipMode mode = ClipMode::First;
    if (m_choices[1]->isChecked())
        mode = ClipMode::Last;
    else if (m_choices[2]->isChecked())
        mode = ClipMode::AfterFirst;
    else if (m_choices[3]->isChecked())
        mode = ClipMode::BeforeLast;
    // Each press clips the current text again, so pressing twice clips twice.
    applyWholeText(m_form, clipLines(m_form.MemoLinesTextGet(), mode, m_count->value()));
}

// ------------------------------------------------------------------ TNumberform

TNumberform::TNumberform(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupToolWindow(this, Translate("Insert Numbers"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(boldLabel(Translate("What numbers will be added?"), this));
    auto *grid = new QFormLayout;
    // Start and stop span the whole int range; the increment is at least 1, so it is never zero.
    m_start = spinBox(this, kIntMin, kIntMax, 1);
    m_stop = spinBox(this, kIntMin, kIntMax, 100);
    m_increment = spinBox(this, 1, kIntMax, 1);
    grid->addRow(Translate("Start:"), m_start);
    grid->addRow(Translate("Stop:"), m_stop);
    grid->addRow(Translate("Increment:"), m_increment);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = box->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TNumberform::ok);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    lay->addWidget(box);
}

void TNumberform::ok()
{
    const CommandResult r = numbersToNewLines(m_form.MemoLinesTextGet(), m_start->value(),
                                              m_stop->value(), m_increment->value());
    if (!r.changed) {
        reportResult(m_form, r);
        return;
    }
    // The appended numbers end the text: the caret goes after them; the
    // programmer's engine shows the last line at the top of the view.
    m_form.MemoSelectAll();
    // The text is replaced through a select-all rather than applyWholeText, so the caret placement
    // below is done here.
    m_form.MemoSelTextSet(r.text);
    // MemoLinesCount is read after the replacement, so it counts the lines that include the new
    // numbers.
    if (EditorEngine *e = m_form.currentEditor(); e && e->isProgrammers())
        e->view()->setFirstVisibleLine(m_form.MemoLinesCount());
    else
        m_form.MemoCaretXYSet(1, m_form.MemoLinesCount() + 1);
    close();
}

// ------------------------------------------------------------------ TFormInsertText

TFormInsertText::TFormInsertText(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupToolWindow(this, Translate("Insert Text"));
    auto *lay = new QFormLayout(this);
    // Both fields start from the values last saved in the settings.
    m_beginning = new QLineEdit(form.settings().text(Setting::InsertTextBeginning), this);
    m_end = new QLineEdit(form.settings().text(Setting::InsertTextEnd), this);
    lay->addRow(Translate("Beginning of Each Line:"), m_beginning);
    lay->addRow(Translate("End of Each Line:"), m_end);
    // Both texts are kept at every change, so they survive a crash or a Cancel.
    connect(m_beginning, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_form.settings().setText(Setting::InsertTextBeginning, t);
        // The settings file is written at every keystroke in either field.
        m_form.settings().UpdateFile();
    });
    connect(m_end, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_form.settings().setText(Setting::InsertTextEnd, t);
        m_form.settings().UpdateFile();
    });
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = box->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TFormInsertText::ok);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    lay->addRow(box);
}

void TFormInsertText::ok()
{
    // Both texts go in one call, so a single press adds the prefix and the suffix to the lines.
    const CommandResult r = insertTextAtLines(m_form.MemoLinesTextGet(), m_beginning->text(), m_end->text());
    if (!r.changed) {
        reportResult(m_form, r);
        return;
    }
    applyWholeText(m_form, r);
    close();
}

// ------------------------------------------------------------------ TFormSameTextMultiple

TFormSameTextMultiple::TFormSameTextMultiple(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupToolWindow(this, Translate("Insert Same Text Multiple Times"));
    // The window is resizable so that a long block can be edited comfortably.
    setSizeGripEnabled(true);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(Translate("Text:"), this));
    m_text = new QPlainTextEdit(this);
    // Without wrapping, each typed line looks as it will be inserted; the scroll bars stay visible
    // for long or many lines.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stretch factor 1 gives the edit box all the extra height when the window grows.
    lay->addWidget(m_text, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(Translate("Number of Times:"), this));
    // Any int is accepted, including zero and negatives; the outcome shows in block.changed.
    m_times = spinBox(this, kIntMin, kIntMax, 10);
    row->addWidget(m_times);
    row->addStretch();
    lay->addLayout(row);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ins = box->addButton(Translate("Insert"), QDialogButtonBox::ActionRole);
    QPushButton *closeButton = box->addButton(Translate("Close"), QDialogButtonBox::RejectRole);
    connect(ins, &QPushButton::clicked, this, &TFormSameTextMultiple::insert);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(box);
}

void TFormSameTextMultiple::insert()
{
    // The box's own line breaks are LF; the document's are CR LF.
    QString text = m_text->toPlainText();
    // For example "a\nb" becomes "a\r\nb".
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The block alone is what inserting into an empty text gives.
    const CommandResult block = insertSameTextMultiple(QString(), 0, 0, text, m_times->value());
    if (!block.changed) {
        reportResult(m_form, block);
        return;
    }
    // Word wrap is turned off before the insert, and the repaint below shows that state right
    // away.
    m_form.switchWordWrapOffForLineCommand();
    // The unwrapped text shows before the insert (no event loop here).
    if (EditorEngine *e = m_form.currentEditor(); e && e->view()->widget())
        e->view()->widget()->repaint();
    // The block goes in at the caret and the window stays open, so it can be inserted again
    // elsewhere.
    insertAtCaret(m_form, block.text);
}

