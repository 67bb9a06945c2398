#include "core/gui/ProgrammersEngine.h"
#include <cstring>

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercsharp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerdiff.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexerlua.h>
#include <Qsci/qscilexermakefile.h>
#include <Qsci/qscilexermarkdown.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerruby.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexertex.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QBuffer>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <functional>
#include <limits>
#include <map>
#include <sys/mman.h>

namespace {
// Every unit kept: a lone surrogate is stored as its three-byte form, which
// Scintilla keeps as invalid bytes, and line breaks go in as they are.
QByteArray exactBytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 3 / 2 + 16);
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        out += QStringView(text).sliced(from, i - from).toUtf8();
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
        from = i + 1;
    }
    out += QStringView(text).sliced(from).toUtf8();
    return out;
}

// The stored bytes as text; the three-byte form of a lone surrogate gives the
// surrogate back.
QString storedText(const char *p, qsizetype len)
{
    const auto isLoneForm = [p, len](qsizetype i) {
        return i + 2 < len && quint8(p[i]) == 0xED && (quint8(p[i + 1]) & 0xE0) == 0xA0
               && (quint8(p[i + 2]) & 0xC0) == 0x80;
    };
    qsizetype at = -1;
    for (const char *q = p; (q = static_cast<const char *>(memchr(q, 0xED, size_t(len - (q - p))))); ++q) {
        if (isLoneForm(q - p)) {
            at = q - p;
            break;
        }
    }
    if (at < 0)
        return QString::fromUtf8(p, len);
    QString out;
    out.reserve(len);
    qsizetype from = 0;
    for (qsizetype i = at; i < len; ++i) {
        if (!isLoneForm(i))
            continue;
        out += QString::fromUtf8(p + from, i - from);
        out += QChar(char16_t(0xD000 | ((quint8(p[i + 1]) & 0x3F) << 6) | (quint8(p[i + 2]) & 0x3F)));
        i += 2;
        from = i + 1;
    }
    out += QString::fromUtf8(p + from, len - from);
    return out;
}

bool holdsLoneBreak(const QString &t)
{
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c == u'\n')
            return true;
        if (c == u'\r') {
            if (i + 1 >= n || t.at(i + 1) != u'\n')
                return true;
            ++i;
        }
    }
    return false;
}

// The editor's lines when CR LF, lone CR and lone LF are all breaks.
QStringList splitAtEveryBreak(const QString &t)
{
    QStringList out;
    qsizetype from = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        out.append(t.mid(from, i - from));
        if (c == u'\r' && i + 1 < n && t.at(i + 1) == u'\n')
            ++i;
        from = i + 1;
    }
    out.append(t.mid(from));
    return out;
}
} // namespace

QString toCrLfBreaks(const QString &text)
{
    // Fast path: already CR LF only.
    const qsizetype n = text.size();
    const QChar *p = text.constData();
    bool clean = true;
    for (qsizetype i = 0; i < n && clean; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r') {
            if (i + 1 < n && p[i + 1].unicode() == u'\n') ++i;
            else clean = false;
        } else if (c == u'\n' || c == 0x2028) {
            clean = false;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(n + n / 16);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r') {
            out += QLatin1String("\r\n");
            if (i + 1 < n && p[i + 1].unicode() == u'\n') ++i;
        } else if (c == u'\n' || c == 0x2028) {
            out += QLatin1String("\r\n");
        } else {
            out += p[i];
        }
    }
    return out;
}

namespace {
constexpr int kBookmarkMarker = 10;
}

namespace {
// The component's own accessibility support converts the caret's byte position
// into a character count from the start of the text on every repaint: a walk
// over the whole document per keystroke. While no assistive technology is
// listening the editor gets the plain widget interface instead.
QAccessibleInterface *plainEditorAccessible(const QString &className, QObject *object)
{
    if (QAccessible::isActive() || !object || !object->inherits("QsciScintillaBase"))
        return nullptr;
    Q_UNUSED(className);
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

// A subclass only to hear about keys and drops once the component has handled
// them, so that the change they made is announced before the next event.
class SciWidget : public QsciScintilla
{
public:
    SciWidget(QWidget *parent, std::function<void()> afterInput, std::function<void(bool)> copy)
        : QsciScintilla(parent), m_afterInput(std::move(afterInput)), m_copy(std::move(copy))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // The component's own copy would put CR LF on the clipboard.
        if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
            m_copy(e->matches(QKeySequence::Cut));
            e->accept();
            return;
        }
        // A Ctrl chord the component does not bind must not type its character
        // (Ctrl+= or Ctrl+; would otherwise land in the text).
        if ((e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier) && !e->text().isEmpty()
            && e->text().at(0).isPrint()) {
            QKeyEvent bare(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                           e->nativeModifiers(), QString(), e->isAutoRepeat(), e->count());
            QsciScintilla::keyPressEvent(&bare);
            e->setAccepted(bare.isAccepted());
            m_afterInput();
            return;
        }
        QsciScintilla::keyPressEvent(e);
        m_afterInput();
    }
    void inputMethodEvent(QInputMethodEvent *e) override
    {
        QsciScintilla::inputMethodEvent(e);
        m_afterInput();
    }
    void dropEvent(QDropEvent *e) override
    {
        QsciScintilla::dropEvent(e);
        m_afterInput();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QsciScintilla::mouseReleaseEvent(e);
        m_afterInput();
    }

private:
    std::function<void()> m_afterInput;
    std::function<void(bool)> m_copy;
};
}

