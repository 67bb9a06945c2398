/*
 * Shared behaviour of the text engines. An engine hands its facet objects to setFacets and calls
 * watch on its widgets; from then on eventFilter turns key, mouse and context-menu events into the
 * signals, after first diverting the Ctrl+Shift recorder and bookmark keys. The macro facet plays
 * events back through the editor's selection and caret calls, and the m_playingMacro flag keeps
 * that playback out of the recording. find searches only the slice textRange returns, and
 * startsWithDigestLine tests the start of a text or of its UTF-8 bytes.
 */
#include "core/gui/EditorEngine.h"

#include "core/gui/EngineMacros.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QWidget>

void EditorEngine::setFacets(EngineView *view, EngineMarks *marks, EngineMacros *macros, EngineProse *prose,
                             EngineStorage *storage)
{
    // The macro pointer stays null until this runs; recorderKeyEvent checks it and lets
    // Ctrl+Shift+digit through unhandled while it is null.
    m_view = view;
    m_marks = marks;
    m_macros = macros;
    m_prose = prose;
    m_storage = storage;
}

EditorEngine::TextSnapshot EditorEngine::snapshotForSave() const
{
    // A copy-on-write string: taking it costs one reference.
    return [text = textForSave()] { return text; };
}

void EditorEngine::watch(QWidget *editor, QWidget *viewport)
{
    editor->installEventFilter(this);
    viewport->installEventFilter(this);
    // Without mouse tracking the viewport sends MouseMove only while a button is held, so
    // mouseMoved would not fire on hover.
    viewport->setMouseTracking(true);
}

bool EditorEngine::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // Returning true consumes the key, so the editor does not also act on it.
        if (recorderKeyEvent(k))
            return true;
        Q_EMIT keyPressed(k->key());
        // Only the first unit of the key's text is announced, and only when printable, so control
        // keys raise keyPressed alone.
        if (!k->text().isEmpty() && k->text().at(0).isPrint())
            Q_EMIT charTyped(k->text().at(0));
        break;
    }
    case QEvent::KeyRelease: Q_EMIT keyReleased(); break;
    case QEvent::MouseButtonPress: Q_EMIT clicked(); break;
    case QEvent::MouseButtonRelease: Q_EMIT mouseReleased(); break;
    case QEvent::MouseMove: Q_EMIT mouseMoved(); break;
    case QEvent::ContextMenu:
        // The event is consumed only while a slot is connected; otherwise the component's own menu
        // opens.
        if (isSignalConnected(QMetaMethod::fromSignal(&EditorEngine::contextMenuRequested))) {
            Q_EMIT contextMenuRequested(static_cast<QContextMenuEvent *>(e)->globalPos());
            return true;
        }
        break;
    default: break;
    }
    // Every unconsumed event returns what QObject gives, so it still reaches the widget.
    return QObject::eventFilter(o, e);
}

// ------------------------------------------------------------------ macros

void EngineMacros::setMacroRecording(bool on)
{
    // Repeating the current state returns before recordCommands, so the engine's recorder is never
    // switched twice the same way.
    if (on == m_macroRecording)
        return;
    m_macroRecording = on;
    recordCommands(on);
}

void EngineMacros::recordMacroEvent(const MacroEvent &event)
{
    // Playback runs commands through the editor, which would otherwise record them a second time.
    if (m_macroRecording && !m_playingMacro)
        Q_EMIT m_editor.macroRecorded(event);
}

void EngineMacros::setBookmark(int number, int column, int line)
{
    // Out-of-range numbers are ignored, keeping the index inside m_bookmarks.
    if (number < 0 || number > 9)
        return;
    m_bookmarks[number] = QPoint(column, line);
    showBookmark(number, line);
}

QPoint EngineMacros::bookmark(int number) const
{
    return number >= 0 && number <= 9 ? m_bookmarks[number] : QPoint();
}

bool EngineMacros::playMacroEvent(const MacroEvent &event)
{
    const quint16 c = event.command;
    if (!isKnownMacroCommand(c))
        return false;
    // The flag returns to its old value on every exit, including a stop after a failed command.
    const QScopedValueRollback playing(m_playingMacro, true);
    bool ok = true;
    // A repeat of 0 or less runs nothing and returns true; the first failing command stops the
    // remaining repeats.
    for (int i = 0; i < event.repeat && ok; ++i) {
        switch (event.kind()) {
        case MacroEventKind::Character: m_editor.setSelText(QString(event.character)); break;
        case MacroEventKind::String: m_editor.setSelText(event.text); break;
        case MacroEventKind::Position:
            if (c == MacroCommand::GotoXY) {
                m_editor.setCaretXY(event.column, event.line);
            } else if (c == MacroCommand::SelGotoXY) {
                // From where the selection is anchored to the position.
                const qint64 anchor = m_editor.selStart();
                m_editor.setCaretXY(event.column, event.line);
                const qint64 to = m_editor.selStart();
                // With the old start at 10 and the caret moved to 4, this selects from 4 with
                // length 6; moving to 15 instead selects from 10 with length 5.
                m_editor.selectRange(qMin(anchor, to), qAbs(to - anchor));
            } else {
                // Any other position command is taken as a SetBookmark number; setBookmark drops
                // results outside 0 to 9.
                setBookmark(c - MacroCommand::SetBookmark0, event.column, event.line);
            }
            break;
        case MacroEventKind::Basic:
            if (c >= MacroCommand::GotoBookmark0 && c <= MacroCommand::GotoBookmark9) {
                const QPoint at = m_bookmarks[c - MacroCommand::GotoBookmark0];
                if (at.y() > 0)
                    m_editor.setCaretXY(at.x(), at.y());
            } else {
                ok = runMacroCommand(c);
            }
            break;
        }
    }
    return ok;
}

