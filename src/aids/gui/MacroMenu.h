#pragma once
// The Macro menu: one recorder per main window that watches the editors it
// was given, records their commands, plays them into the editor of the
// document the command was given in, and keeps the macro in a file on request.
#include "aids/MacroFile.h"

#include <QList>
#include <QObject>
#include <QPointer>

class EditorEngine;
class TAppForm;

class MacroRecorder : public QObject
{
    Q_OBJECT
public:
    // The window's recorder, made on first use.
    static MacroRecorder &of(TAppForm &f);

    // Editors once watched stay watched; all of them record while recording is on.
    void watch(EditorEngine *e);
    bool watches(const EditorEngine *e) const;
    void start();
    void stop();
    bool recording() const { return m_recording; }

    const Macro &macro() const { return m_macro; }
    void setMacro(Macro macro) { m_macro = std::move(macro); }
    // Plays the macro times times into e as one edit; events the engine
    // cannot play are skipped. Returns the events skipped.
    qint64 play(EditorEngine *e, qint64 times);

private:
    explicit MacroRecorder(TAppForm &f);
    TAppForm &m_form;
    QList<QPointer<EditorEngine>> m_watched;
    Macro m_macro;
    bool m_recording = false;
};

void StartRecording1Click(TAppForm &f);
void StopRecording1Click(TAppForm &f);
void RunMacro1Click(TAppForm &f);
void RunMacroMultipleTimes1Click(TAppForm &f);
void LoadMacroFile1Click(TAppForm &f);
void SaveMacroFile1Click(TAppForm &f);

// What a damaged macro file lost, for the user; empty when it was whole.
QString macroFileDamage(const MacroFileRead &read);