ProgrammersEngine::ProgrammersEngine(QWidget *parent)
    : EditorEngine(parent), EngineMacros(static_cast<EditorEngine &>(*this)),
      m_sci(new SciWidget(parent, [this] { flushChange(); }, [this](bool cutToo) { cutToo ? cut() : copy(); }))
{
    setFacets(this, this, this, this, this);
    static const bool plainAccessible = (QAccessible::installFactory(plainEditorAccessible), true);
    Q_UNUSED(plainAccessible);
    m_sci->setUtf8(true);
    m_sci->setEolMode(QsciScintilla::EolWindows);
    m_sci->setFrameShape(QFrame::NoFrame);
    send(QsciScintillaBase::SCI_SETPASTECONVERTENDINGS, 1);
    send(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    m_sci->setTabWidth(4);
    m_sci->setIndentationsUseTabs(true);
    m_sci->setAutoIndent(true);
    m_sci->setBackspaceUnindents(true);
    m_sci->setTabIndents(true);
    m_sci->setMarginLineNumbers(0, true);
    // The view may scroll past the end, so that any line can be the top one.
    send(QsciScintillaBase::SCI_SETENDATLASTLINE, 0);
    m_font = m_sci->font();
    fitGutter();
    m_sci->setWrapVisualFlags(QsciScintilla::WrapFlagByText);
    watch(m_sci, m_sci->viewport());
    // Changes are heard before they happen and announced once they are done.
    // The component's after-change notices are not asked for: it would count
    // the characters from the start of the text for each one.
    send(QsciScintillaBase::SCI_SETMODEVENTMASK,
         QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE
             | QsciScintillaBase::SC_MOD_CHANGEFOLD);
    connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
                    noteEditedBytes(position, position);
                else if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE)
                    noteEditedBytes(position, position + length);
                if (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))
                    noteChange();
            });
    connect(m_sci, &QsciScintilla::cursorPositionChanged, this, &EditorEngine::caretMoved);
    // Folds and line shading follow the shown lines. How much is styled while
    // the window is idle follows the highlighter (followLexerInIdle).
    followLexerInIdle();
    connect(m_sci, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int, int, int, int, int, int) {
                if (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE)) {
                    forgetFoldsFrom(send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
                    m_addressesStale = true;
                    m_addressLine = -1;
                }
            });
    connect(m_sci, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { onStyledView(); });
    connect(m_sci, &QsciScintillaBase::SCN_PAINTED, this, &ProgrammersEngine::onStyledView);
    connect(m_sci, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        m_gutterDigits = 0;
        fitGutter();
    });
    connect(m_sci, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        flushChange();
        // Back at a restyled copy's start is still unlike the file.
        if (!modified && m_restyledUnsaved)
            return;
        Q_EMIT modificationChanged(modified);
    });
    connect(m_sci, &QsciScintillaBase::SCN_MACRORECORD, this, &ProgrammersEngine::onMacroRecord);
    // Bookmarks: a marker in the symbol margin.
    send(QsciScintillaBase::SCI_MARKERDEFINE, kBookmarkMarker, QsciScintillaBase::SC_MARK_BOOKMARK);
    colorLinks();
}

// ------------------------------------------------------------------ macros

void ProgrammersEngine::recordCommands(bool on)
{
    send(on ? QsciScintillaBase::SCI_STARTRECORD : QsciScintillaBase::SCI_STOPRECORD);
}

// The component announces each recordable command before carrying it out.
void ProgrammersEngine::onMacroRecord(unsigned int message, unsigned long wParam, void *lParam)
{
    if (m_quietRecord || m_playingMacro)
        return;
    const bool afterCr = std::exchange(m_recordedCr, false);
    if (message == QsciScintillaBase::SCI_REPLACESEL) {
        const QString text = QString::fromUtf8(static_cast<const char *>(lParam));
        if (text == QLatin1String("\r") || text == QLatin1String("\n")) {
            // One line break, whatever its characters.
            m_recordedCr = text == QLatin1String("\r");
            if (!(afterCr && text == QLatin1String("\n")))
                recordMacroEvent(MacroEvent::basic(509));
            return;
        }
        recordMacroEvent(text.size() == 1 ? MacroEvent::typed(text.at(0)) : MacroEvent::inserted(text));
    } else if (message == QsciScintillaBase::SCI_GOTOPOS) {
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, wParam);
        const long column = send(QsciScintillaBase::SCI_COUNTCODEUNITS,
                                 send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), long(wParam));
        recordMacroEvent(MacroEvent::position(MacroCommand::GotoXY, qint32(column + 1), qint32(line + 1)));
    } else if (const MacroCommandRow *row = macroCommandByScintilla(int(message))) {
        recordMacroEvent(MacroEvent::basic(row->number));
    }
}

bool ProgrammersEngine::runMacroCommand(quint16 command)
{
    const MacroCommandRow *row = macroCommandByNumber(command);
    if (!row)
        return false;
    switch (row->scintilla) {
    case 0:
        // The engine's own clipboard commands: LF out, CR LF in.
        if (command == MacroCommand::Copy)
            copy();
        else if (command == MacroCommand::Cut)
            cut();
        else if (command == MacroCommand::Paste)
            paste();
        else
            return false;
        break;
    default:
        send(unsigned(row->scintilla));
        flushChange();
        break;
    }
    return true;
}

void ProgrammersEngine::showBookmark(int number, int line)
{
    if (m_bookmarkHandles[number] >= 0)
        send(QsciScintillaBase::SCI_MARKERDELETEHANDLE, m_bookmarkHandles[number]);
    m_bookmarkHandles[number] = line > 0 ? int(send(QsciScintillaBase::SCI_MARKERADD, line - 1, kBookmarkMarker)) : -1;
}

ProgrammersEngine::~ProgrammersEngine()
{
    delete m_sci;
}

// Highlighters of our own (ProgrammersEngineSyntax.cpp); nullptr for unknown names.
QsciLexer *makeOwnLexer(const QString &name);

QWidget *ProgrammersEngine::widget() const { return m_sci; }

void ProgrammersEngine::noteChange()
{
    noteTextRevision();
    m_pendingChange = true;
    m_knownLength = -1;
    // Changes made by the component on its own (its context menu, for one)
    // are announced from the event loop.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_flushQueued = false;
            flushChange();
        }, Qt::QueuedConnection);
    }
}

void ProgrammersEngine::flushChange()
{
    if (!m_pendingChange)
        return;
    m_pendingChange = false;
    fitGutter();
    if (m_updateDepth > 0)
        m_changedInUpdate = true;
    else
        Q_EMIT textChanged();
}

long ProgrammersEngine::send(unsigned int msg, unsigned long w, long l) const
{
    const QScopedValueRollback quiet(m_quietRecord, true);
    return m_sci->SendScintilla(msg, w, l);
}

bool ProgrammersEngine::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && o == m_sci->viewport()) {
        auto *m = static_cast<QMouseEvent *>(e);
        if ((m->modifiers() & Qt::ControlModifier) && m->button() == Qt::LeftButton
            && clickLink(m->position().toPoint()))
            return true;
    }
    if (e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        if (w->modifiers() & Qt::ControlModifier) {
            Q_EMIT ctrlWheel(w->angleDelta().y());
            return true;    // consumed: no scrolling or built-in zoom
        }
    }
    return EditorEngine::eventFilter(o, e);
}

QString ProgrammersEngine::textGet() const
{
    const long len = send(QsciScintillaBase::SCI_GETLENGTH);
    if (len <= 0)
        return QString();
    const char *ptr = reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return storedText(ptr, len);
}

qint64 ProgrammersEngine::textLength() const
{
    if (m_knownLength >= 0)
        return m_knownLength;
    return toExternal(send(QsciScintillaBase::SCI_GETLENGTH));
}

QStringList ProgrammersEngine::lines() const
{
    if (send(QsciScintillaBase::SCI_GETLENGTH) == 0)
        return {};
    const QString t = textGet();
    return holdsLoneBreak(t) ? splitAtEveryBreak(t) : t.split(QLatin1String("\r\n"));
}

