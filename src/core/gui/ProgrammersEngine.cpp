#include "core/gui/ProgrammersEngine.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QKeyEvent>
#include <QWheelEvent>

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

ProgrammersEngine::ProgrammersEngine(QWidget *parent)
    : EditorEngine(parent), m_sci(new QsciScintilla(parent))
{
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
    QFont gutterFont(QStringLiteral("Consolas"));
    gutterFont.setStyleHint(QFont::Monospace);
    gutterFont.setPixelSize(13);
    m_sci->setMarginsFont(gutterFont);
    fitGutter();
    connect(m_sci, &QsciScintilla::linesChanged, this, &ProgrammersEngine::fitGutter);
    m_sci->setWrapVisualFlags(QsciScintilla::WrapFlagByText);
    watch(m_sci, m_sci->viewport());
    connect(m_sci, &QsciScintilla::textChanged, this, [this] {
        if (m_updateDepth > 0)
            m_changedInUpdate = true;
        else
            Q_EMIT textChanged();
    });
}

ProgrammersEngine::~ProgrammersEngine()
{
    delete m_sci;
}

QWidget *ProgrammersEngine::widget() const { return m_sci; }

long ProgrammersEngine::send(unsigned int msg, unsigned long w, long l) const
{
    return m_sci->SendScintilla(msg, w, l);
}

bool ProgrammersEngine::eventFilter(QObject *o, QEvent *e)
{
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
    return QString::fromUtf8(ptr, len);
}

qint64 ProgrammersEngine::textLength() const
{
    return toExternal(send(QsciScintillaBase::SCI_GETLENGTH));
}

QStringList ProgrammersEngine::lines() const
{
    if (send(QsciScintillaBase::SCI_GETLENGTH) == 0)
        return {};
    return textGet().split(QLatin1String("\r\n"));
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
}

void ProgrammersEngine::loadText(const QString &text)
{
    setUtf8Text(toCrLfBreaks(text).toUtf8());
    send(QsciScintillaBase::SCI_GOTOPOS, 0);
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

qint64 ProgrammersEngine::toExternal(qint64 bytePos) const
{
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
}

void ProgrammersEngine::selectAll() { send(QsciScintillaBase::SCI_SELECTALL); }

void ProgrammersEngine::clearSelection()
{
    if (send(QsciScintillaBase::SCI_GETSELECTIONEND) != send(QsciScintillaBase::SCI_GETSELECTIONSTART))
        send(QsciScintillaBase::SCI_CLEAR);
}

void ProgrammersEngine::clear()
{
    send(QsciScintillaBase::SCI_CLEARALL);
    send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    send(QsciScintillaBase::SCI_SETSAVEPOINT);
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
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    send(QsciScintillaBase::SCI_ENDUNDOACTION);
    m_sci->setUpdatesEnabled(true);
    if (m_changedInUpdate) {
        m_changedInUpdate = false;
        Q_EMIT textChanged();
    }
}

void ProgrammersEngine::redo() { m_sci->redo(); }
void ProgrammersEngine::undo() { m_sci->undo(); }
bool ProgrammersEngine::isModified() const { return m_sci->isModified(); }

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

QString ProgrammersEngine::textForSave() const
{
    QString t = textGet();
    switch (lineBreakStyle) {
    case LineBreakStyle::CrLf: break;
    case LineBreakStyle::Lf: t.replace(QLatin1String("\r\n"), QLatin1String("\n")); break;
    case LineBreakStyle::Cr: t.replace(QLatin1String("\r\n"), QLatin1String("\r")); break;
    case LineBreakStyle::UnicodeSeparator: t.replace(QLatin1String("\r\n"), QString(QChar(0x2028))); break;
    }
    return t;
}
