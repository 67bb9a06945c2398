/*
 * Runs an always-on-top window that moves the active tab's caret to a line or to a character
 * offset. A 50 ms timer calls refresh each tick, so the three number boxes follow tab switches and
 * caret moves. A mode change and Go also call refresh first, so neither acts on limits read from
 * another tab. Line mode works in line numbers from 1, offset mode in characters from 0. Every
 * step returns early when no editor is active.
 */
#include "search/gui/GoToWindow.h"
#include "search/gui/SearchCommands.h"
#include "search/gui/SearchWindowSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QSpinBox *numberBox(QWidget *parent, bool readOnly)
{
    QSpinBox *s = spinBox(parent, 0, kIntMax, 0);
    s->setReadOnly(readOnly);
    // A read-only box shows no arrows, so only the target box looks editable.
    if (readOnly)
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setMinimumWidth(120);
    return s;
}

// Offsets and lengths are 64-bit but QSpinBox holds int, so values are pinned into [0, kIntMax]:
// -5 becomes 0, and anything above kIntMax becomes kIntMax.
int clampInt(qint64 v) { return int(std::clamp<qint64>(v, 0, kIntMax)); }

} // namespace

TFormGoTo::TFormGoTo(TAppForm &form) : QDialog(&form), m_form(form)
{
    auto *lay = new QVBoxLayout(this);
    auto *modes = new QHBoxLayout;
    m_line = new QRadioButton(Translate("Line"), this);
    m_offset = new QRadioButton(Translate("Offset"), this);
    m_line->setChecked(true);
    modes->addWidget(m_line);
    modes->addWidget(m_offset);
    modes->addStretch();
    lay->addLayout(modes);
    auto *grid = new QFormLayout;
    m_here = numberBox(this, true);
    m_target = numberBox(this, false);
    m_limit = numberBox(this, true);
    grid->addRow(Translate("You are here:"), m_here);
    grid->addRow(Translate("You want to go to:"), m_target);
    grid->addRow(Translate("You can't go further than:"), m_limit);
    lay->addLayout(grid);
    m_go = addActionAndClose(*this, *lay, Translate("Go"), Translate("Close"));
    connect(m_go, &QPushButton::clicked, this, &TFormGoTo::go);
    connect(m_line, &QRadioButton::clicked, this, &TFormGoTo::modeClicked);
    connect(m_offset, &QRadioButton::clicked, this, &TFormGoTo::modeClicked);
    setupToolWindow(this, Translate("Go to..."), true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // Runs before setValue(1) so the target's range already comes from the active tab; in Line
    // mode, 1 is the first line.
    refresh();
    m_target->setValue(1);
    centreOnScreen(*this);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Stopped while it works: a slow read of a large text never queues ticks.
        m_timer.stop();
        refresh();
        m_timer.start();
    });
    m_timer.start();
}

void TFormGoTo::refresh()
{
    EditorEngine *e = m_form.currentEditor();
    if (!e)
        return;
    if (m_line->isChecked()) {
        const int lines = m_form.MemoLinesCount();
        m_here->setValue(m_form.MemoCaretY());
        m_limit->setValue(lines);
        // std::max keeps the range valid (1 to 1) for a text that reports 0 lines.
        m_target->setRange(1, std::max(1, lines));
    } else {
        const int length = clampInt(e->textLength());
        m_here->setValue(clampInt(m_form.MemoSelStartGet()));
        m_limit->setValue(length);
        m_target->setRange(0, length);
    }
}

void TFormGoTo::modeClicked()
{
    if (!m_form.currentEditor())
        return;
    refresh();
    // Switching mode starts the target at the caret's current line or offset, so Go alone moves
    // nowhere.
    m_target->setValue(m_here->value());
}

void TFormGoTo::go()
{
    if (!m_form.currentEditor())
        return;
    // The limits of the tab active at this moment, even if the last tick saw another.
    refresh();
    // The spin box has already clamped the value to the range refresh set, so a line past the end
    // becomes the last line.
    if (m_line->isChecked())
        m_form.MemoCaretYSet(m_target->value());
    else
        m_form.MemoSelStartSet(m_target->value());
    m_form.currentEditor()->ensureCaretVisible();
    // Updates the boxes at once, so "You are here" shows the new position without waiting for the
    // next tick.
    refresh();
}

void Goto1Click(TAppForm &f) { openToolWindow<TFormGoTo>(f); }