int ProgrammersEngine::linesCount() const
{
    if (send(QsciScintillaBase::SCI_GETLENGTH) == 0)
        return 0;
    return int(send(QsciScintillaBase::SCI_GETLINECOUNT));
}

QString ProgrammersEngine::line(int index) const
{
    QString l = m_sci->text(index);
    while (l.endsWith(u'\n') || l.endsWith(u'\r'))
        l.chop(1);
    return l;
}

void ProgrammersEngine::setUtf8Text(const QByteArray &utf8)
{
    // SCI_SETTEXT stops at a NUL character; clearing and appending with an
    // explicit length keeps every byte, as one undo step.
    send(QsciScintillaBase::SCI_BEGINUNDOACTION);
    send(QsciScintillaBase::SCI_CLEARALL);
    send(QsciScintillaBase::SCI_APPENDTEXT, utf8.size(), reinterpret_cast<long>(utf8.constData()));
    send(QsciScintillaBase::SCI_ENDUNDOACTION);
    reserveRoom(utf8.size());
    flushChange();
}

void ProgrammersEngine::reserveRoom(qsizetype bytes)
{
    // Room to type into: without it the first keystrokes after a large text
    // is set make the component copy the whole buffer to grow it.
    send(QsciScintillaBase::SCI_ALLOCATE, bytes + bytes / 16 + 65536);
}

void ProgrammersEngine::loadText(const QString &text)
{
    // Handed over with its length: a NUL character must not end the text.
    const QByteArray utf8 = startsWithDigestLine(text) ? exactBytes(text) : toCrLfBreaks(text).toUtf8();
    startLoad(utf8.size());
    send(QsciScintillaBase::SCI_APPENDTEXT, utf8.size(), reinterpret_cast<long>(utf8.constData()));
    finishLoad();
}

void ProgrammersEngine::startLoad(qsizetype bytes)
{
    // A large text that gets no highlighter goes into a document without
    // style bytes: a byte per character that nothing would read. A highlighter
    // set later moves the text into a styled document (a copy).
    const bool highlighterFollows = std::exchange(highlighterFollowsLoad, false);
    if (bytes >= kUnstyledLoadBytes && !highlighterFollows && !m_sci->lexer() && hasStyleBytes())
        replaceDocument(false, false);
    // A load is never undone: without collecting, the component keeps no
    // second copy of the whole text in its undo history. (Switching collection
    // drops an open undo action: only outside one, and before the update's.)
    m_loadStopsUndo = m_updateDepth == 0;
    if (m_loadStopsUndo)
        send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    beginUpdate();
    // The UTF-16 line index is built over the whole text when an offset first
    // needs it: kept up to date line by line while the text arrives it costs
    // half again, and showing the text needs none.
    if (send(QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16)
        send(QsciScintillaBase::SCI_RELEASELINECHARACTERINDEX, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    send(QsciScintillaBase::SCI_CLEARALL);
    // The whole text fits before it arrives: no copying to grow the buffer.
    reserveRoom(bytes);
}

void ProgrammersEngine::finishLoad()
{
    endUpdate();
    if (m_loadStopsUndo)
        send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
    send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    setSavePoint();
    send(QsciScintillaBase::SCI_GOTOPOS, 0);
}

bool ProgrammersEngine::hasStyleBytes() const
{
    return !(send(QsciScintillaBase::SCI_GETDOCUMENTOPTIONS) & QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
}

void ProgrammersEngine::replaceDocument(bool styled, bool keepText)
{
    // What the component keeps per document rather than per view.
    const long eolMode = send(QsciScintillaBase::SCI_GETEOLMODE);
    const long tabWidth = send(QsciScintillaBase::SCI_GETTABWIDTH);
    const long indent = send(QsciScintillaBase::SCI_GETINDENT);
    const long useTabs = send(QsciScintillaBase::SCI_GETUSETABS);
    const long tabIndents = send(QsciScintillaBase::SCI_GETTABINDENTS);
    const long backspaceUnindents = send(QsciScintillaBase::SCI_GETBACKSPACEUNINDENTS);
    const long lexer = send(QsciScintillaBase::SCI_GETLEXER);
    const long bytes = keepText ? send(QsciScintillaBase::SCI_GETLENGTH) : 0;
    // The old document lives on until its text is copied; nothing edits it meanwhile.
    const long old = send(QsciScintillaBase::SCI_GETDOCPOINTER);
    send(QsciScintillaBase::SCI_ADDREFDOCUMENT, 0, old);
    const char *text = bytes > 0 ? reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETCHARACTERPOINTER)) : nullptr;
    struct Run { int indicator; long from, length; long value; };
    std::vector<Run> runs;
    for (int ind = QsciScintillaBase::INDIC_CONTAINER; ind <= QsciScintillaBase::INDIC_MAX && bytes > 0; ++ind)
        for (long pos = 0; pos < bytes;) {
            const long end = send(QsciScintillaBase::SCI_INDICATOREND, ind, pos);
            if (end <= pos)
                break;
            if (const long value = send(QsciScintillaBase::SCI_INDICATORVALUEAT, ind, pos))
                runs.push_back({ind, pos, end - pos, value});
            pos = end;
        }
    const bool wasModified = keepText && isModified();
    const long caret = send(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long anchor = send(QsciScintillaBase::SCI_GETANCHOR);
    const long top = send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);

    // Nothing changes for the listeners: the same text, or a load to follow.
    const QSignalBlocker quiet(m_sci);
    const long doc = send(QsciScintillaBase::SCI_CREATEDOCUMENT, 0,
        styled ? QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT : QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE);
    send(QsciScintillaBase::SCI_SETDOCPOINTER, 0, doc);
    send(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0, doc);   // the view holds it now
    send(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    send(QsciScintillaBase::SCI_SETEOLMODE, eolMode);
    send(QsciScintillaBase::SCI_SETTABWIDTH, tabWidth);
    send(QsciScintillaBase::SCI_SETINDENT, indent);
    send(QsciScintillaBase::SCI_SETUSETABS, useTabs);
    send(QsciScintillaBase::SCI_SETTABINDENTS, tabIndents);
    send(QsciScintillaBase::SCI_SETBACKSPACEUNINDENTS, backspaceUnindents);
    send(QsciScintillaBase::SCI_SETLEXER, lexer);
    if (bytes > 0) {
        // The same text as the new document's start: no undo step takes it away.
        send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
        reserveRoom(bytes);
        send(QsciScintillaBase::SCI_APPENDTEXT, bytes, reinterpret_cast<long>(text));
        send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
        for (const Run &r : runs) {
            send(QsciScintillaBase::SCI_SETINDICATORCURRENT, r.indicator);
            send(QsciScintillaBase::SCI_SETINDICATORVALUE, r.value);
            send(QsciScintillaBase::SCI_INDICATORFILLRANGE, r.from, r.length);
        }
        send(QsciScintillaBase::SCI_SETINDICATORVALUE, 1);
        send(QsciScintillaBase::SCI_SETSEL, anchor, caret);
        send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, top);
    }
    send(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0, old);
    // An update's undo action was open on the old document.
    if (m_updateDepth > 0)
        send(QsciScintillaBase::SCI_BEGINUNDOACTION);
    // The undo history stays behind: a changed text must still count as
    // changed, even when undone back to here.
    m_restyledUnsaved = wasModified;
    send(QsciScintillaBase::SCI_SETSAVEPOINT);
    for (int &handle : m_bookmarkHandles)
        handle = -1;
    for (int number = 0; number < 10 && bytes > 0; ++number)
        if (m_bookmarks[number].y() > 0)
            showBookmark(number, m_bookmarks[number].y());
    m_shadedFrom = m_shadedTo = -1;
    forgetFoldsFrom(0);
    m_addressesStale = true;
    m_addressLine = -1;
}

void ProgrammersEngine::beginUtf8Load(const Utf8FileScan &scan)
{
    // As loadText: a cipher's text keeps its breaks, any other has CR LF only.
    const LineBreakCounts &c = scan.counts;
    const bool allCrLf = c.cr == c.crLf && c.lf == c.crLf && c.lineSeparators == 0;
    m_loadConvertsBreaks = !allCrLf && !startsWithDigestLine(QByteArrayView(scan.head));
    startLoad(m_loadConvertsBreaks ? crLfLength(scan.bytes, c) : scan.bytes);
    // The length the status bar shows, counted by the scan: asking the
    // component would build its UTF-16 line index for the whole text at once.
    m_loadUnits = m_loadConvertsBreaks ? crLfUtf16Units(c) : c.utf16Units;
}

void ProgrammersEngine::appendUtf8Load(QByteArrayView part)
{
    if (!m_loadConvertsBreaks) {
        send(QsciScintillaBase::SCI_APPENDTEXT, part.size(), reinterpret_cast<long>(part.data()));
        return;
    }
    // Converted in slices, so that the copy stays small beside the text.
    constexpr qsizetype kSlice = 256 * 1024;
    const char *p = part.data();
    const qsizetype n = part.size();
    for (qsizetype from = 0; from < n;) {
        qsizetype to = qMin(n, from + kSlice);
        // Never inside a character (U+2028 included) nor between CR and LF.
        while (to < n && ((uchar(p[to]) & 0xC0) == 0x80 || p[to - 1] == '\r'))
            ++to;
        m_loadBuffer.resize(0);   // keeps its room for the next slice
        appendWithCrLfBreaks(QByteArrayView(p + from, to - from), m_loadBuffer);
        send(QsciScintillaBase::SCI_APPENDTEXT, m_loadBuffer.size(), reinterpret_cast<long>(m_loadBuffer.constData()));
        from = to;
    }
}

void ProgrammersEngine::endUtf8Load()
{
    m_loadBuffer = QByteArray();
    m_knownLength = m_loadUnits;
    finishLoad();
}

QString ProgrammersEngine::textRange(qint64 start, qint64 end) const
{
    const long from = long(toBytePos(qMax<qint64>(0, start)));
    const long to = long(toBytePos(end));
    if (to <= from)
        return QString();
    const char *ptr = reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, from, to - from));
    return storedText(ptr, to - from);
}

