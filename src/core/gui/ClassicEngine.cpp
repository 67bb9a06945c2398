/*
 * Puts the editor engine's interface on a plain multi-line text edit control that stores one
 * paragraph break per line. Callers count a line break as the two units CR LF, so toExternal and
 * toInternal convert every offset that crosses the interface. Edits made between beginUpdate and
 * endUpdate go through a held caret inside one edit block, and textChanged is emitted once when
 * the outermost update ends. Marks are extra selections kept per kind. Text whose breaks are not
 * all CR LF records each break in its block's user state, so textExact can rebuild it.
 */
#include "core/gui/ClassicEngine.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {
// Every line break (CR LF, lone CR, lone LF) as the document's paragraph break.
QString toDocumentBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A CR followed by LF becomes one LF because the LF is skipped; for example "a\r\nb\rc"
        // gives "a\nb\nc".
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}
}

ClassicEngine::ClassicEngine(QWidget *parent)
    : EditorEngine(parent), EngineMacros(static_cast<EditorEngine &>(*this)), m_edit(new QPlainTextEdit(parent))
{
    // A plain edit control has no highlighters to tell prose from code.
    setFacets(this, this, this, nullptr, this);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setTabChangesFocus(false);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setUndoRedoEnabled(true);
    watch(m_edit, m_edit->viewport());
    // Inside an update the signal is only noted, so endUpdate can emit textChanged once for all
    // the edits it covers.
    connect(m_edit->document(), &QTextDocument::contentsChanged, this, [this] {
        noteTextRevision();
        if (m_updateDepth > 0)
            m_changedInUpdate = true;
        else
            Q_EMIT textChanged();
    });
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, &EditorEngine::caretMoved);
    // Widens the range of blocks edited since takeEditedLines. It keeps the smallest first block
    // number and the smallest distance of the last block from the end, so edits higher up do not
    // lose it. For example, with 10 blocks, an edit spanning blocks 3 and 4 records first 3 and
    // fromEnd 5.
    connect(m_edit->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        const QTextDocument *d = m_edit->document();
        const QTextBlock first = d->findBlock(from);
        const QTextBlock last = d->findBlock(from + added);
        const int firstNo = first.isValid() ? first.blockNumber() : d->blockCount() - 1;
        const int fromEnd = d->blockCount() - 1 - (last.isValid() ? last.blockNumber() : d->blockCount() - 1);
        m_editedFirst = m_editedFirst < 0 ? firstNo : qMin(m_editedFirst, firstNo);
        m_editedFromEnd = m_editedFromEnd < 0 ? fromEnd : qMin(m_editedFromEnd, fromEnd);
    });
    connect(m_edit->document(), &QTextDocument::modificationChanged, this, &EditorEngine::modificationChanged);
    m_font = m_edit->font();
}

ClassicEngine::~ClassicEngine()
{
    // Deleting the widget removes it from its parent's children, so the parent does not delete it
    // a second time.
    delete m_edit;
}

QWidget *ClassicEngine::widget() const { return m_edit; }

QString ClassicEngine::textGet() const
{
    // toRawText keeps every character (toPlainText turns no-break spaces into
    // spaces); paragraph separators become CR LF in one pass.
    const QString raw = m_edit->document()->toRawText();
    const qsizetype breaks = raw.count(QChar::ParagraphSeparator);
    QString t;
    // Each separator grows by one character when it becomes CR LF, so the reserve is exact.
    t.reserve(raw.size() + breaks);
    qsizetype from = 0;
    for (qsizetype at; (at = raw.indexOf(QChar::ParagraphSeparator, from)) >= 0; from = at + 1) {
        t += QStringView(raw).sliced(from, at - from);
        t += QLatin1String("\r\n");
    }
    t += QStringView(raw).sliced(from);
    return t;
}

qint64 ClassicEngine::textLength() const
{
    // characterCount() counts one paragraph break per block plus a final one.
    const QTextDocument *d = m_edit->document();
    // For example, "ab" and "cd" give characterCount 6; 6 − 1 + 1 = 6, the length of "ab\r\ncd".
    return qint64(d->characterCount() - 1) + (d->blockCount() - 1);
}

