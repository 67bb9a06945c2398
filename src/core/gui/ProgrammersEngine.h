#pragma once
// The programmer's engine: Scintilla through QScintilla. Scintilla keeps UTF-8
// bytes; every offset crossing this class is converted to and from UTF-16 code
// units through Scintilla's UTF-16 line index. Line breaks are kept as CR LF
// inside; the style found at load or set is remembered for saving.
#include "appearance/CppFoldScanner.h"
#include "core/gui/EditorEngine.h"
#include "core/gui/EngineMacros.h"

#include <QSet>

#include <vector>

class QsciScintilla;

class ProgrammersEngine : public EditorEngine,
      public EngineView,
      public EngineMarks,
      public EngineMacros,
      public EngineProse,
      public EngineStorage
{
    Q_OBJECT
public:
    explicit ProgrammersEngine(QWidget *parent);
    ~ProgrammersEngine() override;

    QWidget *widget() const override;
    bool isProgrammers() const override { return true; }

    QStringList lines() const override;
    int linesCount() const override;
    QString line(int index) const override;
    QString textGet() const override;
    qint64 textLength() const override;
    void textSet(const QString &text) override;
    void loadText(const QString &text) override;
    QString textRange(qint64 start, qint64 end) const override;
    int lineLength(int index) const override;
    void linesAppend(const QString &line) override;
    void linesAddStrings(const QStringList &lines) override;

    qint64 selStart() const override;
    void setSelStart(qint64 offset) override;
    qint64 selLength() const override;
    void setSelLength(qint64 count) override;
    QString selText() const override;
    void setSelText(const QString &text) override;
    void selectAll() override;
    void clearSelection() override;
    void clear() override;

    int caretY() const override;
    int caretX() const override;
    void setCaretY(int line) override;
    void setCaretXY(int column, int line) override;

    void beginUpdate() override;
    void endUpdate() override;
    void redo() override;
    void undo() override;
    bool isModified() const override;
    void setWordWrap(bool on) override;
    bool canUndo() const override;
    QString textForSave() const override;
    TextSnapshot snapshotForSave() const override;
    qsizetype snapshotBufferWanted() const override;
    void adoptSnapshotBuffer(QByteArray buffer) override;
    void ensureCaretVisible() override;
    void setFirstVisibleLine(int line) override;
    int firstVisibleLine() const override;
    void cut() override;
    void copy() override;
    void paste() override;
    void setSavePoint() override;

    void addMark(MarkKind kind, qint64 start, qint64 length) override;
    void clearMarks(MarkKind kind) override;
    QList<TextRange> list(MarkKind kind) const override;

    void setEditorFont(const QFont &font) override;
    QFont editorFont() const override { return m_font; }
    void setColors(const QColor &background, const QColor &foreground) override;
    void setZoom(int steps) override;
    int zoom() const override;
    void setWhitespaceVisible(bool on) override;
    // Line-number gutter: at least three digits, growing with the line count.
    void setLineNumbersVisible(bool on) override;
    bool lineNumbersVisible() const override { return m_lineNumbers; }
    int gutterWidth() const;
    void setActiveLine(bool visible, const QColor &color) override;
    void setFolding(bool on) override;
    void setExtraLineSpacing(int pixels) override;
    void setTabOptions(int width, bool tabsToSpaces, bool tabIndents) override;
    int tabWidth() const override;
    void setRightToLeft(bool) override {}
    bool setHighlighter(const QString &language) override;
    bool print(QPrinter &printer) override;
    int printPageCount(const QPrinter &printer) override;

    QString highlighterName() const override { return m_highlighter; }
    void setKeywordHighlighter(const QString &word) override;
    bool folding() const override { return m_folding; }
    QList<QPair<int, int>> foldRanges() override;
    void setLinkColors(const QColor &link, const QColor &visited) override;
    void setGutterColors(const QColor &background, const QColor &numbers) override;
    void setLineShading(int parity) override;
    int lineShading() const override { return m_shading; }
    bool wordWrap() const override;
    bool whitespaceVisible() const override;
    bool activeLineVisible() const override;
    QColor activeLineColor() const override;
    QColor backgroundColor() const override { return m_paper; }
    QColor textColor() const override { return m_ink; }
    int extraLineSpacing() const override { return m_extraSpacing; }
    bool tabsToSpaces() const override;
    bool tabIndents() const override;
    bool rightToLeft() const override { return false; }

    QString textExact() const override;
    void replaceAllExact(const QString &text) override;

    // ---- spelling (area: aids) ----
    qint64 lineOffset(int index) const override;
    int visibleLineCount() const override;
    bool isProseAt(qint64 offset) const override;
    TextRange markAt(MarkKind kind, qint64 offset) const override;
    void clearMarksIn(MarkKind kind, qint64 start, qint64 end) override;
    QPair<int, int> takeEditedLines() override;

    // What the URL highlighter marks at an offset (on the lines shown, where
    // it marks).
    enum class LinkMark { None, Link, Visited };
    LinkMark linkMarkAt(qint64 offset) const;

    void beginUtf8Load(const Utf8FileScan &scan) override;
    void appendUtf8Load(QByteArrayView part) override;
    void endUtf8Load() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

    // ---- macros (area: aids): the component's recorder and commands
    void recordCommands(bool on) override;
    bool runMacroCommand(quint16 command) override;
    void showBookmark(int number, int line) override;
    void onMacroRecord(unsigned int message, unsigned long wParam, void *lParam);
    // The program's own messages and edits: the recorder keeps only the user's commands.
    mutable bool m_quietRecord = false;
    // The bytes of the last snapshot for a save, used again by the next one.
    mutable QByteArray m_snapshotBuffer;
    bool snapshotBufferFits(qsizetype len) const;
    bool m_recordedCr = false;        // the component types a line break as CR, then LF
    int m_bookmarkHandles[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

private:
    // Offsets go through the component's UTF-16 line index, built on first use.
    void needUtf16Index() const;
    qint64 toExternal(qint64 bytePos) const;
    qint64 toBytePos(qint64 offset) const;
    void applyFontAndColors();
    void noteChange();
    void reserveRoom(qsizetype bytes);
    void startLoad(qsizetype bytes);
    void finishLoad();
    // The component's document: with a style byte per text byte for a
    // highlighter, or without for plain text.
    static constexpr qsizetype kUnstyledLoadBytes = 1 << 20;
    bool hasStyleBytes() const;
    // A new document for the view; keepText moves the text, its marks, the
    // caret and the bookmarks into it (the undo history stays behind).
    void replaceDocument(bool styled, bool keepText);
    bool m_restyledUnsaved = false;   // changed before a restyle that dropped the undo history
    void flushChange();
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const;
    void setUtf8Text(const QByteArray &utf8);
    void fitGutter();
    QsciScintilla *m_sci;
    // A load in parts: the parts' breaks become CR LF unless they are kept.
    bool m_loadConvertsBreaks = false;
    QByteArray m_loadBuffer;
    bool m_loadStopsUndo = false;
    qint64 m_loadUnits = 0;
    qint64 m_knownLength = -1;   // textLength() until the next change; -1 unknown
    bool m_changedInUpdate = false;
    bool m_pendingChange = false;
    bool m_flushQueued = false;
    bool m_lineNumbers = true;
    int m_gutterDigits = 0;
    QFont m_font;
    QColor m_paper = Qt::white;
    QColor m_ink = Qt::black;

    // ---- highlighting, folding and the look (ProgrammersEngineSyntax.cpp)
    void attachLexer(class QsciLexer *lexer, const QString &name);
    // A lexer styles what is shown, the rest while the window is idle. Without
    // one nothing ever styles the text, so idle styling would never finish and
    // the window would wake for it without end.
    void followLexerInIdle();
    void colorLexer();
    void onStyledView();
    void foldUpTo(long line);
    void forgetFoldsFrom(long line);
    void shadeVisibleLines();
    bool clickLink(const QPoint &at);
    // The URL highlighter: indicators over the addresses on the lines shown.
    bool marksAddresses() const;
    void colorLinks();
    void markShownAddresses();
    void markAddresses(long from, long to);
    void clearAddressMarks();
    bool isInAddress(long pos) const;
    struct AddressBytes {
        long start, end;
        QString address;
    };
    std::vector<AddressBytes> addressesIn(long from, long to) const;
    mutable long m_addressLine = -1;       // the line whose addresses isInAddress holds
    mutable std::vector<AddressBytes> m_addressLineAddresses;
    QSet<QString> m_visitedAddresses;
    bool m_addressesStale = true;          // the text changed since the marking
    long m_markedFrom = -1, m_markedTo = -1;
    QString m_highlighter;
    bool m_folding = false;
    bool m_ownFolds = false;             // C++: fold levels from our own scanner
    std::vector<int> m_foldStackAt;      // per line: open folds at its start
    std::vector<char> m_endsInComment;   // per line: ends inside a block comment
    long m_foldedLines = 0;              // lines whose fold level is current
    cppfold::FoldStack m_foldStacks;   // open folds, shared between lines
    int m_shading = 0;
    long m_shadedFrom = -1, m_shadedTo = -1, m_shadedLines = -1;
    int m_extraSpacing = 0;
    QColor m_gutterPaper, m_gutterInk;
    QColor m_link = QColor(0, 0, 255), m_visited = QColor(128, 0, 128);

    // ---- spelling: lines touched since takeEditedLines(), as the first line
    // and the distance of the last one from the end (edits further up leave it).
    void noteEditedBytes(long from, long to);
    long m_editedFirst = -1;
    long m_editedFromEnd = -1;
};

// Every line break (CR LF, CR, LF, U+2028) as CR LF.
QString toCrLfBreaks(const QString &text);