int ProgrammersEngine::lineLength(int index) const
{
    if (index < 0 || index >= send(QsciScintillaBase::SCI_GETLINECOUNT))
        return 0;
    return int(send(QsciScintillaBase::SCI_COUNTCODEUNITS, send(QsciScintillaBase::SCI_POSITIONFROMLINE, index),
                    send(QsciScintillaBase::SCI_GETLINEENDPOSITION, index)));
}

void ProgrammersEngine::textSet(const QString &text)
{
    lineBreakStyle = detectLineBreakStyle(text);
    setUtf8Text(toCrLfBreaks(text).toUtf8());
}

void ProgrammersEngine::linesAppend(const QString &l)
{
    const QByteArray body = toCrLfBreaks(l).toUtf8();
    const long len = send(QsciScintillaBase::SCI_GETLENGTH);
    const QByteArray bytes = len == 0 ? body : QByteArray("\r\n") + body;
    send(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), reinterpret_cast<long>(bytes.constData()));
    flushChange();
}

void ProgrammersEngine::linesAddStrings(const QStringList &ls)
{
    if (ls.isEmpty())
        return;
    beginUpdate();
    const QByteArray body = toCrLfBreaks(ls.join(QLatin1String("\r\n"))).toUtf8();
    const long len = send(QsciScintillaBase::SCI_GETLENGTH);
    const QByteArray bytes = len == 0 ? body : QByteArray("\r\n") + body;
    send(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), reinterpret_cast<long>(bytes.constData()));
    endUpdate();
}

void ProgrammersEngine::needUtf16Index() const
{
    if (!(send(QsciScintillaBase::SCI_GETLINECHARACTERINDEX) & QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16))
        send(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
}

qint64 ProgrammersEngine::toExternal(qint64 bytePos) const
{
    needUtf16Index();
    const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, bytePos);
    const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineIndex = send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                                QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    return qint64(lineIndex) + send(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, bytePos);
}

