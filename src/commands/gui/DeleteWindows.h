#pragma once
// The tool windows of the Delete commands.
#include <QDialog>

class TAppForm;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Delete String": its texts are shown untranslated.
class TDeleteCharForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDeleteCharForm(TAppForm &form);
    QRadioButton *starting() const { return m_starting; }
    QRadioButton *ending() const { return m_ending; }
    QLineEdit *string() const { return m_string; }
    QLabel *explanation() const { return m_explanation; }
    void ok();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void updateExplanation();
    TAppForm &m_form;
    QRadioButton *m_starting, *m_ending;
    QLineEdit *m_string;
    QLabel *m_explanation;
};

// "Delete Chars": Delete After or Delete Before, as DeleteAfterMode says.
class TFormDeleteAfterBefore : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDeleteAfterBefore(TAppForm &form);
    QLineEdit *text() const { return m_text; }
    QCheckBox *alsoDelete() const { return m_also; }
    QLabel *label() const { return m_label; }
    void ok();

private:
    TAppForm &m_form;
    QLabel *m_label;
    QLineEdit *m_text;
    QCheckBox *m_also;
};
