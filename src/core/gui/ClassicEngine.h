#pragma once
// The classic engine: a plain multi-line edit control (QPlainTextEdit).
#include "core/gui/EditorEngine.h"
#include "core/gui/EngineMacros.h"

#include <QHash>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

class QPlainTextEdit;
class QTextBlock;

class ClassicEngine : public EditorEngine,
      public EngineView,
      public EngineMarks,
      public EngineMacros,
      public EngineStorage
{
    Q_OBJECT
public:
    explicit ClassicEngine(QWidget *parent);
    ~ClassicEngine() override;

    QWidget *widget() const override;
    bool isProgrammers() const override { return false; }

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
    void redo() override {}
    void undo() override;
    bool isModified() const override;
    void setWordWrap(bool on) override;
    bool canUndo() const override;
    QString textForSave() const override;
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
    QFont editorFont() const override;
    void setColors(const QColor &background, const QColor &foreground) override;
    void setZoom(int steps) override;
    int zoom() const override { return m_zoom; }
    void setWhitespaceVisible(bool) override {}
    void setLineNumbersVisible(bool) override {}
    bool lineNumbersVisible() const override { return false; }
    void setActiveLine(bool, const QColor &) override {}
    void setFolding(bool) override {}
    void setExtraLineSpacing(int) override {}
    void setTabOptions(int, bool, bool) override {}
    int tabWidth() const override { return 8; }
    void setRightToLeft(bool on) override;
    bool setHighlighter(const QString &) override { return false; }
    bool print(QPrinter &printer) override;
    int printPageCount(const QPrinter &) override { return 0; }

    QString highlighterName() const override { return QString(); }
    void setKeywordHighlighter(const QString &) override {}
    bool folding() const override { return false; }
    QList<QPair<int, int>> foldRanges() override { return {}; }
    void setLinkColors(const QColor &, const QColor &) override {}
    void setGutterColors(const QColor &, const QColor &) override {}
    void setLineShading(int) override {}
    int lineShading() const override { return 0; }
    bool wordWrap() const override;
    bool whitespaceVisible() const override { return false; }
    bool activeLineVisible() const override { return false; }
    QColor activeLineColor() const override { return QColor(); }
    QColor backgroundColor() const override;
    QColor textColor() const override;
    int extraLineSpacing() const override { return 0; }
    bool tabsToSpaces() const override { return false; }
    bool tabIndents() const override { return false; }
    bool rightToLeft() const override;

    QString textExact() const override;
    void replaceAllExact(const QString &text) override;

    // ---- spelling (area: aids) ----
    qint64 lineOffset(int index) const override;
    int visibleLineCount() const override;
    TextRange markAt(MarkKind kind, qint64 offset) const override;
    void clearMarksIn(MarkKind kind, qint64 start, qint64 end) override;
    QPair<int, int> takeEditedLines() override;

    void beginUtf8Load(const Utf8FileScan &scan) override;
    void appendUtf8Load(QByteArrayView part) override;
    void endUtf8Load() override;

protected:
    // ---- macros (area: aids): keys translated into the commands they give
    bool eventFilter(QObject *o, QEvent *e) override;
    void recordCommands(bool) override {}
    bool runMacroCommand(quint16 command) override;

private:
    // Offsets: external (line break = 2) <-> document position (line break = 1).
    qint64 toExternal(int pos) const;
    int toInternal(qint64 offset) const;
    void showMarks();

    QPlainTextEdit *m_edit;
    QFont m_font;
    int m_zoom = 0;
    QHash<int, QList<QTextEdit::ExtraSelection>> m_marks;
    bool m_changedInUpdate = false;
    // Some block ends in a break other than CR LF (kept in its user state).
    bool m_exactBreaks = false;
    void setExactText(const QString &text, bool asEdit);
    // ---- spelling: lines touched since takeEditedLines(), as the first block
    // and the distance of the last one from the end (edits further up leave it).
    int m_editedFirst = -1;
    int m_editedFromEnd = -1;
    QByteArray m_utf8Load;   // a load in parts, decoded when it ends

    // While an update is open the document holds its layout back, and the
    // widget must not take a caret in lines not laid out yet: the engine
    // edits through a caret of its own and hands it over when the update ends.
    QTextCursor cursor() const;
    void setCursor(const QTextCursor &c);
    void withWidgetCaret(const std::function<void()> &op);
    void copyHeld();
    QTextCursor m_held;
    int m_revisionAtBegin = 0;
};
