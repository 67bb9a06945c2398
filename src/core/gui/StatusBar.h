#pragma once
// The main window's status bar: seven named panels. The Modified and Encoding
// panels follow the active tab's record, the caret panels follow the active
// editor; other areas write the hint and notice panels by name.
#include "core/gui/TabTable.h"

#include <QObject>
#include <QPointer>
#include <array>

class EditorEngine;
class QLabel;
class QStatusBar;

enum class StatusPanel {
    Hint,       // menu and tool hints, short notices, the load time
    Modified,   // "Modified", "Auto Saved", "Auto Refreshed"
    Line,       // "Ln " caret line ":" line count
    Column,     // "Col " caret column ":" length of the caret's line
    Length,     // text length with thousands separators, " Bytes"
    Encoding,   // the active tab's encoding
    Notice,     // e.g. a last-modified date that could not be read
};

class StatusBar : public QObject
{
    Q_OBJECT
public:
    StatusBar(QStatusBar *bar, const TabTable &tabs);

    QString text(StatusPanel panel) const;
    void setText(StatusPanel panel, const QString &text);
    // Paints the panels at once, without running the event loop (a long
    // load or save shows its note before it starts).
    void paintNow();

    // The tab whose record and editor the panels show from now on.
    void showTab(int tag);
    // Caret line and column, line count and text length from the active editor.
    // Reads only the engine's incremental counts: never the whole text.
    void refreshCaret();

private:
    void onRecordChanged(int tag, TabField field);
    void showModified();
    void showEncoding();

    const TabTable &m_tabs;
    std::array<QLabel *, 7> m_panels{};
    QString m_hintPanelText;   // shown again when a menu hint goes
    int m_tag = 0;
    QPointer<EditorEngine> m_editor;
    QMetaObject::Connection m_caretLink;
    QMetaObject::Connection m_textLink;
};
