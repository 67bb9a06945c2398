#pragma once
// The tool windows of the Filter commands.
#include <QDialog>

class TAppForm;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

// "Filter Lines using Text": texts untranslated.
class TFilter : public QDialog
{
    Q_OBJECT
public:
    explicit TFilter(TAppForm &form);
    QRadioButton *unwanted() const { return m_unwanted; }
    QRadioButton *wanted() const { return m_wanted; }
    QLineEdit *unwantedText() const { return m_unwantedText; }
    QLineEdit *wantedText() const { return m_wantedText; }
    QRadioButton *test(int i) const { return m_tests[i]; }   // Contains, Starts With, Ends With
    QCheckBox *caseSensitive() const { return m_case; }
    void filter();

private:
    void updateEdits();
    TAppForm &m_form;
    QRadioButton *m_unwanted, *m_wanted;
    QLineEdit *m_unwantedText, *m_wantedText;
    QRadioButton *m_tests[3];
    QCheckBox *m_case;
};

// "Filter Lines using Characters": texts untranslated.
class TFilterCharacter : public QDialog
{
    Q_OBJECT
public:
    explicit TFilterCharacter(TAppForm &form);
    QRadioButton *unwanted() const { return m_unwanted; }
    QRadioButton *wanted() const { return m_wanted; }
    QLineEdit *unwantedChars() const { return m_unwantedChars; }
    QLineEdit *wantedChars() const { return m_wantedChars; }
    void filter();

private:
    TAppForm &m_form;
    QRadioButton *m_unwanted, *m_wanted;
    QLineEdit *m_unwantedChars, *m_wantedChars;
};

// "using Text Length": stays open after filtering.
class TFilterUsingLength : public QDialog
{
    Q_OBJECT
public:
    explicit TFilterUsingLength(TAppForm &form);
    QRadioButton *lessThan() const { return m_less; }
    QRadioButton *moreThan() const { return m_more; }
    QSpinBox *lessValue() const { return m_lessValue; }
    QSpinBox *moreValue() const { return m_moreValue; }
    void filter();

private:
    TAppForm &m_form;
    QRadioButton *m_less, *m_more;
    QSpinBox *m_lessValue, *m_moreValue;
};

// "Find Lines": lists the active tab's lines holding the search text, live.
class TFormFindLines : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFindLines(TAppForm &form);
    QLineEdit *search() const { return m_search; }
    QPlainTextEdit *results() const { return m_results; }
    void refresh();

private:
    TAppForm &m_form;
    QLineEdit *m_search;
    QPlainTextEdit *m_results;
};
