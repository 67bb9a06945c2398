// The status bar's panels and what they listen to.
#include "core/gui/StatusBar.h"

#include "core/Translate.h"
#include "core/gui/EditorEngine.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>

// Builds seven label panels on the status bar and keeps them in step with the active tab. showTab
// binds the panels to a tag and its editor; after that, the table's changed signal refreshes only
// that tag's record fields, and the editor's caret and text signals refresh the caret panels. The
// Hint panel takes the stretching space on the left, while the others sit as permanent widgets on
// the right. The Hint panel's own text is stored separately, so a passing status-bar message can
// cover it and then give it back.
StatusBar::StatusBar(QStatusBar *bar, const TabTable &tabs) : QObject(bar), m_tabs(tabs)
{
    static const int widths[7] = {280, 100, 120, 100, 120, 90, 50};
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(widths[i]);
        l->setAlignment(i == 0 || i == 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        m_panels[i] = l;
        if (i == 0)
            bar->addWidget(l, 1);
        else
            bar->addPermanentWidget(l);
    }
    setText(StatusPanel::Line, Translate("Ln %1:%2").arg(1).arg(0));
    setText(StatusPanel::Column, Translate("Col %1:%2").arg(1).arg(0));
    setText(StatusPanel::Length, Translate("%1 Bytes").arg(0));
    setText(StatusPanel::Encoding, QStringLiteral("UTF-8"));
    // Menu and tool hints show in the hint panel while they last; then the
    // panel's own text comes back.
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString &m) {
        m_panels[size_t(StatusPanel::Hint)]->setText(m.isEmpty() ? m_hintPanelText : m);
    });
    connect(&tabs, &TabTable::changed, this, &StatusBar::onRecordChanged);
}

QString StatusBar::text(StatusPanel panel) const { return m_panels[size_t(panel)]->text(); }

void StatusBar::setText(StatusPanel panel, const QString &text)
{
    if (panel == StatusPanel::Hint)
        m_hintPanelText = text;
    m_panels[size_t(panel)]->setText(text);
}

void StatusBar::showTab(int tag)
{
    m_tag = tag;
    EditorEngine *e = m_tabs[tag].editor;
    // Signals are rewired only when the editor changes, and the old links are dropped first, so an
    // editor that is no longer shown cannot update the panels.
    if (e != m_editor) {
        disconnect(m_caretLink);
        disconnect(m_textLink);
        m_editor = e;
        if (e) {
            m_caretLink = connect(e, &EditorEngine::caretMoved, this, &StatusBar::refreshCaret);
            m_textLink = connect(e, &EditorEngine::textChanged, this, &StatusBar::refreshCaret);
        }
    }
    showModified();
    showEncoding();
    refreshCaret();
}

void StatusBar::onRecordChanged(int tag, TabField field)
{
    // Changes to other tabs are ignored. An Editor or All change, such as a document being created
    // or removed, rebinds everything through showTab.
    if (tag != m_tag)
        return;
    if (field == TabField::Editor || field == TabField::All) {
        showTab(tag);
        return;
    }
    if (field == TabField::Modified)
        showModified();
    else if (field == TabField::Encoding)
        showEncoding();
}

void StatusBar::showModified()
{
    setText(StatusPanel::Modified, m_tabs[m_tag].modified ? Translate("Modified") : QString());
}

void StatusBar::showEncoding()
{
    setText(StatusPanel::Encoding, encodingStatusText(m_tabs[m_tag].encoding));
}

void StatusBar::refreshCaret()
{
    EditorEngine *e = m_editor;
    if (!e)
        return;
    const int lines = e->linesCount();
    const int y = e->caretY();
    setText(StatusPanel::Line, Translate("Ln %1:%2").arg(y).arg(lines));
    setText(StatusPanel::Column, Translate("Col %1:%2").arg(e->caretX()).arg(lines ? e->lineLength(y - 1) : 0));
    // The default locale adds group separators, so 12345 may read "12,345 Bytes".
    setText(StatusPanel::Length, Translate("%1 Bytes").arg(QLocale().toString(qlonglong(e->textLength()))));
}

void StatusBar::paintNow()
{
    for (QLabel *panel : m_panels)
        if (panel && panel->isVisible())
            panel->repaint();
}
