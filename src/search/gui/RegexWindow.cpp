/*
 * Builds the Regular Expression tool window and runs its one command on the whole text of the
 * active tab. Execute passes both boxes through trimControl and hands the text to regexReplace or
 * to regexList. On success it writes the result back as one replacement of the whole text. A
 * failed outcome only shows its message and leaves the text as it was.
 */
#include "search/gui/RegexWindow.h"
#include "search/SearchRegex.h"
#include "search/gui/SearchCommands.h"
#include "search/gui/SearchWindowSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *patternBox(const QString &text, QWidget *parent)
{
    auto *e = new QPlainTextEdit(text, parent);
    // Pattern and replacement share this box: no wrapping and a fixed 420 by 90 size, so long
    // lines scroll sideways.
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedSize(420, 90);
    return e;
}

} // namespace

TFormRegEx::TFormRegEx(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(Translate("Search:"), this));
    // The default pattern captures what lies between double quotes as group 1, and the default
    // replacement $1 keeps only that group. Run on a text holding the quoted word "hi", the pair
    // turns it into hi, dropping the quotes.
    m_pattern = patternBox(QStringLiteral("\"(.*?)\""), this);
    lay->addWidget(m_pattern);
    m_replacement = patternBox(QStringLiteral("$1"), this);
    lay->addWidget(m_replacement);
    auto *modes = new QHBoxLayout;
    m_replaceMode = new QRadioButton(Translate("Replace"), this);
    m_listMode = new QRadioButton(Translate("List"), this);
    m_replaceMode->setChecked(true);
    modes->addWidget(m_replaceMode);
    modes->addWidget(m_listMode);
    modes->addStretch();
    lay->addLayout(modes);
    m_execute = addActionAndClose(*this, *lay, Translate("Execute"), Translate("&Close"));
    connect(m_execute, &QPushButton::clicked, this, &TFormRegEx::execute);
    // The replacement only means something in Replace mode.
    connect(m_replaceMode, &QRadioButton::toggled, m_replacement, &QWidget::setVisible);
    setupToolWindow(this, Translate("Regular Expression"), true);
    centreOnScreen(*this);
}

void TFormRegEx::execute()
{
    if (!m_form.currentEditor())
        return;
    const QString pattern = trimControl(m_pattern->toPlainText());
    const QString text = m_form.MemoLinesTextGet();
    const RegexOutcome r = m_replaceMode->isChecked()
                               ? regexReplace(text, pattern, trimControl(m_replacement->toPlainText()))
                               : regexList(text, pattern, m_form.isProgrammersEngine());
    if (!r.ok) {
        m_form.showGeneralError(r.error);
        return;
    }
    // An unchanged result makes no edit, so no undo step is added; this happens, for example, when
    // nothing matched in Replace mode.
    if (r.text == text)
        return;
    // One edit of the editor: one redraw, one undo step.
    m_form.MemoBeginUpdate();
    // Select-all followed by one SelText set replaces the whole text as a single edit.
    m_form.MemoSelectAll();
    m_form.MemoSelTextSet(r.text);
    m_form.MemoEndUpdate();
}

void RegEx1Click(TAppForm &f) { openToolWindow<TFormRegEx>(f); }
