#pragma once
// One editor of a tab, behind the operations every command uses. Offsets are
// UTF-16 code units of the text as textGet() returns it, each line break
// counting as two (CR LF), whatever the engine stores inside.
#include "files/TextEncoding.h"

#include <QObject>
#include <QStringList>

class QWidget;

class EditorEngine : public QObject
{
    Q_OBJECT
public:
    explicit EditorEngine(QObject *parent = nullptr) : QObject(parent) {}
    ~EditorEngine() override = default;

    virtual QWidget *widget() const = 0;
    virtual bool isProgrammers() const = 0;

    virtual QStringList lines() const = 0;
    virtual int linesCount() const = 0;
    virtual QString line(int index) const = 0;
    virtual QString textGet() const = 0;
    // Length of textGet() in UTF-16 units, without building the text.
    virtual qint64 textLength() const = 0;
    virtual void textSet(const QString &text) = 0;
    virtual void linesAppend(const QString &line) = 0;
    virtual void linesAddStrings(const QStringList &lines) = 0;

    virtual qint64 selStart() const = 0;
    virtual void setSelStart(qint64 offset) = 0;
    virtual qint64 selLength() const = 0;
    virtual void setSelLength(qint64 count) = 0;
    virtual QString selText() const = 0;
    virtual void setSelText(const QString &text) = 0;
    virtual void selectAll() = 0;
    virtual void clearSelection() = 0;
    virtual void clear() = 0;

    virtual int caretY() const = 0;           // 1-based
    virtual int caretX() const = 0;           // 1-based
    virtual void setCaretY(int line) = 0;
    virtual void setCaretXY(int column, int line) = 0;

    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void redo() = 0;
    virtual void undo() = 0;
    virtual bool isModified() const = 0;

    virtual void setWordWrap(bool on) = 0;

    // Encoding state recorded by the last load, and the write-BOM flag.
    TextEncoding encoding = TextEncoding::Utf8;
    bool writeBom = false;
    LineBreakStyle lineBreakStyle = LineBreakStyle::CrLf;   // programmer's engine only

    // The text as a save writes it (line breaks in the engine's style).
    virtual QString textForSave() const = 0;

Q_SIGNALS:
    void textChanged();
    void clicked();
    void keyReleased();
    void keyPressed(int key);
    void charTyped(QChar c);
    void mouseMoved();
    void ctrlWheel(int delta);
    void mouseReleased();

protected:
    // Watches the editor widget and its viewport and raises the signals above.
    void watch(QWidget *editor, QWidget *viewport);
    bool eventFilter(QObject *o, QEvent *e) override;
    int m_updateDepth = 0;
};

// Programmatic edits raise no change notification while this is above zero.
