/*
 * Builds the modeless command windows for combining, clipping, numbering, inserting, generating
 * and exporting lines. Each constructor lays out its widgets through the small helpers below and
 * connects its button to one handler. The handler reads the current text or the widget values and
 * hands them to a text command that returns a CommandResult. It then either reports that result's
 * message through the form or writes its text back. The OK, Save and Combine handlers close their
 * window only on success, so a refused input leaves it open; the Clip, Insert and Generate
 * handlers leave it open after every press. Two pieces of state outlive any window: the random
 * engine shared by both generators and the last folder chosen for export.
 */
#include "commands/gui/Lines2Windows.h"
#include "commands/GeneratorCommands.h"
#include "commands/SplitCommands.h"
#include "core/gui/AppForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <limits>

namespace {

// The range must be set before the value, because QSpinBox clamps setValue into its current range,
// which starts as 0 to 99; in the other order, spin(this, kIntMin, kIntMax, 999999999) would show
// 99.
QSpinBox *spin(QWidget *parent, int lo, int hi, int value)
{
    auto *s = new QSpinBox(parent);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// Copies the label's current font, turns on bold and sets it back, so only the weight differs from
// the inherited font.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The button box creates and owns the button; the pointer is returned so callers can make it the
// default or connect its clicked signal directly.
QPushButton *button(QDialogButtonBox *box, const QString &caption, QDialogButtonBox::ButtonRole role)
{
    return box->addButton(caption, role);
}

void setupWindow(QDialog *d, const char *caption)
{
    // WA_DeleteOnClose makes every close() of these windows delete them, and non-modal means the
    // main window keeps taking input while one is open.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(false);
    d->setWindowTitle(Translate(caption));
}

// The full int range, used for spin boxes that should accept any int, negative values included.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The last folder picked in the export window, until the program ends.
QString &lastExportFolder()
{
    // A function-local static, created empty on first use and shared by every export window, so a
    // later window's Browse starts where an earlier one left off.
    static QString folder;
    return folder;
}

} // namespace

RandomEngine &lines2Random()
{
    // Both generator windows draw from this one engine, so its sequence carries on across windows
    // and presses rather than restarting per window.
    static RandomEngine rng(quint64(QDateTime::currentMSecsSinceEpoch()));
    return rng;
}

// ------------------------------------------------------------------ TSeparate

TSeparate::TSeparate(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Combine Lines");
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(Translate("Between Lines:"), this));
    m_between = new QLineEdit(this);
    // Only the separator box is filtered, so Tab still moves focus between the buttons.
    m_between->installEventFilter(this);
    lay->addWidget(m_between);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = button(box, Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    button(box, Translate("Cancel"), QDialogButtonBox::RejectRole);
    // OK runs ok(), which closes the window itself only when the text changed; Cancel's rejected
    // signal closes, and so deletes, the window at once.
    connect(ok, &QPushButton::clicked, this, &TSeparate::ok);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    lay->addWidget(box);
}

void TSeparate::showEvent(QShowEvent *e)
{
    // This runs at every show, so the separator restarts as a comma and space each time the window
    // appears instead of keeping the last text typed.
    m_between->setText(QStringLiteral(", "));
    QDialog::showEvent(e);
}

bool TSeparate::eventFilter(QObject *o, QEvent *e)
{
    // Tab belongs to the separator, not to the focus chain.
    if (o == m_between && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Tab) {
        m_between->insert(QStringLiteral("\t"));
        // Returning true consumes the press, so neither the line edit nor focus navigation sees
        // it.
        return true;
    }
    // Every other event takes its normal path through the base class.
    return QDialog::eventFilter(o, e);
}

void TSeparate::ok()
{
    // The whole text is combined using the separator exactly as typed, tabs included.
    const CommandResult r = combineLines(m_form.MemoLinesTextGet(), m_between->text());
    // An unchanged result is only reported, and the window stays open.
    if (!r.changed) {
        m_form.reportResult(r);
        return;
    }
    m_form.applyWholeText(r);
    close();
}

// ------------------------------------------------------------------ TCroplines

TCroplines::TCroplines(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Clip Lines");
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(boldLabel(Translate("What to clip?"), this));
    // Caption order fixes what each index means: clip() reads m_choices[1] to [3] as Last,
    // AfterFirst and BeforeLast, and anything else as First.
    const char *captions[] = {"Clip First", "Clip Last", "Clip after First", "Clip before Last"};
    for (int i = 0; i < 4; ++i) {
        m_choices[i] = new QRadioButton(Translate(captions[i]), this);
        lay->addWidget(m_choices[i]);
    }
    // Starting with First checked keeps one choice on; radio buttons sharing this parent are
    // auto-exclusive, so checking another clears it.
    m_choices[0]->setChecked(true);
    auto *row = new QHBoxLayout;
    // The clip count runs from 1 to 999999 characters.
    m_count = spin(this, 1, 999999, 1);
    row->addWidget(m_count);
    row->addWidget(new QLabel(Translate("chars"), this));
    row->addStretch();
    lay->addLayout(row);
    auto *box = new QDialogButtonBox(this);
    QPushButton *clipButton = button(box, Translate("Clip Lines"), QDialogButtonBox::ActionRole);
    clipButton->setDefault(true);
    QPushButton *closeButton = button(box, Translate("Close"), QDialogButtonBox::RejectRole);
    connect(clipButton, &QPushButton::clicked, this, &TCroplines::clip);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(box);
}

void TCroplines::clip()
{
    // On an empty document the press does nothing and shows no message.
    if (m_form.MemoLinesCount() == 0)
        return;
    ClipMode mode = ClipMode::First;
    if (m_choices[1]->isChecked())
        mode = ClipMode::Last;
    else if (m_choices[2]->isChecked())
        mode = ClipMode::AfterFirst;
    else if (m_choices[3]->isChecked())
        mode = ClipMode::BeforeLast;
    // The result goes to applyWholeText whether it changed or not, and the window is not closed,
    // so several clips can be applied in turn.
    m_form.applyWholeText(clipLines(m_form.MemoLinesTextGet(), mode, m_count->value()));
}

// ------------------------------------------------------------------ TNumberform

TNumberform::TNumberform(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Insert Numbers");
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(boldLabel(Translate("What numbers will be added?"), this));
    auto *grid = new QFormLayout;
    // Start and stop take any int, while the increment is at least 1, so a zero or negative step
    // cannot be entered here.
    m_start = spin(this, kIntMin, kIntMax, 1);
    m_stop = spin(this, kIntMin, kIntMax, 100);
    m_increment = spin(this, 1, kIntMax, 1);
    grid->addRow(Translate("Start:"), m_start);
    grid->addRow(Translate("Stop:"), m_stop);
    grid->addRow(Translate("Increment:"), m_increment);
    lay->addLayout(grid);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = button(box, Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    button(box, Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TNumberform::ok);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    lay->addWidget(box);
}

void TNumberform::ok()
{
    const CommandResult r = numbersToNewLines(m_form.MemoLinesTextGet(), m_start->value(),
                                              m_stop->value(), m_increment->value());
    // The three spin values are passed as they stand; a result without change is reported and the
    // window stays open.
    if (!r.changed) {
        m_form.reportResult(r);
        return;
    }
    // Selecting everything and typing the result over it replaces the whole text, after which the
    // caret is placed using the new line count.
    m_form.MemoSelectAll();
    m_form.MemoSelTextSet(r.text);
    // The appended numbers end the text: show them.
    m_form.MemoCaretXYSet(1, m_form.MemoLinesCount() + 1);
    close();
}

// ------------------------------------------------------------------ TFormInsertText

TFormInsertText::TFormInsertText(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Insert Text");
    auto *lay = new QFormLayout(this);
    // Both boxes start from the values last saved in the settings, or empty when nothing is
    // stored.
    m_beginning = new QLineEdit(form.Ini.ReadString(kSettings, QStringLiteral("InsertTextBeginning"), QString()), this);
    // The texts are set here, before the textChanged connections below exist, so opening the
    // window writes nothing back to the settings.
    m_end = new QLineEdit(form.Ini.ReadString(kSettings, QStringLiteral("InsertTextEnd"), QString()), this);
    lay->addRow(Translate("Beginning of Each Line:"), m_beginning);
    lay->addRow(Translate("End of Each Line:"), m_end);
    // Both texts are kept at every change, so they survive a crash or a Cancel.
    connect(m_beginning, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_form.Ini.WriteString(kSettings, QStringLiteral("InsertTextBeginning"), t);
        m_form.Ini.UpdateFile();
    });
    connect(m_end, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_form.Ini.WriteString(kSettings, QStringLiteral("InsertTextEnd"), t);
        m_form.Ini.UpdateFile();
    });
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = button(box, Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    button(box, Translate("Cancel"), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &TFormInsertText::ok);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    lay->addRow(box);
}

void TFormInsertText::ok()
{
    // Both texts are applied to every line of the current text as typed; an unchanged result is
    // reported and keeps the window open.
    const CommandResult r = insertTextAtLines(m_form.MemoLinesTextGet(), m_beginning->text(), m_end->text());
    if (!r.changed) {
        m_form.reportResult(r);
        return;
    }
    m_form.applyWholeText(r);
    close();
}

// ------------------------------------------------------------------ TFormSameTextMultiple

TFormSameTextMultiple::TFormSameTextMultiple(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Insert Same Text Multiple Times");
    setSizeGripEnabled(true);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(Translate("Text:"), this));
    m_text = new QPlainTextEdit(this);
    // Without wrapping, each line of the block shows as one row, and both scroll bars are always
    // visible.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Stretch factor 1 gives the text box the extra height when the size grip enlarges the window.
    lay->addWidget(m_text, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(Translate("Number of Times:"), this));
    // Any int is accepted, negative included; a count that insertSameTextMultiple does not turn
    // into a change is reported by insert().
    m_times = spin(this, kIntMin, kIntMax, 10);
    row->addWidget(m_times);
    row->addStretch();
    lay->addLayout(row);
    auto *box = new QDialogButtonBox(this);
    QPushButton *ins = button(box, Translate("Insert"), QDialogButtonBox::ActionRole);
    QPushButton *closeButton = button(box, Translate("Close"), QDialogButtonBox::RejectRole);
    connect(ins, &QPushButton::clicked, this, &TFormSameTextMultiple::insert);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(box);
}

