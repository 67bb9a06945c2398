#pragma once
// The Find and Replace windows and the search state they share: one next-search
// position and one match-selected flag for the whole main window, whichever
// tab or window searched last.
#include <QDialog>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TAppForm;
class EditorEngine;

// "Find" (replace false) or "Replace": kept for the main window's life, hidden
// when closed, so its texts and match case stay between uses.
class TFindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    TFindReplaceDialog(TAppForm &form, bool replace);
    bool isReplace() const { return m_replaceText != nullptr; }
    QLineEdit *findText() const { return m_findText; }
    QLineEdit *replaceText() const { return m_replaceText; }   // null in Find
    QCheckBox *matchCase() const { return m_matchCase; }
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *replaceAllButton() const { return m_replaceAll; }

private:
    QLineEdit *m_findText = nullptr;
    QLineEdit *m_replaceText = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QPushButton *m_findNext = nullptr;
    QPushButton *m_replace = nullptr;
    QPushButton *m_replaceAll = nullptr;
};

class SearchState : public QObject
{
    Q_OBJECT
public:
    // The main window's one state, made on first use.
    static SearchState &of(TAppForm &f);
    explicit SearchState(TAppForm &f);

    qint64 position = 0;          // characters the next search skips
    bool matchSelected = false;   // the last search found and selected a match
    TFindReplaceDialog *dialog(bool replace);              // made on first use
    TFindReplaceDialog *existingDialog(bool replace) const { return replace ? m_replace : m_find; }

private:
    void watchEditor(EditorEngine *e);
    TAppForm &m_form;
    QPointer<TFindReplaceDialog> m_find, m_replace;
};

// One search step from the shared position with a window's text and options;
// quiet: no "Text not found!" box (Replace All). True when a match was selected.
bool searchStep(TAppForm &f, const QString &what, bool matchCase, const char *caption, bool quiet);
