// Extras > KeyPress Simulator: the computer's and the user's typing.
#include "aids/gui/KeyPressSimulator.h"

#include "core/TextTrim.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QDateTime>
#include <QKeyEvent>

namespace {
// Two checkable items: a click on the first always goes through Talk to start the computer's
// typing, and the second toggles the user's mode.
const CommandRegistrar keyPressRows({
    [] {
        CommandRow r = menuItem("Computerwillpresskeys1", "Extras/KeyPress Simulator", "&Computer will press keys",
                                Computerwillpresskeys1Click, 200, nullptr, "Keypress simulator");
        r.checkable = true;
        return r;
    }(),
    [] {
        CommandRow r = menuItem("KeyPressSimulator1", "Extras/KeyPress Simulator", "&User will press keys",
                                KeyPressSimulator1Click, 210);
        r.checkable = true;
        return r;
    }(),
});

// Does nothing when no action has that id.
void setChecked(TAppForm &f, const char *id, bool on)
{
    if (QAction *a = f.action(QString::fromLatin1(id)))
        a->setChecked(on);
}

// Characters as the user sees them: a surrogate pair stays one.
QStringList charactersOf(const QString &s)
{
    QStringList out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Example: "a" followed by an emoji pair gives two elements, the second two units long; a
        // lone surrogate is an element of its own.
        const qsizetype n = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
        out << s.mid(i, n);
        i += n - 1;
    }
    return out;
}

// Keys reach the simulation before the editor: a key it takes never types.
class KeyTaker : public QObject
{
public:
    // m_editor is set after the QObject base, so parent() is already the editor passed in; if that
    // is not an EditorEngine it is null, and MemoSynKeyPress then uses the current editor.
    explicit KeyTaker(TAppForm &f, QObject *parent) : QObject(parent), m_form(f) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // Only key presses with text are offered, and only their first UTF-16 unit; returning true
        // swallows the key.
        if (k->text().isEmpty())
            return false;
        return MemoSynKeyPress(m_form, k->text().at(0), m_editor);
    }

private:
    TAppForm &m_form;
    EditorEngine *m_editor = qobject_cast<EditorEngine *>(parent());
};

const LifecycleRegistrar keysOfNewEditor(LifecycleStage::EditorCreated, 50, [](TAppForm &f, int tag) {
    EditorEngine *e = f.editorOf(tag);
    if (!e)
        return true;
    e->view()->widget()->installEventFilter(new KeyTaker(f, e));
    QObject::connect(e, &EditorEngine::keyPressed, &f, [&f](int key) {
        KeyPressSimulator &s = KeyPressSimulator::of(f);
        // Escape ends the computer's typing, and stopComputer puts the full text back.
        if (key == Qt::Key_Escape && s.computerRunning())
            s.stopComputer();
    });
    return true;
});

// "Clear" and a save question see the document as it was, not half typed;
// typing into another tab goes on.
const LifecycleRegistrar stopOnClear(LifecycleStage::ClearTab, 10, [](TAppForm &f, int tag) {
    // Only the user's mode is stopped here; the computer's typing into that tab runs on.
    KeyPressSimulator &s = KeyPressSimulator::of(f);
    if (s.userDocument() && s.userDocument()->tag() == tag)
        s.stopUser();
    return true;
});
const LifecycleRegistrar stopBeforeQuestion(LifecycleStage::StopKeypressAutomation, 10, [](TAppForm &f, int tag) {
    KeyPressSimulator::of(f).stopAll(tag);
    return true;
});
}

KeyPressSimulator::KeyPressSimulator(TAppForm &f) : QObject(&f), m_form(f)
{
    setObjectName(QStringLiteral("KeyPressSimulator"));
    // Single shot: every tick restarts the timer with its own random delay.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    // tick draws all its randomness through m_below, a value below the bound.
    m_below = [this](quint32 bound) { return m_random.bounded(bound); };
}

