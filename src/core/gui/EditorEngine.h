#pragma once
// One editor of a tab, behind the operations every command uses. Offsets are
// UTF-16 code units of the text as textGet() returns it, each line break
// counting as two (CR LF), whatever the engine stores inside. The core holds
// what commands use all the time; the view (look, scrolling, printing), marks,
// macros, prose detection and whole-text loads are facets reached through it.
#include "files/TextEncoding.h"
#include "files/Utf8Scan.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>

class EngineMacros;
class QKeyEvent;
class QPrinter;
class QWidget;
struct MacroEvent;

// Options of a search over a range of the text.
struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;   // Perl syntax
    bool backwards = false;           // the last match in the range instead of the first
};

// A found range in external offsets; start -1 when nothing was found.
struct TextRange {
    qint64 start = -1;
    qint64 length = 0;
    bool found() const { return start >= 0; }
    bool operator==(const TextRange &) const = default;
};

// Kinds of marks laid over the text; each kind has its own look and is
// cleared on its own.
enum class MarkKind {
    FindHighlight,     // every match of a search
    Misspelling,       // a squiggle under a misspelt word
    UnicodeBackground, // non-ASCII characters: yellow behind
    UnicodeForeground, // non-ASCII characters: red text
};

// ---- the view: its widget, its look, scrolling and printing. The classic
// engine ignores what a plain edit control lacks and answers with its defaults.
class EngineView
{
public:
    virtual QWidget *widget() const = 0;

    virtual void setEditorFont(const QFont &font) = 0;
    virtual QFont editorFont() const = 0;
    virtual void setColors(const QColor &background, const QColor &foreground) = 0;
    virtual QColor backgroundColor() const = 0;
    virtual QColor textColor() const = 0;
    virtual void setZoom(int steps) = 0;   // font size steps from the set font
    virtual int zoom() const = 0;
    virtual void setWordWrap(bool on) = 0;
    virtual bool wordWrap() const = 0;
    virtual void setWhitespaceVisible(bool on) = 0;
    virtual bool whitespaceVisible() const = 0;
    virtual void setLineNumbersVisible(bool on) = 0;
    virtual bool lineNumbersVisible() const = 0;
    virtual void setActiveLine(bool visible, const QColor &color) = 0;
    virtual bool activeLineVisible() const = 0;
    virtual QColor activeLineColor() const = 0;
    virtual void setExtraLineSpacing(int pixels) = 0;
    virtual int extraLineSpacing() const = 0;
    virtual void setTabOptions(int width, bool tabsToSpaces, bool tabIndents) = 0;
    virtual int tabWidth() const = 0;
    virtual bool tabsToSpaces() const = 0;
    virtual bool tabIndents() const = 0;
    virtual void setRightToLeft(bool on) = 0;
    virtual bool rightToLeft() const = 0;

    // A syntax highlighter by language name ("cpp", "python", "html", ...);
    // empty or unknown: none. Returns whether one was set. Beyond the
    // languages, "url" marks web addresses and opens them on Ctrl+click
    // (EditorEngine::linkClicked).
    virtual bool setHighlighter(const QString &language) = 0;
    virtual QString highlighterName() const = 0;   // as set; "keyword" for the temporary one; "" none
    // The temporary highlighter: every whole-word occurrence of word on grey.
    virtual void setKeywordHighlighter(const QString &word) = 0;
    virtual void setFolding(bool on) = 0;
    virtual bool folding() const = 0;
    // Fold ranges of the whole text as 0-based (first line, last line).
    virtual QList<QPair<int, int>> foldRanges() = 0;
    virtual void setLinkColors(const QColor &link, const QColor &visited) = 0;
    virtual void setGutterColors(const QColor &background, const QColor &numbers) = 0;
    // Lines painted in the selection colours: 1 odd, 2 even (1-based numbers), 0 none.
    virtual void setLineShading(int parity) = 0;
    virtual int lineShading() const = 0;

    // Scrolls so that line (1-based) is the top line of the view.
    virtual void setFirstVisibleLine(int line) = 0;
    virtual int firstVisibleLine() const = 0;   // 1-based
    // How many lines the view shows at once.
    virtual int visibleLineCount() const = 0;