void TFormSameTextMultiple::insert()
{
    // The box's own line breaks are LF; the document's are CR LF.
    QString text = m_text->toPlainText();
    // For example "a\nb" becomes "a\r\nb" before it is repeated.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The block alone is what inserting into an empty text gives.
    const CommandResult block = insertSameTextMultiple(QString(), 0, 0, text, m_times->value());
    // A result without change is reported and nothing is inserted.
    if (!block.changed) {
        m_form.reportResult(block);
        return;
    }
    m_form.switchWordWrapOffForLineCommand();
    // Pending events are handled between switching word wrap off and inserting.
    QCoreApplication::processEvents();
    // Only the block goes in at the caret, leaving the surrounding text alone; the window stays
    // open for further inserts.
    m_form.insertAtCaret(block.text);
}

// ------------------------------------------------------------------ TFormRandomNumber

TFormRandomNumber::TFormRandomNumber(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Random Number Generator");
    auto *lay = new QFormLayout(this);
    // Minimum and maximum take any int; the defaults ask for numbers from 1 to 999999999, ten at a
    // time.
    m_min = spin(this, kIntMin, kIntMax, 1);
    m_max = spin(this, kIntMin, kIntMax, 999999999);
    m_count = spin(this, kIntMin, kIntMax, 10);
    lay->addRow(Translate("Minimum:"), m_min);
    lay->addRow(Translate("Maximum:"), m_max);
    lay->addRow(Translate("Numbers:"), m_count);
    auto *gen = new QPushButton(Translate("Generate"), this);
    connect(gen, &QPushButton::clicked, this, &TFormRandomNumber::generate);
    lay->addRow(gen);
}