KeyPressSimulator &KeyPressSimulator::of(TAppForm &f)
{
    if (auto *s = f.findChild<KeyPressSimulator *>(QStringLiteral("KeyPressSimulator"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new KeyPressSimulator(f);
}

bool KeyPressSimulator::refuseEmpty()
{
    // Returns true, after the warning, when the text is empty once trimControl has trimmed it.
    if (!trimControl(m_form.MemoLinesTextGet()).isEmpty())
        return false;
    m_form.ShowMessageDialog(QStringLiteral("Open a text file first.\rThen click KeyPress Simulator."),
                             DialogKind::Warning, {DialogButton::OK}, QStringLiteral("KeyPress Simulator"),
                             {Translate("OK")});
    return true;
}

// Typing at the end of the text: one insertion, not a rewrite of the whole text.
void KeyPressSimulator::appendText(Document *doc, const QString &s)
{
    EditorEngine *e = doc ? doc->editor() : nullptr;
    if (!e)
        return;
    // The selection start moves to the end and the selection is replaced; without a document or
    // editor nothing happens.
    e->setSelStart(e->textLength());
    e->setSelText(s);
}

// The typing into a closing document ends with it; its text goes with the tab.
void KeyPressSimulator::watchClosing(Document *doc)
{
    if (!doc)
        return;
    // UniqueConnection keeps a second start on the same document from calling documentClosing
    // twice.
    connect(doc, &Document::closing, this, &KeyPressSimulator::documentClosing, Qt::UniqueConnection);
}

void KeyPressSimulator::documentClosing()
{
    const QObject *doc = sender();
    // Finish, not stop: no text is written back into a document that is going away.
    if (m_running && m_computerDoc == doc)
        finishComputer();
    if (m_userOn && m_userDoc == doc)
        finishUser();
}

// ------------------------------------------------------------------ the computer's typing

void KeyPressSimulator::startComputer()
{
    // A click while running unchecked the item; it is checked again and the typing goes on.
    if (m_running) {
        setChecked(m_form, "Computerwillpresskeys1", true);
        return;
    }
    if (refuseEmpty()) {
        setChecked(m_form, "Computerwillpresskeys1", false);
        return;
    }
    setChecked(m_form, "Computerwillpresskeys1", true);
    m_computerDoc = m_form.currentDocument();
    watchClosing(m_computerDoc);
    // The text is kept as lines and the editor emptied; tick types it back from m_lines.
    m_lines = m_form.MemoLines();
    m_form.MemoClear();
    // The typos: every printable character of the text once, letters in capitals.
    m_typoAlphabet.clear();
    for (const QString &line : std::as_const(m_lines))
        for (QString c : charactersOf(line)) {
            // Spaces and control characters are left out, and only ASCII a to z are raised, so
            // "hello" gives H, E, L, O.
            if (c.at(0).unicode() <= 32)
                continue;
            if (c.size() == 1 && c.at(0) >= u'a' && c.at(0) <= u'z')
                c = QString(QChar(c.at(0).unicode() - 32));
            if (!m_typoAlphabet.contains(c))
                m_typoAlphabet << c;
        }
    m_form.ImlecNerede();
    m_running = true;
    m_line = -1;
    m_k = 0;
    m_chars.clear();
    m_correctionPending = false;
    m_timer.start(0);
}

// Returns the delay until the next tick, or -1 once the typing has ended.
int KeyPressSimulator::tick()
{
    if (!m_running)
        return -1;
    Document *doc = m_computerDoc.data();
    if (!doc || !doc->editor()) {
        finishComputer();
        return -1;
    }
    // The next line that still has characters to type.
    while (m_k >= m_chars.size()) {
        ++m_line;
        if (m_line >= m_lines.size()) {
            finishComputer();
            return -1;
        }
        if (m_line > 0)
            appendText(doc, QStringLiteral("\r\n"));
        if (m_line == m_lines.size() - 1 && m_lines[m_line].isEmpty()) {
            finishComputer();
            return -1;
        }
        m_form.status().setText(StatusPanel::Hint, u' ' + Translate("Press ESC to stop"));
        m_chars = charactersOf(m_lines[m_line]);
        m_k = 0;
    }
    int delay = int(m_below(100));
    if (m_correctionPending) {
        EditorEngine *e = doc->editor();
        const qint64 end = e->textLength();
        // Selects the typo just typed, the last m_typoLength units, and clears it.
        e->setSelStart(end - m_typoLength);
        e->setSelLength(m_typoLength);
        e->clearSelection();
        m_correctionPending = false;
    } else if (m_below(99) == 0 && !m_typoAlphabet.isEmpty()) {
        const QString typo = m_typoAlphabet.at(int(m_below(quint32(m_typoAlphabet.size()))));
        appendText(doc, typo);
        m_typoLength = typo.size();
        m_correctionPending = true;
        // With the ++ below, m_k ends one short, and the correction tick adds it back: at 3, the
        // typo tick leaves 2, the correction leaves 3, and character 3 is typed next.
        m_k -= 2;
        delay += int(m_below(400));   // the pause before the typo is noticed
    } else {
        appendText(doc, m_chars.at(m_k));
    }
    ++m_k;   // after a typo: back on the character it replaced, once corrected
    m_timer.start(delay);
    return delay;
}

void KeyPressSimulator::stopComputer()
{
    if (!m_running)
        return;
    // The whole text appears at once: the stored lines are written back joined with CR LF.
    if (m_computerDoc && m_computerDoc->editor())
        m_computerDoc->editor()->textSet(m_lines.join(QStringLiteral("\r\n")));
    finishComputer();
}

void KeyPressSimulator::finishComputer()
{
    // Leaves what was typed in place and clears the status hint.
    m_running = false;
    m_computerDoc.clear();
    m_timer.stop();
    setChecked(m_form, "Computerwillpresskeys1", false);
    m_form.status().setText(StatusPanel::Hint, QString());
}

// ------------------------------------------------------------------ the user's typing

void KeyPressSimulator::startUser()
{
    if (refuseEmpty()) {
        setChecked(m_form, "KeyPressSimulator1", false);
        return;
    }
    setChecked(m_form, "KeyPressSimulator1", true);
    m_userOn = true;
    m_userDoc = m_form.currentDocument();
    watchClosing(m_userDoc);
    // 1-based position in m_storedText of the next character to type.
    m_position = 1;
    m_storedText = m_form.MemoLinesTextGet();
    m_form.MemoClear();
    m_form.ImlecNerede();
}

void KeyPressSimulator::stopUser()
{
    setChecked(m_form, "KeyPressSimulator1", false);
    // The item is unchecked first, even when the mode is already off.
    if (!m_userOn)
        return;
    // The full stored text comes back, however much was typed.
    if (m_userDoc && m_userDoc->editor())
        m_userDoc->editor()->textSet(m_storedText);
    finishUser();
}

void KeyPressSimulator::finishUser()
{
    setChecked(m_form, "KeyPressSimulator1", false);
    m_userOn = false;
    m_userDoc.clear();
    m_storedText.clear();
}

bool KeyPressSimulator::typeNext()
{
    // Whatever key was pressed, the next stored character is typed. Example with "a\r\nb":
    // position 1 types "a", 2 types CR LF and jumps to 4, 4 types "b", and 5 passes the size and
    // ends the mode.
    if (!m_userOn || !m_userDoc || m_position > m_storedText.size())
        return false;
    const qsizetype at = qsizetype(m_position - 1);
    // A CR LF pair or a surrogate pair goes in as one character.
    qsizetype n = 1;
    const QChar c = m_storedText.at(at);
    if (at + 1 < m_storedText.size()
        && ((c == u'\r' && m_storedText.at(at + 1) == u'\n')
            || (c.isHighSurrogate() && m_storedText.at(at + 1).isLowSurrogate())))
        n = 2;
    appendText(m_userDoc, m_storedText.mid(at, n));
    m_position += n;
    // All typed: the keys are the user's own again, and Escape leaves the text alone.
    if (m_position > m_storedText.size())
        finishUser();
    return true;
}

void KeyPressSimulator::stopAll(int tag)
{
    // A tag of 0 or below means every document.
    if (m_running && (tag <= 0 || (m_computerDoc && m_computerDoc->tag() == tag)))
        stopComputer();
    if (m_userOn && (tag <= 0 || (m_userDoc && m_userDoc->tag() == tag)))
        stopUser();
}

// ------------------------------------------------------------------ commands

void Computerwillpresskeys1Click(TAppForm &f) { Talk(f); }

void Talk(TAppForm &f) { KeyPressSimulator::of(f).startComputer(); }

void KeyPressSimulator1Click(TAppForm &f)
{
    // The item has already flipped: checked now means it was off.
    KeyPressSimulator &s = KeyPressSimulator::of(f);
    // Goes by the mode, not by the check mark.
    if (s.userOn())
        s.stopUser();
    else
        s.startUser();
}

bool MemoSynKeyPress(TAppForm &f, QChar key, EditorEngine *from)
{
    KeyPressSimulator &s = KeyPressSimulator::of(f);
    // False lets the key type as usual: when the mode is off, and for keys in any editor other
    // than the user's document.
    if (!s.userOn())
        return false;
    // Escape in any editor stops the mode and restores its own document.
    if (key.unicode() == 27) {
        s.stopUser();
        return true;
    }
    Document *doc = s.userDocument();
    if (!from)
        from = f.currentEditor();
    // Once everything is typed the mode is already off, so later keys type normally.
    return doc && doc->editor() == from && s.typeNext();
}