    // Prints the whole text on a printer (or into a PDF through QPrinter),
    // with the highlighter's colours where the engine has them.
    virtual bool print(QPrinter &printer) = 0;
    // Pages print() would fill on this printer, for the print dialog's range;
    // 0 when the engine offers no range.
    virtual int printPageCount(const QPrinter &printer) = 0;

protected:
    ~EngineView() = default;
};

// ---- marks laid over ranges of the text (find highlights, misspellings,
// non-ASCII characters).
class EngineMarks
{
public:
    virtual void addMark(MarkKind kind, qint64 start, qint64 length) = 0;
    virtual void clearMarks(MarkKind kind) = 0;
    virtual QList<TextRange> list(MarkKind kind) const = 0;
    // The mark of a kind over the character at offset; not found() when none.
    virtual TextRange markAt(MarkKind kind, qint64 offset) const = 0;
    // Clears the marks of a kind inside [start, end), leaving the others.
    virtual void clearMarksIn(MarkKind kind, qint64 start, qint64 end) = 0;
    // The lines (0-based, as the text stands now) that edits touched since the
    // last call, so that only they need a second look; {-1, -1} when none.
    virtual QPair<int, int> takeEditedLines() = 0;

protected:
    ~EngineMarks() = default;
};

// ---- which text is prose: only an engine with highlighters tells; without
// this facet every character is prose.
class EngineProse
{
public:
    // Whether the text at offset is prose to spell-check: everything without a
    // highlighter; with one, only its comments, strings, documentation and text.
    virtual bool isProseAt(qint64 offset) const = 0;

protected:
    ~EngineProse() = default;
};

// ---- the whole text in and out: loads, the save point, every unit kept,
// and filling a text line by line.
class EngineStorage
{
public:
    // A fresh document from a load: every character (NUL included), no undo
    // history, at the save point, caret on line 1.
    virtual void loadText(const QString &text) = 0;
    // A fresh empty document.
    virtual void clear() = 0;
    // Lines added after the last one.
    virtual void linesAppend(const QString &line) = 0;
    virtual void linesAddStrings(const QStringList &lines) = 0;

    // The save point: the state the text had when it was last loaded or saved.
    // Undoing back to it raises EditorEngine::modificationChanged(false).
    virtual void setSavePoint() = 0;

    // The whole text with every unit as stored: lone surrogates, NUL, U+2028,
    // and line breaks as they were set (a lone CR or LF stays lone).
    virtual QString textExact() const = 0;
    // Replaces the whole text as one undoable edit, every unit kept: textExact()
    // and a save (UTF-16 holds every unit) give it back unchanged.
    virtual void replaceAllExact(const QString &text) = 0;

    // A load from a UTF-8 file read in parts (files/Utf8Scan.h): the same fresh
    // document loadText makes from the decoded text, without a UTF-16 copy
    // where the engine keeps UTF-8. begin gets one scan of the whole valid
    // text; the parts follow in order and never split a character or a CR LF
    // pair; end finishes the load.
    virtual void beginUtf8Load(const Utf8FileScan &scan) = 0;
    virtual void appendUtf8Load(QByteArrayView part) = 0;
    virtual void endUtf8Load() = 0;

protected:
    ~EngineStorage() = default;
};

class EditorEngine : public QObject
{
    Q_OBJECT
    // The macro events of the signals below.
    Q_MOC_INCLUDE("aids/MacroFile.h")
public:
    virtual bool isProgrammers() const = 0;

    virtual QStringList lines() const = 0;
    virtual int linesCount() const = 0;
    virtual QString line(int index) const = 0;
    virtual QString textGet() const = 0;
    // Length of textGet() in UTF-16 units, without building the text.
    virtual qint64 textLength() const = 0;
    virtual void textSet(const QString &text) = 0;
    // The text between two offsets (end exclusive), without building the whole text.
    virtual QString textRange(qint64 start, qint64 end) const = 0;
    // The text as a save writes it (line breaks in the engine's style).
    virtual QString textForSave() const = 0;
    // The same text, taken now in a moment and built later on any thread:
    // what a write in the background holds while the user types on.
    using TextSnapshot = std::function<QString()>;
    virtual TextSnapshot snapshotForSave() const;
    // Bytes of fresh memory the next snapshot would have to map (0: none).
    // Mapping costs more than copying; a worker can map a buffer ahead of
    // time and hand it over, so the window thread only copies.
    virtual qsizetype snapshotBufferWanted() const { return 0; }
    virtual void adoptSnapshotBuffer(QByteArray buffer) { Q_UNUSED(buffer); }
    // Grows with every change of the text, undo and redo included: the same
    // number means the same text.
    quint64 textRevision() const { return m_textRevision; }
    // Length of line index (0-based) in UTF-16 units, without its line break.
    virtual int lineLength(int index) const = 0;
    // Offset of the first character of line index (0-based).
    virtual qint64 lineOffset(int index) const = 0;

