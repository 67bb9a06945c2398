#pragma once
// The two typing simulations of Extras > KeyPress Simulator. The computer's
// typing runs from a timer, one keystroke per tick, so the window stays
// responsive and Escape can stop it; the user's typing feeds the next stored
// character for whatever key is pressed in the document's editor. Each types
// into the document it was started on, whichever tab is active, and stops
// when that document closes.
#include "core/gui/Document.h"

#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <functional>

class EditorEngine;
class TAppForm;

class KeyPressSimulator : public QObject
{
    Q_OBJECT
public:
    static KeyPressSimulator &of(TAppForm &f);

    // ---- "Computer will press keys"
    void startComputer();
    bool computerRunning() const { return m_running; }
    // One keystroke (or correction) now; the delay in ms before the next one,
    // -1 when the typing has ended. The timer calls it; tests may too.
    int tick();
    // Escape: the stored text comes back at once, into the typed document.
    void stopComputer();
    // Random numbers in [0, bound); a clock-seeded uniform generator unless set.
    void setRandom(std::function<quint32(quint32)> below) { m_below = std::move(below); }

    // ---- "User will press keys"
    void startUser();
    void stopUser();   // the stored text comes back
    bool userOn() const { return m_userOn; }
    // A character key in the document's editor while the mode is on: types the
    // next stored character instead; the last one ends the mode. False when
    // the key should act normally.
    bool typeNext();
    // The documents typed into (null when none).
    Document *computerDocument() const { return m_running ? m_computerDoc.data() : nullptr; }
    Document *userDocument() const { return m_userOn ? m_userDoc.data() : nullptr; }

    // Both stop, each restoring its stored text; with a tag, only the typing
    // into that tab's document.
    void stopAll(int tag = 0);

private:
    explicit KeyPressSimulator(TAppForm &f);
    bool refuseEmpty();
    static void appendText(Document *doc, const QString &s);
    void finishComputer();
    void finishUser();
    void watchClosing(Document *doc);
    void documentClosing();

    TAppForm &m_form;
    QTimer m_timer;
    QRandomGenerator m_random;
    std::function<quint32(quint32)> m_below;
    // The computer's typing.
    DocumentHandle m_computerDoc;
    QStringList m_lines;          // the stored lines
    QStringList m_chars;          // characters of the current line (surrogate pairs kept whole)
    QStringList m_typoAlphabet;
    int m_line = -1;
    int m_k = 0;
    bool m_running = false;
    bool m_correctionPending = false;
    qsizetype m_typoLength = 0;
    // The user's typing.
    DocumentHandle m_userDoc;
    bool m_userOn = false;
    QString m_storedText;
    qint64 m_position = 1;        // next character of m_storedText, 1-based
};

void Computerwillpresskeys1Click(TAppForm &f);
void Talk(TAppForm &f);
void KeyPressSimulator1Click(TAppForm &f);
// A character key in an editor (null: the active one); true when the simulation took it.
bool MemoSynKeyPress(TAppForm &f, QChar key, EditorEngine *from = nullptr);
