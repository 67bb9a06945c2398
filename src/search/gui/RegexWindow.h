#pragma once
// "Regular Expression": replaces every match in the active tab's text, or
// replaces the text by the list of matches found line by line.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAppForm;

class TFormRegEx : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRegEx(TAppForm &form);
    QPlainTextEdit *pattern() const { return m_pattern; }
    QPlainTextEdit *replacement() const { return m_replacement; }
    QRadioButton *replaceMode() const { return m_replaceMode; }
    QRadioButton *listMode() const { return m_listMode; }
    QPushButton *executeButton() const { return m_execute; }
    // Acts on the tab active now.
    void execute();

private:
    TAppForm &m_form;
    QPlainTextEdit *m_pattern, *m_replacement;
    QRadioButton *m_replaceMode, *m_listMode;
    QPushButton *m_execute;
};