    virtual qint64 selStart() const = 0;
    virtual void setSelStart(qint64 offset) = 0;
    virtual qint64 selLength() const = 0;
    virtual void setSelLength(qint64 count) = 0;
    virtual QString selText() const = 0;
    virtual void setSelText(const QString &text) = 0;
    virtual void selectAll() = 0;
    virtual void clearSelection() = 0;

    virtual int caretY() const = 0;           // 1-based
    virtual int caretX() const = 0;           // 1-based
    virtual void setCaretY(int line) = 0;
    virtual void setCaretXY(int column, int line) = 0;

    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool isModified() const = 0;

    // Searches [start, end) of the text; an invalid regular expression finds nothing.
    TextRange find(const QString &what, qint64 start, qint64 end, const FindOptions &options) const;
    // Selects a range and scrolls it into view.
    void selectRange(qint64 start, qint64 length);
    virtual void ensureCaretVisible() = 0;

    // Clipboard on the editor itself. The clipboard carries LF line breaks, as
    // every other program on this platform expects.
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;

    // The facets. prose() is null where the engine has no highlighters.
    EngineView *view() const { return m_view; }
    EngineMarks *marks() const { return m_marks; }
    EngineMacros *macros() const { return m_macros; }   // core/gui/EngineMacros.h
    EngineProse *prose() const { return m_prose; }
    EngineStorage *storage() const { return m_storage; }

    // The line breaks the text was read with; a save writes them back.
    LineBreakStyle lineBreakStyle = LineBreakStyle::CrLf;   // programmer's engine only

    // ---- a load's styling (area: files) ----
    // Set before a load whose text gets a lexing highlighter (a language)
    // right after it; the next load uses it and clears it. Without one the
    // programmer's engine keeps no style bytes for a large text; the classic
    // engine has none.
    bool highlighterFollowsLoad = false;

Q_SIGNALS:
    void macroRecorded(const MacroEvent &event);
    // The recorder's keys in this editor: Ctrl+Shift+R (record) and
    // Ctrl+Shift+P (play). Consumed only while something listens.
    void recorderKey(bool play);

    void textChanged();
    void caretMoved();
    void modificationChanged(bool modified);
    void clicked();
    void keyReleased();
    void keyPressed(int key);
    void charTyped(QChar c);
    void mouseMoved();
    void ctrlWheel(int delta);
    void mouseReleased();
    // A right click or the menu key on the editor. While something listens, the
    // component's own context menu stays closed (core/gui/EditorContextMenu.h).
    void contextMenuRequested(const QPoint &globalPos);
    void linkClicked(const QString &address);   // Ctrl+click on a marked web address

protected:
    explicit EditorEngine(QObject *parent = nullptr) : QObject(parent) {}
    // An engine hands over the facets it implements (prose may be null).
    void setFacets(EngineView *view, EngineMarks *marks, EngineMacros *macros, EngineProse *prose,
                   EngineStorage *storage);

    // Watches the editor widget and its viewport and raises the signals above.
    void watch(QWidget *editor, QWidget *viewport);
    bool eventFilter(QObject *o, QEvent *e) override;
    // Called by an engine for every change of its text, as it happens.
    void noteTextRevision() { ++m_textRevision; }
    int m_updateDepth = 0;

private:
    bool recorderKeyEvent(QKeyEvent *k);
    EngineView *m_view = nullptr;
    EngineMarks *m_marks = nullptr;
    EngineMacros *m_macros = nullptr;
    EngineProse *m_prose = nullptr;
    EngineStorage *m_storage = nullptr;
    quint64 m_textRevision = 0;
};


// A text that begins with a key digest line (32 upper-case hexadecimal digits,
// CR LF) is a cipher's output: the engines load it keeping every unit, so a
// saved encoded document opens decodable.
bool startsWithDigestLine(const QString &text);
// The same test on the first bytes of a UTF-8 text.
bool startsWithDigestLine(QByteArrayView utf8);