void TFormRandomNumber::generate()
{
    // A negative count is raised to 0 before it reaches randomNumbers, so -5 asks for no numbers.
    const CommandResult r = randomNumbers(m_min->value(), m_max->value(), qMax(0, m_count->value()),
                                          lines2Random());
    // Success is judged by the message kind rather than by a change flag: any message is reported
    // and nothing is inserted.
    if (r.kind != MessageKind::None) {
        m_form.reportResult(r);
        return;
    }
    // The generated text in output goes in at the caret, and the window stays open.
    m_form.insertAtCaret(r.output);
}

// ------------------------------------------------------------------ TFormRandomText

TFormRandomText::TFormRandomText(TAppForm &form) : QDialog(&form), m_form(form)
{
    // Only the caption is translated in this window.
    setupWindow(this, "Random Text Generator");
    // Row 0 holds the length, rows 1 to 4 the four check boxes, and row 5 the Generate button;
    // column 1 shows each set's characters.
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Length:"), this), 0, 0);
    // The length runs from 1 to 999, with a default of 8.
    m_length = spin(this, 1, 999, 8);
    lay->addWidget(m_length, 0, 1);
    const char *names[] = {"Integers:", "Lowercase:", "Uppercase:", "Others:"};
    const char *sets[] = {"(0123456789)", "(abcdefghijklmnopqrstuvwxyz)", "(ABCDEFGHIJKLMNOPQRSTUVWXYZ)"};
    for (int i = 0; i < 4; ++i) {
        m_sets[i] = new QCheckBox(QString::fromLatin1(names[i]), this);
        // All four sets start checked.
        m_sets[i]->setChecked(true);
        lay->addWidget(m_sets[i], i + 1, 0);
        // Only the three fixed sets have a preview label, and this test keeps the loop from
        // indexing past sets; row 4's second column holds the editable Others box instead.
        if (i < 3)
            lay->addWidget(new QLabel(QString::fromLatin1(sets[i]), this), i + 1, 1);
    }
    // Others starts from kRandomOthersDefault and can be edited freely.
    m_others = new QPlainTextEdit(QString::fromLatin1(kRandomOthersDefault), this);
    lay->addWidget(m_others, 4, 1);
    auto *gen = new QPushButton(QStringLiteral("Generate"), this);
    connect(gen, &QPushButton::clicked, this, &TFormRandomText::generate);
    lay->addWidget(gen, 5, 1);
}