// Ctrl+Shift+R and Ctrl+Shift+P for the recorder, Ctrl+Shift+digit for a bookmark.
bool EditorEngine::recorderKeyEvent(QKeyEvent *k)
{
    // Only Control, Shift and Alt are compared, so other modifier flags do not stop the match,
    // while Alt held with them does.
    const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (k->key() == Qt::Key_R || k->key() == Qt::Key_P) {
        // With nothing connected the key goes on to the editor as a normal keystroke.
        if (!isSignalConnected(QMetaMethod::fromSignal(&EditorEngine::recorderKey)))
            return false;
        Q_EMIT recorderKey(k->key() == Qt::Key_P);
        return true;
    }
    // Shift turns the digits into these on most layouts.
    static const QString shifted = QStringLiteral(")!@#$%^&*(");
    int number = -1;
    if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9)
        number = k->key() - Qt::Key_0;
    else if (k->key() < 0x80 && k->key() > 0)
        number = int(shifted.indexOf(QChar(k->key())));
    if (number < 0 || !m_macros)
        return false;
    m_macros->setBookmark(number, caretX(), caretY());
    // The bookmark is also recorded, so playing the macro sets it again at the same place.
    m_macros->recordMacroEvent(MacroEvent::position(quint16(MacroCommand::SetBookmark0 + number), caretX(), caretY()));
    return true;
}

namespace {
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.isMark(); }

bool wholeWordAt(const QString &text, qsizetype at, qsizetype length)
{
    // Only characters inside the searched slice are looked at: a match touching its first or last
    // unit counts as bounded on that side.
    return (at == 0 || !isWordChar(text.at(at - 1)))
           && (at + length >= text.size() || !isWordChar(text.at(at + length)));
}
}

TextRange EditorEngine::find(const QString &what, qint64 start, qint64 end, const FindOptions &options) const
{
    if (what.isEmpty() || end <= start)
        return {};
    const QString text = textRange(start, end);
    TextRange hit;
    if (options.regularExpression) {
        QRegularExpression::PatternOptions po = QRegularExpression::UseUnicodePropertiesOption;
        if (!options.matchCase)
            po |= QRegularExpression::CaseInsensitiveOption;
        // The group keeps an alternation such as "a|b" inside both boundaries.
        const QString pattern = options.wholeWord ? QStringLiteral("\\b(?:%1)\\b").arg(what) : what;
        const QRegularExpression re(pattern, po);
        if (!re.isValid())
            return {};
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Capture offsets are relative to the slice, so a match at 5 in a search from 100
            // gives start 105.
            hit = {start + m.capturedStart(), m.capturedLength()};
            // Forwards stops at the first match; backwards walks every match and keeps the last.
            if (!options.backwards)
                break;
        }
        return hit;
    }
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype at = options.backwards ? text.lastIndexOf(what, -1, cs) : text.indexOf(what, 0, cs);
    while (at >= 0 && options.wholeWord && !wholeWordAt(text, at, what.size())) {
        if (options.backwards)
            at = at == 0 ? -1 : text.lastIndexOf(what, at - 1, cs);
        else
            at = text.indexOf(what, at + 1, cs);
    }
    if (at >= 0)
        hit = {start + at, what.size()};
    return hit;
}

void EditorEngine::selectRange(qint64 start, qint64 length)
{
    setSelStart(start);
    setSelLength(length);
    // Scrolling comes last so it follows the final selection.
    ensureCaretVisible();
}

bool startsWithDigestLine(QByteArrayView utf8)
{
    // The digest line is ASCII, so its bytes are its characters.
    return utf8.size() >= 34 && startsWithDigestLine(QString::fromLatin1(utf8.first(34)));
}

bool startsWithDigestLine(const QString &text)
{
    if (text.size() < 34 || text.at(32) != u'\r' || text.at(33) != u'\n')
        return false;
    for (qsizetype i = 0; i < 32; ++i) {
        const QChar c = text.at(i);
        // Lower-case hexadecimal digits fail the test.
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}
