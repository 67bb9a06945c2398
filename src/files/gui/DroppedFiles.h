#pragma once
// Files and folders dropped on the main window, the "Drag & Drop Filenames"
// window that types dropped paths into the text, and the "Add Folder" window
// that lists a dropped folder's files for opening.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTreeWidget;
class TAppForm;

// Handles one drop on the main window, items in the order the drop lists them.
void WMDropFiles(TAppForm &f, const QStringList &paths);
void DragDropFilenames1Click(TAppForm &f);

class TDragForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDragForm(TAppForm &form);
    // Inserts each path followed by CR LF at the caret of the active tab.
    void dropPaths(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    TAppForm &m_form;
};

class TFormAddFolder : public QDialog
{
    Q_OBJECT
public:
    TFormAddFolder(TAppForm &form, const QString &folder);
    QString folder() const { return m_folder; }
    QLineEdit *maskEdit() const { return m_mask; }
    QTreeWidget *fileList() const { return m_list; }
    QStringList listedFiles() const;

    void Search1Click();       // "Search"
    void OpenFiles1Click();    // "Open Files"
    void Delete1Click();       // removes the selected items
    void SelectAll1Click();

private:
    TAppForm &m_form;
    QString m_folder;
    QLineEdit *m_mask = nullptr;
    QTreeWidget *m_list = nullptr;
};
