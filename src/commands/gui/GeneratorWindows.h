/*
 * Declares the three Generator tool windows as QDialogs. Each keeps a reference to TAppForm and
 * raw pointers to widgets that its constructor creates with the dialog as parent. Public accessors
 * expose those widgets, and the action methods are public as well. TFormLinesToFiles holds its
 * QTimer by value, which is why QTimer's full header is included here while the widget classes are
 * only forward-declared.
 */
#pragma once
// The tool windows of the Generator commands.
#include <QDialog>
#include <QTimer>

class TAppForm;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "Random Number Generator"
class TFormRandomNumber : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRandomNumber(TAppForm &form);
    QSpinBox *minimum() const { return m_min; }
    QSpinBox *maximum() const { return m_max; }
    QSpinBox *numbers() const { return m_count; }
    void generate();

private:
    TAppForm &m_form;
    QSpinBox *m_min, *m_max, *m_count;
};

// "Random Text Generator"
class TFormRandomText : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRandomText(TAppForm &form);
    QSpinBox *length() const { return m_length; }
    QCheckBox *set(int i) const { return m_sets[i]; }   // integers, lower, upper, others
    QPlainTextEdit *others() const { return m_others; }
    void generate();

private:
    TAppForm &m_form;
    QSpinBox *m_length;
    QCheckBox *m_sets[4];
    QPlainTextEdit *m_others;
};

// "Export Lines to Files"
class TFormLinesToFiles : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLinesToFiles(TAppForm &form);
    QLineEdit *folder() const { return m_folder; }
    QSpinBox *numberOfFiles() const { return m_files; }
    void browse();
    void save();
    void refreshCount();

private:
    TAppForm &m_form;
    QLineEdit *m_folder;
    QSpinBox *m_files;
    // The timer is held by value, so it stops and is destroyed together with the dialog.
    QTimer m_timer;
};
