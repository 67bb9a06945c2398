#pragma once
// The cipher's key window: the caption, "Encode" or "Decode", selects the
// operation; "OK" applies it to the active document and closes the window.
#include "extract/TextCipher.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TAppForm;

class Tcrypt : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Encode, Decode };
    Tcrypt(TAppForm &form, Mode mode);

    QPlainTextEdit *Memo1 = nullptr;   // the key
    QPushButton *LoadButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The key as the box holds it, lines separated by CR LF.
    QString key() const;
    void loadFromFile();
    void saveToFile();
    void okClick();

private:
    TAppForm &m_form;
    Mode m_mode;
    KeyFileText m_loadedAs;
};