qint64 ProgrammersEngine::toBytePos(qint64 offset) const
{
    if (offset <= 0)
        return 0;
    needUtf16Index();
    const long line = send(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, offset,
                           QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    const long lineIndex = send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, line,
                                QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineEnd = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    long pos = send(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineStart, offset - lineIndex);
    // Past the text, or inside the CR LF pair: the end of that line.
    if (pos <= 0 && offset - lineIndex > 0)
        pos = lineEnd;
    return qMin<qint64>(pos, lineEnd);
}

qint64 ProgrammersEngine::selStart() const
{
    return toExternal(send(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

void ProgrammersEngine::setSelStart(qint64 offset)
{
    const long p = long(toBytePos(offset));
    send(QsciScintillaBase::SCI_SETSEL, p, p);
}

qint64 ProgrammersEngine::selLength() const
{
    return toExternal(send(QsciScintillaBase::SCI_GETSELECTIONEND))
           - toExternal(send(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

void ProgrammersEngine::setSelLength(qint64 count)
{
    const long start = send(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = long(toBytePos(toExternal(start) + qMax<qint64>(0, count)));
    send(QsciScintillaBase::SCI_SETSEL, start, end);
}

QString ProgrammersEngine::selText() const
{
    return m_sci->selectedText();
}

void ProgrammersEngine::setSelText(const QString &text)
{
    // Replace through the target with an explicit length (SCI_REPLACESEL would
    // stop at a NUL), then leave the caret after the new text as typing does.
    const QByteArray bytes = toCrLfBreaks(text).toUtf8();
    send(QsciScintillaBase::SCI_TARGETFROMSELECTION);
    send(QsciScintillaBase::SCI_REPLACETARGET, bytes.size(), reinterpret_cast<long>(bytes.constData()));
    const long end = send(QsciScintillaBase::SCI_GETTARGETEND);
    send(QsciScintillaBase::SCI_SETSEL, end, end);
    send(QsciScintillaBase::SCI_SCROLLCARET);
    flushChange();
}

void ProgrammersEngine::selectAll() { send(QsciScintillaBase::SCI_SELECTALL); }

void ProgrammersEngine::clearSelection()
{
    if (send(QsciScintillaBase::SCI_GETSELECTIONEND) != send(QsciScintillaBase::SCI_GETSELECTIONSTART))
        send(QsciScintillaBase::SCI_CLEAR);
    flushChange();
}

void ProgrammersEngine::clear()
{
    send(QsciScintillaBase::SCI_CLEARALL);
    send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    setSavePoint();
    flushChange();
}

int ProgrammersEngine::caretY() const
{
    return int(send(QsciScintillaBase::SCI_LINEFROMPOSITION, send(QsciScintillaBase::SCI_GETCURRENTPOS))) + 1;
}

int ProgrammersEngine::caretX() const
{
    const long pos = send(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    return int(send(QsciScintillaBase::SCI_COUNTCODEUNITS, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), pos)) + 1;
}

void ProgrammersEngine::setCaretY(int lineNo)
{
    setCaretXY(caretX(), lineNo);
}

void ProgrammersEngine::setCaretXY(int column, int lineNo)
{
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    const long line = qBound<long>(0L, long(lineNo - 1), lines - 1);
    const long start = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    long pos = start;
    if (column > 1) {
        pos = send(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, start, column - 1);
        if (pos <= 0 || pos > end)
            pos = end;
    }
    send(QsciScintillaBase::SCI_GOTOPOS, pos);
}

void ProgrammersEngine::beginUpdate()
{
    if (m_updateDepth++ == 0) {
        m_changedInUpdate = false;
        m_sci->setUpdatesEnabled(false);
        send(QsciScintillaBase::SCI_BEGINUNDOACTION);
    }
}

void ProgrammersEngine::endUpdate()
{
    flushChange();
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    send(QsciScintillaBase::SCI_ENDUNDOACTION);
    m_sci->setUpdatesEnabled(true);
    if (m_changedInUpdate) {
        m_changedInUpdate = false;
        Q_EMIT textChanged();
    }
}

void ProgrammersEngine::redo()
{
    m_sci->redo();
    flushChange();
}

void ProgrammersEngine::undo()
{
    m_sci->undo();
    flushChange();
}
bool ProgrammersEngine::isModified() const { return m_sci->isModified() || m_restyledUnsaved; }
bool ProgrammersEngine::canUndo() const { return m_sci->isUndoAvailable(); }
void ProgrammersEngine::setSavePoint()
{
    m_restyledUnsaved = false;
    send(QsciScintillaBase::SCI_SETSAVEPOINT);
}
void ProgrammersEngine::ensureCaretVisible() { send(QsciScintillaBase::SCI_SCROLLCARET); }

void ProgrammersEngine::setFirstVisibleLine(int line)
{
    send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, qMax(0, line - 1));
}

int ProgrammersEngine::firstVisibleLine() const { return int(send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)) + 1; }

void ProgrammersEngine::copy()
{
    // Scintilla keeps CR LF inside; other programs here expect LF.
    if (selLength() == 0)
        return;
    if (!m_quietRecord)
        recordMacroEvent(MacroEvent::basic(MacroCommand::Copy));
    QString t = selText();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QApplication::clipboard()->setText(t);
}

void ProgrammersEngine::cut()
{
    if (selLength() == 0)
        return;
    recordMacroEvent(MacroEvent::basic(MacroCommand::Cut));
    const QScopedValueRollback quiet(m_quietRecord, true);
    copy();
    m_sci->removeSelectedText();
    flushChange();
}

void ProgrammersEngine::paste()
{
    // Pasted breaks of any style become the document's CR LF.
    m_sci->paste();
    flushChange();
}

// ------------------------------------------------------------------ marks

namespace {
struct MarkStyle {
    int indicator;
    int style;
    int bgr;        // Scintilla colours are 0xBBGGRR
    bool under;
};

MarkStyle markStyle(MarkKind kind)
{
    switch (kind) {
    case MarkKind::FindHighlight: return {8, QsciScintillaBase::INDIC_ROUNDBOX, 0x00C000, true};
    case MarkKind::Misspelling: return {9, QsciScintillaBase::INDIC_SQUIGGLE, 0x0000FF, false};
    case MarkKind::UnicodeBackground: return {20, QsciScintillaBase::INDIC_FULLBOX, 0x00FFFF, true};
    case MarkKind::UnicodeForeground: return {21, QsciScintillaBase::INDIC_TEXTFORE, 0x0000FF, false};
    }
    return {8, QsciScintillaBase::INDIC_ROUNDBOX, 0, true};
}
}

void ProgrammersEngine::addMark(MarkKind kind, qint64 start, qint64 length)
{
    const MarkStyle m = markStyle(kind);
    send(QsciScintillaBase::SCI_INDICSETSTYLE, m.indicator, m.style);
    send(QsciScintillaBase::SCI_INDICSETFORE, m.indicator, m.bgr);
    send(QsciScintillaBase::SCI_INDICSETALPHA, m.indicator, 255);
    send(QsciScintillaBase::SCI_INDICSETUNDER, m.indicator, m.under ? 1 : 0);
    const long from = long(toBytePos(start));
    const long to = long(toBytePos(start + length));
    send(QsciScintillaBase::SCI_SETINDICATORCURRENT, m.indicator);
    send(QsciScintillaBase::SCI_INDICATORFILLRANGE, from, to - from);
}

void ProgrammersEngine::clearMarks(MarkKind kind)
{
    send(QsciScintillaBase::SCI_SETINDICATORCURRENT, markStyle(kind).indicator);
    send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, send(QsciScintillaBase::SCI_GETLENGTH));
}

QList<TextRange> ProgrammersEngine::list(MarkKind kind) const
{
    const int ind = markStyle(kind).indicator;
    const long len = send(QsciScintillaBase::SCI_GETLENGTH);
    QList<TextRange> out;
    long pos = 0;
    while (pos < len) {
        const long end = send(QsciScintillaBase::SCI_INDICATOREND, ind, pos);
        if (end <= pos)
            break;
        if (send(QsciScintillaBase::SCI_INDICATORVALUEAT, ind, pos) != 0) {
            const qint64 from = toExternal(pos);
            out.append({from, toExternal(end) - from});
        }
        pos = end;
    }
    return out;
}

// ------------------------------------------------------------------ view options

namespace {
using LexerFactory = std::function<QsciLexer *()>;
const std::map<QString, LexerFactory> &lexers()
{
    static const std::map<QString, LexerFactory> table = {
        {QStringLiteral("bash"), [] { return new QsciLexerBash; }},
        {QStringLiteral("batch"), [] { return new QsciLexerBatch; }},
        {QStringLiteral("cpp"), [] { return new QsciLexerCPP; }},
        {QStringLiteral("csharp"), [] { return new QsciLexerCSharp; }},
        {QStringLiteral("css"), [] { return new QsciLexerCSS; }},
        {QStringLiteral("diff"), [] { return new QsciLexerDiff; }},
        {QStringLiteral("html"), [] { return new QsciLexerHTML; }},
        {QStringLiteral("ini"), [] { return new QsciLexerProperties; }},
        {QStringLiteral("java"), [] { return new QsciLexerJava; }},
        {QStringLiteral("javascript"), [] { return new QsciLexerJavaScript; }},
        {QStringLiteral("json"), [] { return new QsciLexerJSON; }},
        {QStringLiteral("lua"), [] { return new QsciLexerLua; }},
        {QStringLiteral("makefile"), [] { return new QsciLexerMakefile; }},
        {QStringLiteral("markdown"), [] { return new QsciLexerMarkdown; }},
        {QStringLiteral("pascal"), [] { return new QsciLexerPascal; }},
        {QStringLiteral("perl"), [] { return new QsciLexerPerl; }},
        {QStringLiteral("python"), [] { return new QsciLexerPython; }},
        {QStringLiteral("ruby"), [] { return new QsciLexerRuby; }},
        {QStringLiteral("sql"), [] { return new QsciLexerSQL; }},
        {QStringLiteral("tex"), [] { return new QsciLexerTeX; }},
        {QStringLiteral("xml"), [] { return new QsciLexerXML; }},
        {QStringLiteral("yaml"), [] { return new QsciLexerYAML; }},
    };
    return table;
}
}

void ProgrammersEngine::applyFontAndColors()
{
    if (QsciLexer *lexer = m_sci->lexer()) {
        lexer->setDefaultFont(m_font);
        lexer->setFont(m_font, -1);
        lexer->setDefaultPaper(m_paper);
        lexer->setPaper(m_paper, -1);
        colorLexer();
    } else {
        m_sci->setFont(m_font);
        m_sci->setPaper(m_paper);
        m_sci->setColor(m_ink);
    }
    // The gutter shares the text's face, a little smaller, in points.
    QFont gutter = m_font;
    if (gutter.pointSizeF() > 0)
        gutter.setPointSizeF(qMax(6.0, gutter.pointSizeF() - 1));
    m_sci->setMarginsFont(gutter);
    if (m_gutterPaper.isValid()) {
        m_sci->setMarginsBackgroundColor(m_gutterPaper);
        m_sci->setMarginsForegroundColor(m_gutterInk);
        m_sci->setFoldMarginColors(m_gutterPaper, m_gutterPaper);
    }
    m_gutterDigits = 0;
    fitGutter();
}

void ProgrammersEngine::setEditorFont(const QFont &font)
{
    m_font = font;
    applyFontAndColors();
}

void ProgrammersEngine::setColors(const QColor &background, const QColor &foreground)
{
    m_paper = background;
    m_ink = foreground;
    applyFontAndColors();
}

void ProgrammersEngine::setZoom(int steps) { m_sci->zoomTo(steps); }
int ProgrammersEngine::zoom() const { return int(send(QsciScintillaBase::SCI_GETZOOM)); }

void ProgrammersEngine::setWhitespaceVisible(bool on)
{
    m_sci->setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    m_sci->setEolVisibility(on);
}

void ProgrammersEngine::setActiveLine(bool visible, const QColor &color)
{
    m_sci->setCaretLineVisible(visible);
    m_sci->setCaretLineBackgroundColor(color);
}

void ProgrammersEngine::setFolding(bool on)
{
    m_sci->setFolding(on ? QsciScintilla::BoxedTreeFoldStyle : QsciScintilla::NoFoldStyle);
    const QColor margin = m_gutterPaper.isValid() ? m_gutterPaper : QColor(0xF0, 0xF0, 0xF0);
    m_sci->setFoldMarginColors(margin, margin);
    // Fold bars and the collapsed-line marker in grey, on the margin's colour.
    for (int marker = QsciScintillaBase::SC_MARKNUM_FOLDEREND; marker <= QsciScintillaBase::SC_MARKNUM_FOLDEROPEN;
         ++marker) {
        m_sci->setMarkerForegroundColor(margin, marker);
        m_sci->setMarkerBackgroundColor(QColor(128, 128, 128), marker);
    }
    send(QsciScintillaBase::SCI_SETFOLDFLAGS, QsciScintillaBase::SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    // Folded-away lines come back when folding goes (showing them styles
    // nothing, unlike unfolding every header).
    if (m_folding && !on)
        send(QsciScintillaBase::SCI_SHOWLINES, 0, send(QsciScintillaBase::SCI_GETLINECOUNT) - 1);
    m_folding = on;
    attachLexer(nullptr, m_highlighter);   // folds from the highlighter or our own scanner
}

void ProgrammersEngine::setExtraLineSpacing(int pixels)
{
    m_extraSpacing = pixels;
    send(QsciScintillaBase::SCI_SETEXTRAASCENT, pixels / 2);
    send(QsciScintillaBase::SCI_SETEXTRADESCENT, pixels - pixels / 2);
}

void ProgrammersEngine::setTabOptions(int width, bool tabsToSpaces, bool tabIndents)
{
    if (width > 0)
        m_sci->setTabWidth(width);
    m_sci->setIndentationsUseTabs(!tabsToSpaces);
    m_sci->setTabIndents(tabIndents);
}

int ProgrammersEngine::tabWidth() const { return m_sci->tabWidth(); }
int ProgrammersEngine::gutterWidth() const { return m_sci->marginWidth(0); }

bool ProgrammersEngine::setHighlighter(const QString &language)
{
    const QString name = language.toLower();
    const auto it = lexers().find(name);
    QsciLexer *lexer = it == lexers().end() ? makeOwnLexer(name) : it->second();
    if (!lexer) {
        QsciLexer *old = m_sci->lexer();
        m_sci->setLexer(nullptr);
        delete old;
        followLexerInIdle();
        // Web addresses need no lexer: marks over the lines shown, and the
        // text keeps the document it has (a large one without style bytes).
        const bool addresses = name == QLatin1String("url");
        if (addresses && !marksAddresses())
            m_visitedAddresses.clear();
        m_highlighter = addresses ? name : QString();
        m_addressesStale = true;
        attachLexer(nullptr, m_highlighter);
        applyFontAndColors();
        return addresses;
    }
    attachLexer(lexer, name);
    return true;
}

namespace {
// Printing's fixed look: the text alone (no line numbers), white paper, text
// in white printed black, tabs 8 wide. The view gets its own look back when
// the print is done.
class PrintLook
{
public:
    explicit PrintLook(QsciScintilla *sci) : m_sci(sci), m_tabWidth(sci->tabWidth())
    {
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, QsciScintillaBase::SC_PRINT_COLOURONWHITE);
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETTABWIDTH, 8);
        for (int margin = 0, n = int(m_sci->SendScintilla(QsciScintillaBase::SCI_GETMARGINS)); margin < n; ++margin) {
            m_marginWidths.append(int(m_sci->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, margin)));
            m_sci->SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, margin, long(0));
        }
        for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style)
            if (m_sci->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style) == kWhite) {
                m_whiteStyles.append(style);
                m_sci->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style, long(0));
            }
    }
    ~PrintLook()
    {
        for (int style : std::as_const(m_whiteStyles))
            m_sci->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style, kWhite);
        m_sci->SendScintilla(QsciScintillaBase::SCI_SETTABWIDTH, m_tabWidth);
        for (int margin = 0; margin < m_marginWidths.size(); ++margin)
            m_sci->SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, margin, long(m_marginWidths[margin]));
    }