void TFormRandomText::generate()
{
    // The options are read fresh at each press, so edits made between presses take effect.
    RandomTextOptions o;
    o.length = m_length->value();
    o.integers = m_sets[0]->isChecked();
    o.lowercase = m_sets[1]->isChecked();
    o.uppercase = m_sets[2]->isChecked();
    o.others = m_sets[3]->isChecked();
    o.othersText = m_others->toPlainText();
    const CommandResult r = randomText(o, lines2Random());
    // Any message kind other than None is reported, and then nothing is inserted.
    if (r.kind != MessageKind::None) {
        m_form.reportResult(r);
        return;
    }
    m_form.insertAtCaret(r.output);
}

// ------------------------------------------------------------------ TFormLinesToFiles

TFormLinesToFiles::TFormLinesToFiles(TAppForm &form) : QDialog(&form), m_form(form)
{
    setupWindow(this, "Export Lines to Files");
    auto *lay = new QGridLayout(this);
    lay->addWidget(new QLabel(Translate("Target Folder:"), this), 0, 0);
    // The field starts at the user's documents folder and can be edited directly as well as
    // through Browse.
    m_folder = new QLineEdit(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), this);
    lay->addWidget(m_folder, 0, 1);
    auto *browseButton = new QPushButton(Translate("Browse..."), this);
    lay->addWidget(browseButton, 0, 2);
    lay->addWidget(new QLabel(Translate("Number of Files:"), this), 1, 0);
    // Read-only and without buttons, so it only displays the line count that the timer refreshes.
    m_files = spin(this, 0, kIntMax, 0);
    m_files->setReadOnly(true);
    m_files->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lay->addWidget(m_files, 1, 1);
    auto *box = new QDialogButtonBox(this);
    QPushButton *saveButton = button(box, Translate("Save"), QDialogButtonBox::AcceptRole);
    button(box, Translate("Cancel"), QDialogButtonBox::RejectRole);
    lay->addWidget(box, 2, 0, 1, 3);
    connect(browseButton, &QPushButton::clicked, this, &TFormLinesToFiles::browse);
    connect(saveButton, &QPushButton::clicked, this, &TFormLinesToFiles::save);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    // The timer is a member, so it stops and is destroyed with the window; the immediate
    // refreshCount() makes the count correct before the first 100 ms tick.
    connect(&m_timer, &QTimer::timeout, this, &TFormLinesToFiles::refreshCount);
    refreshCount();
    m_timer.start(100);
}

void TFormLinesToFiles::refreshCount()
{
    // With no editor open, the display keeps its last value.
    if (m_form.currentEditor())
        m_files->setValue(m_form.MemoLinesCount());
}

void TFormLinesToFiles::browse()
{
    // Browse starts from the last folder chosen in any export window, or from the field text
    // before any choice has been made.
    const QString start = lastExportFolder().isEmpty() ? m_folder->text() : lastExportFolder();
    const QString chosen = m_form.dialogs().chooseFolder(this, Translate("Select folder:"), start);
    // An empty answer, such as from cancelling, keeps both the field and the remembered folder
    // unchanged.
    if (chosen.isEmpty())
        return;
    lastExportFolder() = chosen;
    // The folder is remembered as returned but shown with the platform's separators, for example
    // backslashes on Windows.
    m_folder->setText(QDir::toNativeSeparators(chosen));
}

void TFormLinesToFiles::save()
{
    // The display is brought up to date before asking, though the question itself reads the count
    // straight from the editor.
    refreshCount();
    const QString question = Translate("Are you sure?") + QStringLiteral("\r\r") + Translate("Number of Files:")
        + u' ' + QString::number(m_form.MemoLinesCount());
    // Any answer but Yes returns without exporting.
    if (m_form.ShowMessageDialog(question, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No},
                                 Translate("Confirmation"), {Translate("Yes"), Translate("No")})
        != DialogButton::Yes)
        return;
    // The folder is passed exactly as shown in the field, native separators included.
    const CommandResult r = exportLinesToFiles(m_form.MemoLinesTextGet(), m_folder->text());
    if (r.kind != MessageKind::None) {
        m_form.reportResult(r);   // the window stays open
        return;
    }
    close();
}
