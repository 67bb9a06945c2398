// Dropping files and folders: on the main window (open or list them), on the
// Drag & Drop Filenames window (type their paths), and the Add Folder window.
#include "files/gui/DroppedFiles.h"

#include "commands/gui/ToolWindowSupport.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "files/gui/RecentFiles.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Collects the dropped URLs that name local files; other URLs are skipped, and a null or URL-less
// payload gives an empty list, which every caller here takes as "not a file drop". QDir::cleanPath
// also drops a trailing slash, so "/home/a/../b/" becomes "/home/b".
QStringList localPaths(const QMimeData *data)
{
    QStringList out;
    if (!data || !data->hasUrls())
        return out;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            out << QDir::cleanPath(url.toLocalFile());
    return out;
}

// Sees drags over any part of the main window (the editors take text drops
// themselves) and turns dropped files into WMDropFiles.
class MainWindowDrops : public QObject
{
public:
    // The form is the parent, so the filter is deleted with the form.
    explicit MainWindowDrops(TAppForm &form) : QObject(&form), m_form(form) {}

protected:
    // Installed on the whole application, so it sees events for every object. Returning true
    // consumes the event; returning false lets the target widget handle it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // A QDialog is a window of its own, so drops on TDragForm or TFormAddFolder fail this test
        // and reach their own handlers.
        if (!w || w->window() != &m_form)
            return false;
        // The cast holds for all three types: QDragEnterEvent and QDragMoveEvent both derive from
        // QDropEvent.
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = localPaths(drop->mimeData());
        // A drag with no local files, such as plain text, is left to the widget under it, so an
        // editor can still take a text drop.
        if (paths.isEmpty())
            return false;
        // Enter and move must be accepted too, or Qt never delivers the drop. The copy action
        // leaves the dragged files where they are.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (t == QEvent::Drop)
            WMDropFiles(m_form, paths);
        return true;
    }

private:
    TAppForm &m_form;
};

// Runs at the WindowCreating stage with order 40 and watches the form from then on.
const LifecycleRegistrar acceptDrops(LifecycleStage::WindowCreating, 40, [](TAppForm &f, int) {
    qApp->installEventFilter(new MainWindowDrops(f));
    return true;
});

// Adds the "Drag Drop Filenames" item to the Insert menu at position 610.
const CommandRegistrar dropRows({
    menuItem("DragDropFilenames1", "Insert", "Drag Drop Filenames", DragDropFilenames1Click, 610),
});

} // namespace

// Each path is handled on its own. A file that fails to load shows its error, and the loop goes on
// with the next path.
void WMDropFiles(TAppForm &f, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isFile()) {
            try {
                // An already open file is only brought to its tab, not read again.
                f.DosyayiGuzelAc(path);
            } catch (const std::exception &ex) {
                f.showGeneralError(QString::fromUtf8(ex.what()));
            }
            // Brings the main window forward, which the drag source may still cover.
            f.raise();
            f.activateWindow();
        } else if (info.isDir()) {
            // localPaths strips the trailing slash, so one is added back before the folder is
            // handed to the window.
            auto *w = new TFormAddFolder(f, path.endsWith(u'/') ? path : path + u'/');
            w->show();
        } else {
            // Covers a path that vanished between drag and drop, and anything that is neither file
            // nor folder, such as a broken symbolic link.
            showWarningBox(f, Translate("File does NOT exist:") + u' ' + path);
        }
    }
}

void DragDropFilenames1Click(TAppForm &f) { openToolWindow<TDragForm>(f); }

// ------------------------------------------------------------------ Drag & Drop Filenames

TDragForm::TDragForm(TAppForm &form) : QDialog(&form), m_form(form)
{
    setObjectName(QStringLiteral("DragForm"));
    auto *layout = new QVBoxLayout(this);
    // Not translated; a label shows '&' as it is.
    auto *label = new QLabel(QStringLiteral("DRAG & DROP\nFILES and FOLDERS\nHERE"), this);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    setupToolWindow(this, Translate("Drag & Drop Filenames"));
    // Without this, the three drag handlers below are never called.
    setAcceptDrops(true);
    resize(360, 240);
}

