#pragma once
// The programmer's engine: Scintilla through QScintilla. Scintilla keeps UTF-8
// bytes; every offset crossing this class is converted to and from UTF-16 code
// units through Scintilla's UTF-16 line index. Line breaks are kept as CR LF
// inside; the style found at load or set is remembered for saving.
#include "core/gui/EditorEngine.h"

class QsciScintilla;

class ProgrammersEngine : public EditorEngine
{
    Q_OBJECT
public:
    explicit ProgrammersEngine(QWidget *parent);
    ~ProgrammersEngine() override;

    QWidget *widget() const override;
    QsciScintilla *editor() const { return m_sci; }
    bool isProgrammers() const override { return true; }

    QStringList lines() const override;
    int linesCount() const override;
    QString line(int index) const override;
    QString textGet() const override;
    qint64 textLength() const override;
    void textSet(const QString &text) override;
    // Sets text already split by the loader, without detecting the style again.
    void loadText(const QString &text);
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
    QString textForSave() const override;

    // Line-number gutter: at least three digits, growing with the line count.
    void setLineNumbersVisible(bool on);
    bool lineNumbersVisible() const { return m_lineNumbers; }

    qint64 toExternal(qint64 bytePos) const;
    qint64 toBytePos(qint64 offset) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    long send(unsigned int msg, unsigned long w = 0, long l = 0) const;
    void setUtf8Text(const QByteArray &utf8);
    void fitGutter();
    QsciScintilla *m_sci;
    bool m_changedInUpdate = false;
    bool m_lineNumbers = true;
    int m_gutterDigits = 0;
};

// Every line break (CR LF, CR, LF, U+2028) as CR LF.
QString toCrLfBreaks(const QString &text);
