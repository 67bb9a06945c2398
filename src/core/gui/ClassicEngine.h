#pragma once
// The classic engine: a plain multi-line edit control (QPlainTextEdit).
#include "core/gui/EditorEngine.h"

class QPlainTextEdit;
class QTextBlock;

class ClassicEngine : public EditorEngine
{
    Q_OBJECT
public:
    explicit ClassicEngine(QWidget *parent);
    ~ClassicEngine() override;

    QWidget *widget() const override;
    QPlainTextEdit *edit() const { return m_edit; }
    bool isProgrammers() const override { return false; }

    QStringList lines() const override;
    int linesCount() const override;
    QString line(int index) const override;
    QString textGet() const override;
    qint64 textLength() const override;
    void textSet(const QString &text) override;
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
    QString textForSave() const override { return textGet(); }

    // Offsets: external (line break = 2) <-> document position (line break = 1).
    qint64 toExternal(int pos) const;
    int toInternal(qint64 offset) const;

private:
    QPlainTextEdit *m_edit;
    bool m_changedInUpdate = false;
};