// Ignored when nothing was dropped or no editor is open. The paths are joined with CR LF, and one
// more follows the last, so ["a", "b"] inserts "a\r\nb\r\n" and the caret ends on a fresh line.
// The text replaces the current selection.
void TDragForm::dropPaths(const QStringList &paths)
{
    if (paths.isEmpty() || !m_form.currentEditor())
        return;
    // One edit for the whole drop: one undo step.
    m_form.MemoSelTextSet(paths.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    m_form.ImlecNerede();
}

void TDragForm::dragEnterEvent(QDragEnterEvent *e)
{
    if (!localPaths(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

// Uses the same test as dragEnterEvent. A move that is not accepted refuses the drop at that spot.
void TDragForm::dragMoveEvent(QDragMoveEvent *e)
{
    if (!localPaths(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

// Drops without local files are left unaccepted, and nothing is inserted.
void TDragForm::dropEvent(QDropEvent *e)
{
    const QStringList paths = localPaths(e->mimeData());
    if (paths.isEmpty())
        return;
    e->acceptProposedAction();
    dropPaths(paths);
}

// ------------------------------------------------------------------ Add Folder

TFormAddFolder::TFormAddFolder(TAppForm &form, const QString &folder)
    : QDialog(&form), m_form(form), m_folder(folder)
{
    setObjectName(QStringLiteral("FormAddFolder"));
    auto *layout = new QVBoxLayout(this);
    auto *path = new QLabel(folder, this);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(path);

    auto *searchRow = new QHBoxLayout;
    // An empty mask is also read as "*" when searching.
    m_mask = new QLineEdit(QStringLiteral("*"), this);
    auto *search = new QPushButton(Translate("Search"), this);
    searchRow->addWidget(m_mask, 1);
    searchRow->addWidget(search);
    layout->addLayout(searchRow);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({Translate("Files")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    // Extended selection lets Delete remove many rows at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The actions added to the list below become its context menu.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *del = new QAction(Translate("Delete"), m_list);
    del->setShortcut(QKeySequence::Delete);
    // The Delete key acts only while the list has focus, so Delete typed in the mask field still
    // edits the text there.
    del->setShortcutContext(Qt::WidgetShortcut);
    auto *all = new QAction(Translate("Select All"), m_list);
    m_list->addAction(del);
    m_list->addAction(all);
    layout->addWidget(m_list, 1);

    auto *buttons = new QHBoxLayout;
    auto *open = new QPushButton(Translate("Open Files"), this);
    auto *close = new QPushButton(Translate("Close"), this);
    buttons->addStretch(1);
    buttons->addWidget(open);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(search, &QPushButton::clicked, this, &TFormAddFolder::Search1Click);
    // Enter in the mask field runs the search, as the button does.
    connect(m_mask, &QLineEdit::returnPressed, this, &TFormAddFolder::Search1Click);
    connect(open, &QPushButton::clicked, this, &TFormAddFolder::OpenFiles1Click);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(del, &QAction::triggered, this, &TFormAddFolder::Delete1Click);
    connect(all, &QAction::triggered, this, &TFormAddFolder::SelectAll1Click);
    setupToolWindow(this, Translate("Add Folder"));
    resize(640, 420);
    // A dropped folder shows its files at once.
    Search1Click();
}

// Returns every listed row in list order, selected or not. This is the set that Open Files opens.
QStringList TFormAddFolder::listedFiles() const
{
    QStringList out;
    out.reserve(m_list->topLevelItemCount());
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        out << m_list->topLevelItem(i)->text(0);
    return out;
}

// Each search replaces the list. One mask is used as a single name pattern. The iterator walks
// every subdirectory and returns only files, hidden and system ones included, each as a full path
// under m_folder.
void TFormAddFolder::Search1Click()
{
    m_list->clear();
    const QString mask = m_mask->text().isEmpty() ? QStringLiteral("*") : m_mask->text();
    QList<QTreeWidgetItem *> items;
    QDirIterator it(m_folder, {mask}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        items << new QTreeWidgetItem(QStringList{it.next()});
    m_list->addTopLevelItems(items);
}

// Warns and stops when the list is empty. Otherwise each file goes through DosyayiGuzelAc, and a
// failure on one file shows its error and moves on to the next.
void TFormAddFolder::OpenFiles1Click()
{
    const QStringList files = listedFiles();
    if (files.isEmpty()) {
        showWarningBox(m_form, Translate("Please add files!"));
        return;
    }
    for (const QString &file : files) {
        try {
            m_form.DosyayiGuzelAc(file);
        } catch (const std::exception &ex) {
            m_form.showGeneralError(QString::fromUtf8(ex.what()));
        }
    }
}

// Deleting a QTreeWidgetItem also removes it from its tree, so this clears the selected rows.
void TFormAddFolder::Delete1Click() { qDeleteAll(m_list->selectedItems()); }

void TFormAddFolder::SelectAll1Click() { m_list->selectAll(); }