private:
    static constexpr long kWhite = 0xFFFFFF;
    QsciScintilla *m_sci;
    int m_tabWidth;
    QList<int> m_marginWidths;
    QList<int> m_whiteStyles;
};

// Lays the pages out without drawing any of them, counting them.
class PageCounter : public QsciPrinter
{
public:
    using QsciPrinter::QsciPrinter;
    int pages = 0;
    void formatPage(QPainter &, bool, QRect &, int pagenr) override { pages = qMax(pages, pagenr); }
};
}

bool ProgrammersEngine::print(QPrinter &target)
{
    // QsciPrinter draws with the highlighter's colours; it takes the target's set-up.
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(target.outputFormat());
    if (target.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(target.outputFileName());
    else
        printer.setPrinterName(target.printerName());
    printer.setDocName(target.docName());
    printer.setCopyCount(target.copyCount());
    printer.setPageLayout(target.pageLayout());
    printer.setFromTo(target.fromPage(), target.toPage());
    if (send(QsciScintillaBase::SCI_GETLENGTH) == 0) {
        // Nothing to lay out: one blank page, as a printed empty document is.
        QPainter blank;
        return blank.begin(&printer) && blank.end();
    }
    const PrintLook look(m_sci);
    // Printed pages show every address marked, not only those on screen.
    if (marksAddresses()) {
        clearAddressMarks();
        markAddresses(0, send(QsciScintillaBase::SCI_GETLENGTH));
        m_addressesStale = true;
    }
    const bool printed = printer.printRange(m_sci);
    markShownAddresses();
    return printed;
}

int ProgrammersEngine::printPageCount(const QPrinter &target)
{
    // The same layout as print(), measured on a PDF surface in memory at the
    // target's resolution, so no printer is involved.
    PageCounter counter(QPrinter::HighResolution);
    counter.setOutputFormat(QPrinter::PdfFormat);
    counter.setResolution(target.resolution());
    counter.setPageLayout(target.pageLayout());
    counter.setFromTo(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());   // draw none
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter surface(&sink);
    surface.setResolution(target.resolution());
    surface.setPageLayout(target.pageLayout());
    QPainter painter(&surface);
    const PrintLook look(m_sci);
    counter.printRange(m_sci, painter);
    painter.end();
    return counter.pages;
}

void ProgrammersEngine::setWordWrap(bool on)
{
    m_sci->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

void ProgrammersEngine::setLineNumbersVisible(bool on)
{
    m_lineNumbers = on;
    m_gutterDigits = 0;
    fitGutter();
}

void ProgrammersEngine::fitGutter()
{
    if (!m_lineNumbers) {
        m_sci->setMarginWidth(0, 0);
        return;
    }
    int digits = 1;
    for (long n = send(QsciScintillaBase::SCI_GETLINECOUNT); n >= 10; n /= 10)
        ++digits;
    digits = qMax(digits, 3);
    if (digits == m_gutterDigits)
        return;
    m_gutterDigits = digits;
    // One digit of room beside the widest number.
    m_sci->setMarginWidth(0, QString(digits + 1, u'9'));
}

void ProgrammersEngine::followLexerInIdle()
{
    send(QsciScintillaBase::SCI_SETIDLESTYLING, m_sci->lexer() ? QsciScintillaBase::SC_IDLESTYLING_TOVISIBLE
                                                               : QsciScintillaBase::SC_IDLESTYLING_NONE);
}

// Every CR LF pair becomes the one unit `to`, in place and in one pass (a
// replace() of each pair moves the rest of the text once per line).
static QString joinCrLf(QString text, QChar to)
{
    qsizetype from = text.indexOf(u'\r');
    if (from < 0)
        return text;
    const qsizetype n = text.size();
    QChar *d = text.data();
    qsizetype w = from;
    for (qsizetype r = from; r < n;) {
        if (d[r] == u'\r' && r + 1 < n && d[r + 1] == u'\n') {
            d[w++] = to;
            r += 2;
            continue;
        }
        // Up to the next CR in one move.
        qsizetype next = QStringView(d + r + 1, n - r - 1).indexOf(u'\r');
        next = next < 0 ? n : r + 1 + next;
        std::memmove(d + w, d + r, size_t(next - r) * sizeof(QChar));
        w += next - r;
        r = next;
    }
    text.truncate(w);
    return text;
}

// Asks the system to back a large buffer that was not touched yet with huge
// pages (a hint; nothing changes where they are off).
static void adviseLargePages(char *data, qsizetype size)
{
    constexpr quintptr kHuge = quintptr(2) << 20;
    const quintptr begin = (quintptr(data) + kHuge - 1) & ~(kHuge - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
}

// The stored text (CR LF breaks) as a save writes it in the given style.
static QString withBreaks(QString t, LineBreakStyle style)
{
    // A cipher's text is written unit for unit, whatever style the file had.
    if (startsWithDigestLine(t))
        return t;
    switch (style) {
    case LineBreakStyle::CrLf: break;
    case LineBreakStyle::Lf: return joinCrLf(std::move(t), u'\n');
    case LineBreakStyle::Cr: return joinCrLf(std::move(t), u'\r');
    case LineBreakStyle::UnicodeSeparator: return joinCrLf(std::move(t), QChar(0x2028));
    }
    return t;
}

QString ProgrammersEngine::textForSave() const
{
    return withBreaks(textGet(), lineBreakStyle);
}

bool ProgrammersEngine::snapshotBufferFits(qsizetype len) const
{
    return m_snapshotBuffer.isDetached() && m_snapshotBuffer.capacity() >= len
           && m_snapshotBuffer.capacity() <= 2 * len + (1 << 20);
}

qsizetype ProgrammersEngine::snapshotBufferWanted() const
{
    const qsizetype len = send(QsciScintillaBase::SCI_GETLENGTH);
    // Room for the typing of a while.
    return len <= 0 || snapshotBufferFits(len) ? 0 : len + len / 16 + 4096;
}

void ProgrammersEngine::adoptSnapshotBuffer(QByteArray buffer)
{
    if (buffer.isDetached() && !snapshotBufferFits(send(QsciScintillaBase::SCI_GETLENGTH)))
        m_snapshotBuffer = std::move(buffer);
}

EditorEngine::TextSnapshot ProgrammersEngine::snapshotForSave() const
{
    // The component's bytes copied as they lie, on both sides of its gap, so
    // the buffer is not rearranged; decoding waits for the worker.
    const long len = send(QsciScintillaBase::SCI_GETLENGTH);
    if (len <= 0) {
        m_snapshotBuffer = QByteArray();
        return [] { return QString(); };
    }
    // Fresh memory is mapped page by page as the copy first touches it, which
    // costs far more than the copy itself (a quarter of a second for 50 MB on
    // a virtual machine). The buffer of the last snapshot is used again once
    // its write let go of it; a new one asks for huge pages.
    if (snapshotBufferFits(len)) {
        m_snapshotBuffer.resize(len);
    } else {
        m_snapshotBuffer = QByteArray();
        m_snapshotBuffer = QByteArray(len, Qt::Uninitialized);
        adviseLargePages(m_snapshotBuffer.data(), m_snapshotBuffer.size());
    }
    char *to = m_snapshotBuffer.data();
    const long gap = qBound(0L, send(QsciScintillaBase::SCI_GETGAPPOSITION), len);
    if (gap > 0)
        std::memcpy(to, reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, 0, gap)), size_t(gap));
    if (gap < len)
        std::memcpy(to + gap, reinterpret_cast<const char *>(send(QsciScintillaBase::SCI_GETRANGEPOINTER, gap, len - gap)),
                    size_t(len - gap));
    // Shared with the worker until its write is done.
    return [bytes = m_snapshotBuffer, style = lineBreakStyle] {
        return withBreaks(storedText(bytes.constData(), bytes.size()), style);
    };
}

QString ProgrammersEngine::textExact() const
{
    return textGet();
}

void ProgrammersEngine::replaceAllExact(const QString &text)
{
    const QByteArray bytes = exactBytes(text);
    send(QsciScintillaBase::SCI_BEGINUNDOACTION);
    send(QsciScintillaBase::SCI_SETTARGETRANGE, 0, send(QsciScintillaBase::SCI_GETLENGTH));
    send(QsciScintillaBase::SCI_REPLACETARGET, bytes.size(), reinterpret_cast<long>(bytes.constData()));
    send(QsciScintillaBase::SCI_ENDUNDOACTION);
    const long end = send(QsciScintillaBase::SCI_GETTARGETEND);
    send(QsciScintillaBase::SCI_SETSEL, end, end);
    send(QsciScintillaBase::SCI_SCROLLCARET);
    flushChange();
}

// ------------------------------------------------------------------ spelling

qint64 ProgrammersEngine::lineOffset(int index) const
{
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    if (index <= 0)
        return 0;
    if (index >= lines)
        return textLength();
    return send(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, index, QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16);
}

int ProgrammersEngine::visibleLineCount() const
{
    return int(qMax(1L, send(QsciScintillaBase::SCI_LINESONSCREEN)));
}

bool ProgrammersEngine::isProseAt(qint64 offset) const
{
    QsciLexer *lexer = m_sci->lexer();
    if (marksAddresses())
        return !isInAddress(long(toBytePos(offset)));
    if (!lexer)
        return true;
    const long pos = long(toBytePos(offset));
    // Styling runs ahead of the view only when idle: style up to this line first.
    const long styled = send(QsciScintillaBase::SCI_GETENDSTYLED);
    if (styled <= pos) {
        const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
        send(QsciScintillaBase::SCI_COLOURISE, styled, send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
    }
    const QString kind = lexer->description(int(send(QsciScintillaBase::SCI_GETSTYLEAT, pos))).toLower();
    static const char *const prose[] = {"comment", "string", "doc", "text", "default"};
    for (const char *word : prose)
        if (kind.contains(QLatin1String(word)))
            return true;
    return false;
}

TextRange ProgrammersEngine::markAt(MarkKind kind, qint64 offset) const
{
    const int ind = markStyle(kind).indicator;
    const long pos = long(toBytePos(offset));
    if (pos >= send(QsciScintillaBase::SCI_GETLENGTH) || send(QsciScintillaBase::SCI_INDICATORVALUEAT, ind, pos) == 0)
        return {};
    const qint64 from = toExternal(send(QsciScintillaBase::SCI_INDICATORSTART, ind, pos));
    return {from, toExternal(send(QsciScintillaBase::SCI_INDICATOREND, ind, pos)) - from};
}

void ProgrammersEngine::clearMarksIn(MarkKind kind, qint64 start, qint64 end)
{
    const long from = long(toBytePos(start));
    const long to = long(toBytePos(end));
    const int ind = markStyle(kind).indicator;
    // Nothing marked there: leave the component's mark list alone.
    if (to <= from
        || (send(QsciScintillaBase::SCI_INDICATORVALUEAT, ind, from) == 0
            && send(QsciScintillaBase::SCI_INDICATOREND, ind, from) >= to))
        return;
    send(QsciScintillaBase::SCI_SETINDICATORCURRENT, ind);
    send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, from, to - from);
}

void ProgrammersEngine::noteEditedBytes(long from, long to)
{
    const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
    const long first = send(QsciScintillaBase::SCI_LINEFROMPOSITION, from);
    const long fromEnd = lines - 1 - send(QsciScintillaBase::SCI_LINEFROMPOSITION, to);
    m_editedFirst = m_editedFirst < 0 ? first : qMin(m_editedFirst, first);
    m_editedFromEnd = m_editedFromEnd < 0 ? fromEnd : qMin(m_editedFromEnd, fromEnd);
}

QPair<int, int> ProgrammersEngine::takeEditedLines()
{
    if (m_editedFirst < 0)
        return {-1, -1};
    const long last = send(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long first = qMin(m_editedFirst, last);
    const QPair<int, int> out(int(first), int(qBound(first, last - m_editedFromEnd, last)));
    m_editedFirst = m_editedFromEnd = -1;
    return out;
}
