#pragma once
// "Go to...": moves the caret to a line or a character offset of the active
// tab, and shows, continuously, where the caret is and how far one can go.
#include <QDialog>
#include <QTimer>

class QPushButton;
class QRadioButton;
class QSpinBox;
class TAppForm;

class TFormGoTo : public QDialog
{
    Q_OBJECT
public:
    explicit TFormGoTo(TAppForm &form);
    QRadioButton *lineMode() const { return m_line; }
    QRadioButton *offsetMode() const { return m_offset; }
    QSpinBox *here() const { return m_here; }
    QSpinBox *target() const { return m_target; }
    QSpinBox *limit() const { return m_limit; }
    QPushButton *goButton() const { return m_go; }
    // The 50 ms refresh: position and limit of the tab active now.
    void refresh();
    void go();

private:
    void modeClicked();
    TAppForm &m_form;
    QRadioButton *m_line, *m_offset;
    QSpinBox *m_here, *m_target, *m_limit;
    QPushButton *m_go;
    QTimer m_timer;
};
