#pragma once
// "ID Transformer": abbreviations, their matching texts line for line, an input
// column and the output column. Works on its own boxes only.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAppForm;

class TIDTrans : public QDialog
{
    Q_OBJECT
public:
    explicit TIDTrans(TAppForm &form);

    QPlainTextEdit *Memo1 = nullptr;   // abbreviations
    QPlainTextEdit *Memo2 = nullptr;   // matching texts
    QPlainTextEdit *Memo3 = nullptr;   // input
    QPlainTextEdit *Memo4 = nullptr;   // output
    QLabel *Count1 = nullptr;
    QLabel *Count2 = nullptr;
    QPushButton *BitBtn1 = nullptr;    // "Transform"

    void Memo1Change();
    void BitBtn1Click();
};

// The lines of a text box: a final line break adds no line.
QStringList boxLines(const QPlainTextEdit *box);
