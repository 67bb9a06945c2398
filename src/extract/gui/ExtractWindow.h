#pragma once
// "Extract Text": a template evaluated line by line into the document that was
// active when Extract was pressed, even when another tab is active by the time
// the pages have arrived. Pages are fetched without blocking, with progress and
// Cancel; the template is kept in "extracttext.txt" in the data folder.
#include "core/gui/Document.h"

#include <QDialog>

class PageFetcher;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TAppForm;

class TExtract : public QDialog
{
    Q_OBJECT
public:
    explicit TExtract(TAppForm &form);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;      // "Extract"
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *StatusLabel = nullptr;       // fetch progress, then what failed
    PageFetcher *fetcher() const { return m_fetcher; }

    QString templatePath() const;
    void BitBtn1Click();
    void cancelClick();
    void helpClick();

Q_SIGNALS:
    // The document was rewritten, or the run stopped (fetch cancelled, bad number).
    void extractionDone();

private:
    void loadTemplate();
    void saveTemplate();
    void evaluate();
    TAppForm &m_form;
    PageFetcher *m_fetcher;
    DocumentHandle m_document;   // the run's document, taken at the press
    QStringList m_template;      // the run's template, as it was at the press
};
