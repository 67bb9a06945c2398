#pragma once
// The engines' macro facet: recording the editing commands given to an editor,
// playing them back, and the bookmarks macros set and go to. Shared by both
// engines; each supplies its recorder and its table of plain commands.
#include "aids/MacroFile.h"

#include <QPoint>

class EditorEngine;

class EngineMacros
{
public:
    // While recording is on, each editing command given to this editor is
    // announced by EditorEngine::macroRecorded(), numbered as macro files number it.
    void setMacroRecording(bool on);
    bool macroRecording() const { return m_macroRecording; }
    // Plays one event, its repeat count included; false when the engine has
    // no such command (nothing happens then).
    bool playMacroEvent(const MacroEvent &event);
    // Bookmarks 0 to 9 at a 1-based column and line (Ctrl+Shift+digit sets
    // one at the caret); (0, 0) when not set.
    void setBookmark(int number, int column, int line);
    QPoint bookmark(int number) const;

protected:
    explicit EngineMacros(EditorEngine &editor) : m_editor(editor) {}
    ~EngineMacros() = default;

    // ---- the engine's half
    virtual void recordCommands(bool on) = 0;          // the component's recorder on or off
    virtual bool runMacroCommand(quint16 command) = 0; // one plain command of the table
    virtual void showBookmark(int, int) {}             // (number, line); line 0: none
    // Announces an event while recording, never while playing.
    void recordMacroEvent(const MacroEvent &event);
    bool m_macroRecording = false;
    bool m_playingMacro = false;
    QPoint m_bookmarks[10];

private:
    friend class EditorEngine;   // its key filter sets bookmarks and records them
    EditorEngine &m_editor;
};
