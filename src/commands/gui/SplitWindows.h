/*
 * Declares the five tool windows. Each holds a reference to the form it edits, which is also its
 * Qt parent, and raw pointers to its input widgets, which are children of the window and are
 * deleted with it. The accessors expose those widgets, and the public ok, clip and insert methods
 * take the same path as pressing the button.
 */
#pragma once
// The tool windows of the Split commands.
#include <QDialog>

class TAppForm;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

// "Combine Lines"
class TSeparate : public QDialog
{
    Q_OBJECT
public:
    explicit TSeparate(TAppForm &form);
    QLineEdit *between() const { return m_between; }
    void ok();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The form is the dialog's parent, so it outlives the window and the reference stays valid.
    TAppForm &m_form;
    QLineEdit *m_between;
};

// "Clip Lines"
class TCroplines : public QDialog
{
    Q_OBJECT
public:
    explicit TCroplines(TAppForm &form);
    // i must lie in 0 to 3; it is not checked.
    QRadioButton *choice(int i) const { return m_choices[i]; }
    QSpinBox *count() const { return m_count; }
    void clip();

private:
    TAppForm &m_form;
    // The order matches the ClipMode mapping in clip().
    QRadioButton *m_choices[4];
    QSpinBox *m_count;
};

// "Insert Numbers"
class TNumberform : public QDialog
{
    Q_OBJECT
public:
    explicit TNumberform(TAppForm &form);
    QSpinBox *start() const { return m_start; }
    QSpinBox *stop() const { return m_stop; }
    QSpinBox *increment() const { return m_increment; }
    void ok();

private:
    TAppForm &m_form;
    QSpinBox *m_start, *m_stop, *m_increment;
};

// "Insert Text"
class TFormInsertText : public QDialog
{
    Q_OBJECT
public:
    explicit TFormInsertText(TAppForm &form);
    QLineEdit *beginning() const { return m_beginning; }
    QLineEdit *end() const { return m_end; }
    void ok();

private:
    TAppForm &m_form;
    QLineEdit *m_beginning, *m_end;
};

// "Insert Same Text Multiple Times"
class TFormSameTextMultiple : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSameTextMultiple(TAppForm &form);
    QPlainTextEdit *text() const { return m_text; }
    QSpinBox *times() const { return m_times; }
    void insert();

private:
    TAppForm &m_form;
    QPlainTextEdit *m_text;
    QSpinBox *m_times;
};