QStringList ClassicEngine::lines() const
{
    QStringList l = m_edit->document()->toRawText().split(QChar::ParagraphSeparator);
    // A trailing empty element means the text ended with a break, and it is not counted as a line.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

int ClassicEngine::linesCount() const
{
    const QTextDocument *d = m_edit->document();
    int n = d->blockCount();
    // An empty last block (length 1, only its break) is not a line, so an empty document counts 0.
    if (d->lastBlock().length() <= 1)
        --n;
    return n;
}

QString ClassicEngine::line(int index) const
{
    return m_edit->document()->findBlockByNumber(index).text();
}

void ClassicEngine::textSet(const QString &text)
{
    // Setting the text resets the control's modified flag; a text set by a
    // command is a change like any other, announced once it is marked so.
    beginUpdate();
    m_exactBreaks = false;
    // The held caret is taken again from the widget so the update hands over a caret in the new
    // text.
    m_edit->setPlainText(toDocumentBreaks(text));
    m_held = m_edit->textCursor();
    m_changedInUpdate = true;
    // Marking the document modified after setPlainText makes the set text count as unsaved.
    m_edit->document()->setModified(true);
    endUpdate();
}

void ClassicEngine::loadText(const QString &text)
{
    // Text that starts with a digest line keeps its exact breaks and loads without an undo step.
    if (startsWithDigestLine(text)) {
        setExactText(text, false);
        return;
    }
    m_exactBreaks = false;
    // A fresh document: no undo history, at the save point.
    beginUpdate();
    m_edit->setPlainText(toDocumentBreaks(text));
    m_held = m_edit->textCursor();
    m_edit->document()->setModified(false);
    endUpdate();
}

// The plain edit control keeps UTF-16: the parts are gathered and decoded once.
void ClassicEngine::beginUtf8Load(const Utf8FileScan &scan)
{
    m_utf8Load.clear();
    m_utf8Load.reserve(scan.bytes);
}

void ClassicEngine::appendUtf8Load(QByteArrayView part) { m_utf8Load.append(part); }

void ClassicEngine::endUtf8Load()
{
    // The buffer is emptied before decoding, so it is released even when decoding throws.
    const QByteArray bytes = std::exchange(m_utf8Load, QByteArray());
    std::optional<QString> text = decodeUtf8Strict(bytes);
    if (!text)
        throw std::runtime_error(kNoMappingError);   // the file changed between the readings
    loadText(*text);
}

QString ClassicEngine::textRange(qint64 start, qint64 end) const
{
    QTextCursor c(m_edit->document());
    // Offsets are external: the start is clamped to 0, and toInternal clamps both ends to the
    // document.
    c.setPosition(toInternal(qMax<qint64>(0, start)));
    c.setPosition(toInternal(end), QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return t;
}

int ClassicEngine::lineLength(int index) const
{
    const QTextBlock b = m_edit->document()->findBlockByNumber(index);
    return b.isValid() ? b.length() - 1 : 0;
}

void ClassicEngine::linesAppend(const QString &l)
{
    QTextCursor c(m_edit->document());
    c.movePosition(QTextCursor::End);
    const QString body = toDocumentBreaks(l);
    // An empty document also has a last block of length 1, so it must be tested first. A document
    // that ends with a break gets the body plus a break, keeping the trailing break; otherwise a
    // break is put before the body.
    if (m_edit->document()->isEmpty())
        c.insertText(body);
    else if (m_edit->document()->lastBlock().length() <= 1)
        c.insertText(body + u'\n');
    else
        c.insertText(u'\n' + body);
}

void ClassicEngine::linesAddStrings(const QStringList &ls)
{
    if (ls.isEmpty())
        return;
    // The update groups the appended lines into one edit and one textChanged. For example,
    // ["x","y"] added to "a" gives "a\nx\ny".
    beginUpdate();
    QTextCursor c(m_edit->document());
    c.movePosition(QTextCursor::End);
    QString body = toDocumentBreaks(ls.join(u'\n'));
    if (m_edit->document()->isEmpty())
        c.insertText(body);
    else if (m_edit->document()->lastBlock().length() <= 1)
        c.insertText(body + u'\n');
    else
        c.insertText(u'\n' + body);
    endUpdate();
}

qint64 ClassicEngine::toExternal(int pos) const
{
    const QTextBlock b = m_edit->document()->findBlock(pos);
    // Each block before pos adds one external unit for the LF of its CR LF. In "ab\ncd", position
    // 4 ('d') in block 1 gives 5. A position past the end counts as being in the last block.
    return qint64(pos) + (b.isValid() ? b.blockNumber() : m_edit->document()->blockCount() - 1);
}

int ClassicEngine::toInternal(qint64 offset) const
{
    const QTextDocument *d = m_edit->document();
    if (offset <= 0)
        return 0;
    int lo = 0, hi = d->blockCount() - 1;
    // A block's external start is its position plus its block number.
    while (lo < hi) {   // last block whose external start is <= offset
        const int mid = (lo + hi + 1) / 2;
        const QTextBlock b = d->findBlockByNumber(mid);
        if (qint64(b.position()) + mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = d->findBlockByNumber(lo);
    const qint64 within = offset - (qint64(b.position()) + lo);
    // An offset inside the CR LF pair lands at the end of the line.
    return b.position() + int(qMin<qint64>(within, b.length() - 1));
}

qint64 ClassicEngine::selStart() const
{
    return toExternal(cursor().selectionStart());
}

void ClassicEngine::setSelStart(qint64 offset)
{
    QTextCursor c = cursor();
    c.setPosition(toInternal(offset));
    setCursor(c);
}

qint64 ClassicEngine::selLength() const
{
    const QTextCursor c = cursor();
    // Both ends are converted, so a selected break counts 2.
    return toExternal(c.selectionEnd()) - toExternal(c.selectionStart());
}

void ClassicEngine::setSelLength(qint64 count)
{
    QTextCursor c = cursor();
    const int start = c.selectionStart();
    // The selection is anchored at its start; a negative count gives an empty selection.
    const qint64 endExt = toExternal(start) + qMax<qint64>(0, count);
    c.setPosition(start);
    c.setPosition(toInternal(endExt), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString ClassicEngine::selText() const
{
    QString t = cursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return t;
}

void ClassicEngine::setSelText(const QString &text)
{
    QTextCursor c = cursor();
    c.insertText(toDocumentBreaks(text));
    setCursor(c);
}

void ClassicEngine::selectAll()
{
    QTextCursor c = cursor();
    c.select(QTextCursor::Document);
    setCursor(c);
}

void ClassicEngine::clearSelection()
{
    QTextCursor c = cursor();
    if (c.hasSelection()) {
        // Only selected text is removed; with no selection the document is left unchanged.
        c.removeSelectedText();
        setCursor(c);
    }
}

void ClassicEngine::clear()
{
    m_edit->clear();
    // Inside an open update the held caret must point into the emptied document.
    m_held = m_edit->textCursor();
}

int ClassicEngine::caretY() const { return cursor().blockNumber() + 1; }

int ClassicEngine::caretX() const { return cursor().positionInBlock() + 1; }

void ClassicEngine::setCaretY(int lineNo)
{
    setCaretXY(1, lineNo);
}

void ClassicEngine::setCaretXY(int column, int lineNo)
{
    const QTextDocument *d = m_edit->document();
    const QTextBlock b = d->findBlockByNumber(qBound(0, lineNo - 1, d->blockCount() - 1));
    QTextCursor c(b);
    // The line is clamped to the existing blocks and the column to 0 through the line's length, so
    // out-of-range values land at the end of a line.
    c.setPosition(b.position() + qBound(0, column - 1, b.length() - 1));
    setCursor(c);
    // Scrolling waits until the update ends, when the lines are laid out.
    if (m_updateDepth == 0)
        m_edit->ensureCursorVisible();
}

void ClassicEngine::beginUpdate()
{
    // Only the outermost call disables painting, opens the edit block that makes the update one
    // undo step and records the revision that withWidgetCaret compares against.
    if (m_updateDepth++ == 0) {
        m_changedInUpdate = false;
        m_edit->setUpdatesEnabled(false);
        m_held = m_edit->textCursor();
        m_held.beginEditBlock();
        m_revisionAtBegin = m_edit->document()->revision();
    }
}

void ClassicEngine::endUpdate()
{
    // An unmatched call is ignored, and inner calls only decrease the depth.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    m_held.endEditBlock();
    // Laid out now: the widget can take the caret and scroll to it.
    m_edit->setTextCursor(std::exchange(m_held, QTextCursor()));
    m_edit->setUpdatesEnabled(true);
    if (m_changedInUpdate) {
        m_changedInUpdate = false;
        Q_EMIT textChanged();
    }
}

QTextCursor ClassicEngine::cursor() const
{
    // Every engine edit goes through this caret, so edits made during an update never touch the
    // widget's caret.
    return m_updateDepth > 0 ? m_held : m_edit->textCursor();
}

void ClassicEngine::setCursor(const QTextCursor &c)
{
    if (m_updateDepth > 0)
        m_held = c;
    else
        m_edit->setTextCursor(c);
}

void ClassicEngine::withWidgetCaret(const std::function<void()> &op)
{
    if (m_updateDepth == 0) {
        op();
        return;
    }
    // The widget's own commands work on its caret and lay out what they
    // change: the update's edit block is closed around them and joined again.
    m_held.endEditBlock();
    m_edit->setTextCursor(m_held);
    op();
    m_held = m_edit->textCursor();
    // When the document changed since the update began, the rest of the update joins the previous
    // edit block; otherwise a fresh block is opened.
    if (m_edit->document()->revision() != m_revisionAtBegin)
        m_held.joinPreviousEditBlock();
    else
        m_held.beginEditBlock();
}

void ClassicEngine::undo()
{
    withWidgetCaret([this] { m_edit->undo(); });
}

bool ClassicEngine::isModified() const { return m_edit->document()->isModified(); }

void ClassicEngine::setWordWrap(bool on)
{
    m_edit->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_edit->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

bool ClassicEngine::canUndo() const { return m_edit->document()->isUndoAvailable(); }
void ClassicEngine::ensureCaretVisible() { m_edit->ensureCursorVisible(); }

// The plain edit control scrolls by lines (blocks, without word wrap).
void ClassicEngine::setFirstVisibleLine(int line)
{
    // The scroll bar counts from 0 and lines count from 1.
    m_edit->verticalScrollBar()->setValue(qMax(0, line - 1));
}

int ClassicEngine::firstVisibleLine() const { return m_edit->verticalScrollBar()->value() + 1; }
// Inside an update the clipboard commands work on the engine's caret, as the
// widget's own do on its caret: the plain text with LF breaks out, the
// clipboard's plain text in.
void ClassicEngine::cut()
{
    // The command is recorded before it runs.
    recordMacroEvent(MacroEvent::basic(MacroCommand::Cut));
    if (m_updateDepth == 0) {
        m_edit->cut();
        return;
    }
    copyHeld();
    m_held.removeSelectedText();
}
void ClassicEngine::copy()
{
    recordMacroEvent(MacroEvent::basic(MacroCommand::Copy));
    if (m_updateDepth == 0)
        m_edit->copy();
    else
        copyHeld();
}
void ClassicEngine::paste()
{
    recordMacroEvent(MacroEvent::basic(MacroCommand::Paste));
    if (m_updateDepth == 0) {
        m_edit->paste();
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    // A null clipboard text inserts nothing; fromPlainText turns each LF into a block break.
    if (!text.isNull())
        m_held.insertFragment(QTextDocumentFragment::fromPlainText(text));
}
void ClassicEngine::copyHeld()
{
    if (m_held.hasSelection())
        QGuiApplication::clipboard()->setText(QTextDocumentFragment(m_held).toPlainText());
}

// ------------------------------------------------------------------ macros

namespace {
// Caret keys and the command each gives; Shift adds 100 (the selecting twin).
struct CaretKey {
    int key;
    bool ctrl;
    quint16 command;
    QTextCursor::MoveOperation move;
};
constexpr CaretKey kCaretKeys[] = {
    {Qt::Key_Left, false, 1, QTextCursor::Left},           {Qt::Key_Right, false, 2, QTextCursor::Right},
    {Qt::Key_Up, false, 3, QTextCursor::Up},               {Qt::Key_Down, false, 4, QTextCursor::Down},
    {Qt::Key_Left, true, 5, QTextCursor::PreviousWord},    {Qt::Key_Right, true, 6, QTextCursor::NextWord},
    {Qt::Key_Home, false, 7, QTextCursor::StartOfBlock},   {Qt::Key_End, false, 8, QTextCursor::EndOfBlock},
    {Qt::Key_Home, true, 15, QTextCursor::Start},          {Qt::Key_End, true, 16, QTextCursor::End},
};

// The command a key press gives the plain edit control; 0 for none we record.
MacroEvent classicCommandOf(const QKeyEvent *k, bool *found)
{
    *found = true;
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    for (const CaretKey &c : kCaretKeys)
        if (c.key == k->key() && c.ctrl == ctrl)
            return MacroEvent::basic(quint16(c.command + (shift ? 100 : 0)));
    if (!ctrl) {
        switch (k->key()) {
        case Qt::Key_Backspace: return MacroEvent::basic(501);
        case Qt::Key_Delete: return MacroEvent::basic(502);
        case Qt::Key_Return:
        case Qt::Key_Enter: return MacroEvent::basic(509);
        case Qt::Key_Tab: return MacroEvent::basic(612);
        default: break;
        }
        const QString t = k->text();
        // A single printable character is recorded as typed, and longer text such as a composed
        // sequence as inserted. Ctrl combinations outside the table leave found false.
        if (!t.isEmpty() && t.at(0).isPrint())
            return t.size() == 1 ? MacroEvent::typed(t.at(0)) : MacroEvent::inserted(t);
    }
    *found = false;
    return {};
}
}

bool ClassicEngine::eventFilter(QObject *o, QEvent *e)
{
    // Only key presses on the edit control are recorded, and only while recording. The event
    // always goes on to the base filter, so recording never consumes a key.
    if (e->type() == QEvent::KeyPress && m_macroRecording && o == m_edit) {
        bool found = false;
        const MacroEvent event = classicCommandOf(static_cast<QKeyEvent *>(e), &found);
        if (found)
            recordMacroEvent(event);
    }
    return EditorEngine::eventFilter(o, e);
}

bool ClassicEngine::runMacroCommand(quint16 command)
{
    QTextCursor c = cursor();
    // Values 101 through 199 are the selecting twins. For example, 107 moves to the start of the
    // line with the anchor kept. Values not in the table fall through to the switch unchanged.
    const quint16 plain = command > 100 && command < 200 ? quint16(command - 100) : command;
    const auto mode = plain != command ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    for (const CaretKey &k : kCaretKeys)
        if (k.command == plain) {
            c.movePosition(k.move, mode);
            setCursor(c);
            return true;
        }
    switch (command) {
    case MacroCommand::SelectAll: selectAll(); return true;
    case MacroCommand::Copy: copy(); return true;
    case MacroCommand::Cut: cut(); return true;
    case MacroCommand::Paste: paste(); return true;
    case MacroCommand::Undo: undo(); return true;
    case 602: return true;   // redo: the control has none
    case 501: c.deletePreviousChar(); break;
    case 502: c.deleteChar(); break;
    case 509: c.insertBlock(); break;
    case 612: c.insertText(QStringLiteral("\t")); break;
    // Unknown commands return false and leave the caret alone.
    default: return false;
    }
    setCursor(c);
    return true;
}
void ClassicEngine::setSavePoint() { m_edit->document()->setModified(false); }

// Marks are extra selections, one list per kind, shown together.
void ClassicEngine::addMark(MarkKind kind, qint64 start, qint64 length)
{
    QTextEdit::ExtraSelection sel;
    sel.cursor = QTextCursor(m_edit->document());
    // The mark's cursor follows later edits, so list reports its current place.
    sel.cursor.setPosition(toInternal(start));
    sel.cursor.setPosition(toInternal(start + length), QTextCursor::KeepAnchor);
    switch (kind) {
    case MarkKind::FindHighlight: sel.format.setBackground(QColor(0xC0, 0xF0, 0xC0)); break;
    case MarkKind::Misspelling:
        sel.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        sel.format.setUnderlineColor(Qt::red);
        break;
    case MarkKind::UnicodeBackground: sel.format.setBackground(Qt::yellow); break;
    case MarkKind::UnicodeForeground: sel.format.setForeground(Qt::red); break;
    }
    // Every added mark redraws all kinds together.
    m_marks[int(kind)].append(sel);
    showMarks();
}

void ClassicEngine::clearMarks(MarkKind kind)
{
    // The marks are redrawn only when the kind had marks.
    if (m_marks.remove(int(kind)))
        showMarks();
}

QList<TextRange> ClassicEngine::list(MarkKind kind) const
{
    QList<TextRange> out;
    for (const QTextEdit::ExtraSelection &sel : m_marks.value(int(kind))) {
        const qint64 from = toExternal(sel.cursor.selectionStart());
        out.append({from, toExternal(sel.cursor.selectionEnd()) - from});
    }
    return out;
}

void ClassicEngine::showMarks()
{
    QList<QTextEdit::ExtraSelection> all;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        all += it.value();
    m_edit->setExtraSelections(all);
}

void ClassicEngine::setEditorFont(const QFont &font)
{
    m_font = font;
    // The base font is kept apart, so zoom steps never accumulate on it.
    setZoom(m_zoom);
}

QFont ClassicEngine::editorFont() const { return m_font; }

void ClassicEngine::setColors(const QColor &background, const QColor &foreground)
{
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, foreground);
    m_edit->setPalette(p);
}

void ClassicEngine::setZoom(int steps)
{
    m_zoom = steps;
    QFont f = m_font;
    // Steps add to whichever size the font uses, with a minimum of 2. For example, 10 pt at −9
    // steps gives 2, not 1.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(qMax(2.0, f.pointSizeF() + steps));
    else if (f.pixelSize() > 0)
        f.setPixelSize(qMax(2, f.pixelSize() + steps));
    m_edit->setFont(f);
}

void ClassicEngine::setRightToLeft(bool on)
{
    m_edit->setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
}

bool ClassicEngine::print(QPrinter &printer)
{
    // Plain lines in the editor's font, page after page.
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(QFont(m_font, &printer));
    painter.setPen(Qt::black);
    const QFontMetrics fm(painter.font(), &printer);
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 0;
    for (QTextBlock b = m_edit->document()->begin(); b.isValid(); b = b.next()) {
        // A new page starts when the next line would not fit, except at the top of a page, so a
        // line taller than a page still prints. Lines are not wrapped.
        if (y + fm.height() > pageHeight && y > 0) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(0, y + fm.ascent(), b.text());
        y += fm.lineSpacing();
    }
    return painter.end();
}

// ------------------------------------------------------------------ the look

bool ClassicEngine::wordWrap() const { return m_edit->lineWrapMode() != QPlainTextEdit::NoWrap; }
QColor ClassicEngine::backgroundColor() const { return m_edit->palette().color(QPalette::Base); }
QColor ClassicEngine::textColor() const { return m_edit->palette().color(QPalette::Text); }
bool ClassicEngine::rightToLeft() const { return m_edit->layoutDirection() == Qt::RightToLeft; }

// ---- every UTF-16 unit kept ----
// The document turns CR, LF, U+2029 and the frame marks U+FDD0/U+FDD1 into
// block breaks; which one ended a block is kept in the block's user state
// (-1, the default, is CR LF).
namespace {
constexpr char16_t kExactBreaks[] = {u'\r', u'\n', 0x2029, 0xFDD0, 0xFDD1};

QString breakOfState(int state)
{
    // State k + 1 stands for kExactBreaks[k]. Any other state, including the default −1, gives CR
    // LF.
    if (state >= 1 && state <= 5)
        return QString(QChar(kExactBreaks[state - 1]));
    return QStringLiteral("\r\n");
}
} // namespace

QString ClassicEngine::textForSave() const
{
    return m_exactBreaks ? textExact() : textGet();
}

QString ClassicEngine::textExact() const
{
    if (!m_exactBreaks)
        return textGet();
    QString out;
    for (QTextBlock b = m_edit->document()->begin(); b.isValid(); b = b.next()) {
        out += b.text();
        // The last block has no break after it.
        if (b.next().isValid())
            out += breakOfState(b.userState());
    }
    return out;
}

void ClassicEngine::setExactText(const QString &text, bool asEdit)
{
    QString joined;
    joined.reserve(text.size());
    QList<int> states;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int state = 0;
        for (int k = 0; k < 5; ++k)
            if (c == kExactBreaks[k])
                state = k + 1;
        if (state == 0) {
            joined += QChar(c);
            continue;
        }
        // A CR followed by LF is one break with state −1. For example, "a\rb\r\nc" gives "a\nb\nc"
        // with states [1, −1].
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') {
            state = -1;
            ++i;
        }
        joined += u'\n';
        states.append(state);
    }
    beginUpdate();
    // As an edit, the whole document is replaced in one undoable step that marks it modified.
    // Otherwise the document is fresh and at the save point.
    if (asEdit) {
        QTextCursor c(m_edit->document());
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.insertText(joined);
        c.endEditBlock();
        setCursor(c);
    } else {
        m_edit->setPlainText(joined);
        m_held = m_edit->textCursor();
        m_edit->document()->setModified(false);
    }
    m_exactBreaks = false;
    // States are set after the text is in place, because setting the text creates new blocks.
    // States hold one entry per break, so the last block keeps the default.
    QTextBlock b = m_edit->document()->begin();
    for (int state : std::as_const(states)) {
        b.setUserState(state);
        m_exactBreaks = m_exactBreaks || state != -1;
        b = b.next();
    }
    endUpdate();
}

void ClassicEngine::replaceAllExact(const QString &text)
{
    setExactText(text, true);
}

// ------------------------------------------------------------------ spelling

qint64 ClassicEngine::lineOffset(int index) const
{
    const QTextDocument *d = m_edit->document();
    if (index <= 0)
        return 0;
    // Indexes before the first line give 0, and indexes past the last line give the text's length.
    if (index >= d->blockCount())
        return textLength();
    return toExternal(d->findBlockByNumber(index).position());
}

int ClassicEngine::visibleLineCount() const
{
    // The result is at least 1, and a line spacing of 0 is treated as 1.
    return qMax(1, m_edit->viewport()->height() / qMax(1, m_edit->fontMetrics().lineSpacing()));
}

TextRange ClassicEngine::markAt(MarkKind kind, qint64 offset) const
{
    for (const TextRange &r : list(kind))
        if (offset >= r.start && offset < r.start + r.length)
            return r;
    return {};
}

void ClassicEngine::clearMarksIn(MarkKind kind, qint64 start, qint64 end)
{
    auto it = m_marks.find(int(kind));
    if (it == m_marks.end())
        return;
    const int from = toInternal(start), to = toInternal(end);
    const qsizetype before = it->size();
    it->removeIf([&](const QTextEdit::ExtraSelection &sel) {
        // Only marks lying wholly inside the range are removed; marks that only overlap it stay.
        return sel.cursor.selectionStart() >= from && sel.cursor.selectionEnd() <= to;
    });
    if (it->size() != before)
        showMarks();
}

QPair<int, int> ClassicEngine::takeEditedLines()
{
    if (m_editedFirst < 0)
        return {-1, -1};
    const int last = m_edit->document()->blockCount() - 1;
    const int first = qMin(m_editedFirst, last);
    // The range is inclusive and is clamped to the current blocks, after which the record is
    // reset. For example, with 10 blocks, first 3 and fromEnd 5 give (3, 4). Nothing edited gives
    // (−1, −1).
    const QPair<int, int> out(first, qBound(first, last - m_editedFromEnd, last));
    m_editedFirst = m_editedFromEnd = -1;
    return out;
}
