#pragma once
// The command windows of the split, insert and generator commands. Each is
// created by its menu item, shown modeless, deleted when closed, and acts on
// whatever tab is active when its button is pressed.
#include "commands/LineList.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class TAppForm;

// The program's generator for the insert commands, seeded from the clock once.
RandomEngine &lines2Random();
class QCheckBox;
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
    TAppForm &m_form;
    QLineEdit *m_between;
};

// "Clip Lines"
class TCroplines : public QDialog
{
    Q_OBJECT
public:
    explicit TCroplines(TAppForm &form);
    QRadioButton *choice(int i) const { return m_choices[i]; }
    QSpinBox *count() const { return m_count; }
    void clip();

private:
    TAppForm &m_form;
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
    QTimer m_timer;
};
