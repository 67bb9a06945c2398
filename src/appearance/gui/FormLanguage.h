#pragma once
// The language window (Help > Language...): the language files found, each
// with its flag or a generic icon, the translators of the selected one, and
// the restart that applies a new choice.
#include <QDialog>
#include <QIcon>

class QComboBox;
class QPlainTextEdit;
class TAppForm;

// The drawn flag of a known language, or the generic globe.
QIcon languageIcon(const QString &name);
// Stores LanguageFile and writes the settings file at once.
void SetLanguageFile(TAppForm &f, const QString &fileName);
void Language1Click(TAppForm &f);

class TFormLanguage : public QDialog
{
public:
    explicit TFormLanguage(TAppForm &form);
    void okClick();

private:
    void showTranslators();

    TAppForm &m_form;
    QComboBox *m_languages = nullptr;
    QPlainTextEdit *m_translators = nullptr;
    QString m_startChoice;
};
