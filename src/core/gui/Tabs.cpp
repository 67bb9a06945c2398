// Documents and tabs: the tab strip, creating, naming, activating, clearing and
// closing tabs, the save-before-close question, the window caption and the
// modified marker that follows the active tab.
#include "core/gui/TabCommands.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
const CommandRegistrar tabRows({
    {"CloseTab1", "File", "&Close", QKeySequence(QStringLiteral("Ctrl+W")), "Close", false, false, 300,
     CloseTab1Click},
    {"Clear1", "Edit", "C&lear", {}, "Clear", false, false, 80, Clear1Click},
});

QString fileNameOnly(const QString &path) { return QFileInfo(path).fileName(); }
}

// ------------------------------------------------------------------ the strip

void TAppForm::buildTabStrip(QWidget *central, QVBoxLayout *layout)
{
    m_tabBar = new QTabBar(central);
    m_tabBar->setObjectName(QStringLiteral("TabStrip"));
    m_tabBar->setTabsClosable(true);
    m_tabBar->setMovable(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDocumentMode(true);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setElideMode(Qt::ElideNone);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    tabRow->addWidget(m_tabBar);
    auto *addButton = new QToolButton(central);
    addButton->setObjectName(QStringLiteral("AddTabButton"));
    addButton->setText(QStringLiteral("+"));
    addButton->setAutoRaise(true);
    addButton->setFocusPolicy(Qt::NoFocus);
    tabRow->addWidget(addButton);
    tabRow->addStretch(1);
    layout->addLayout(tabRow);

    connect(addButton, &QToolButton::clicked, this, [this] { YeniSekmeOlustur(); });
    connect(m_tabBar, &QTabBar::currentChanged, this, &TAppForm::onTabActivated);
    connect(m_tabBar, &QTabBar::tabCloseRequested, this, &TAppForm::closeTabButtonClick);
    m_tabBar->installEventFilter(this);

    m_tabChangedTimer.setSingleShot(true);
    m_tabChangedTimer.setInterval(10);
    connect(&m_tabChangedTimer, &QTimer::timeout, this, &TAppForm::TimerTabChangedTimer);
    m_tabCheckTimer.setInterval(50);
    connect(&m_tabCheckTimer, &QTimer::timeout, this, &TAppForm::TimerTabCheckTimer);

    // Window-wide shortcuts without a menu item.
    auto *next = new QAction(this);
    next->setObjectName(QStringLiteral("ActionChangeTab"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    connect(next, &QAction::triggered, this, &TAppForm::nextTab);
    addAction(next);
    m_actions.insert(next->objectName(), next);
    auto *previous = new QAction(this);
    previous->setObjectName(QStringLiteral("ActionPreviousTab"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
    connect(previous, &QAction::triggered, this, &TAppForm::previousTab);
    addAction(previous);
    m_actions.insert(previous->objectName(), previous);
}

bool TAppForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the strip hands the keyboard back to the editor, except with
    // the programmer's engine while wrapping (it would scroll the caret line).
    if (watched == m_tabBar && event->type() == QEvent::MouseButtonRelease
        && !(isProgrammersEngine() && wordWrapOn())) {
        if (EditorEngine *e = currentEditor())
            e->view()->widget()->setFocus();
    }
    // A dialog or tool window of this window went away: the keyboard goes back
    // to the editor, and the window takes the activation back, so that its
    // shortcuts work without a click.
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType() && !watched->inherits("QMenu")) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w->parentWidget() && w->parentWidget()->window() == this)
            QTimer::singleShot(0, this, &TAppForm::returnFocusToEditor);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TAppForm::returnFocusToEditor()
{
    // Never from under another dialog, menu or tool window still up.
    if (!isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    QWidget *active = QApplication::activeWindow();
    if (active && active != this)
        return;
    activateWindow();
    if (EditorEngine *e = currentEditor())
        e->view()->widget()->setFocus(Qt::OtherFocusReason);
}

int TAppForm::tabPositionOfTag(int tag) const
{
    for (int i = 0; i < m_tabBar->count(); ++i)
        if (m_tabBar->tabData(i).toInt() == tag)
            return i;
    return -1;
}

int TAppForm::tagAt(int position) const
{
    if (position < 0 || position >= m_tabBar->count())
        return 0;
    return m_tabBar->tabData(position).toInt();
}

bool TAppForm::BuIsimdeTabVarmi(const QString &TabName) const
{
    for (int i = 0; i < m_tabBar->count(); ++i)
        if (m_tabBar->tabText(i) == TabName)
            return true;
    return false;
}

QString TAppForm::tabCaption(int tag) const
{
    const int pos = tabPositionOfTag(tag);
    return pos >= 0 ? m_tabBar->tabText(pos) : QString();
}

void TAppForm::setTabCaption(int tag, const QString &caption)
{
    const int pos = tabPositionOfTag(tag);
    if (pos >= 0)
        m_tabBar->setTabText(pos, caption);
}

bool TAppForm::tabInUse(int tag) const
{
    return TabTable::validTag(tag) && (!tabs()[tag].fileName.isEmpty() || tabs()[tag].modified);
}

// ------------------------------------------------------------------ creating and activating

void TAppForm::YeniSekmeOlustur()
{
    // Tags are never reused in a run; the table has no slot past the last one.
    const int tag = m_documents.createDocument();
    if (!tag) {
        showWarning(Translate("No more tabs can be opened in this session."));
        return;
    }
    m_documents.makeCurrent(tag);
    m_creatingTab = true;
    const int pos = m_tabBar->addTab(QString());
    m_tabBar->setTabData(pos, tag);
    m_tabBar->setCurrentIndex(pos);
    m_creatingTab = false;
    m_documents.makeCurrent(tag);

    // "New N": the counter never goes back, and a number whose caption some
    // tab already shows (a file named "New 5") is skipped.
    m_tabBar->setUpdatesEnabled(false);
    QString caption;
    do {
        caption = Translate("New") + u' ' + QString::number(m_documents.nextNewTabNumber());
    } while (BuIsimdeTabVarmi(caption));
    m_tabBar->setTabText(pos, caption);
    m_tabBar->setTabIcon(pos, QIcon());
    m_tabBar->setUpdatesEnabled(true);
    setWindowTitle(caption + QStringLiteral(" - ") + appTitle());

    try {
        MemoOlustur();
    } catch (const std::exception &ex) {
        reportCaught(QStringLiteral("MemoCreate Error"), QString::fromUtf8(ex.what()));
    }
    if (EditorEngine *e = editorOf(tag))
        m_editors->setCurrentWidget(e->view()->widget());
    m_status->showTab(tag);
    showSaveState();
    m_tabChangedTimer.start();
}

void TAppForm::onTabActivated(int position)
{
    const int tag = tagAt(position);
    if (tag <= 0 || m_creatingTab)
        return;
    try {
        m_documents.makeCurrent(tag);
        EditorEngine *e = editorOf(tag);
        if (!e)
            return;
        m_editors->setCurrentWidget(e->view()->widget());
        updateWindowCaption();
        m_status->showTab(tag);
        showSaveState();
        // The unclean-exit marker follows the active tab.
        if (readyFlag())
            writeUnsavedMarker(tabs()[tag].modified);
        Q_EMIT activeTabChanged(tag);
    } catch (const std::exception &ex) {
        reportCaught(QStringLiteral("Tab Change Error"), QString::fromUtf8(ex.what()));
    }
    m_tabChangedTimer.start();
}

void TAppForm::TimerTabChangedTimer()
{
    m_tabChangedTimer.stop();
    if (EditorEngine *e = currentEditor())
        e->view()->widget()->setFocus();
    // Highlighter of the tab and the spell checker are re-attached by their areas.
    runLifecycleHooks(LifecycleStage::TabChanged, *this, currentTag());
}

void TAppForm::activateTab(int position)
{
    if (position >= 0 && position < m_tabBar->count())
        m_tabBar->setCurrentIndex(position);
}

void TAppForm::nextTab()
{
    const int n = m_tabBar->count();
    if (n > 0)
        activateTab((m_tabBar->currentIndex() + 1) % n);
}

void TAppForm::previousTab()
{
    const int n = m_tabBar->count();
    if (n > 0)
        activateTab((m_tabBar->currentIndex() - 1 + n) % n);
}

void TAppForm::updateWindowCaption()
{
    const QString file = tabs()[currentTag()].fileName;
    const QString shown = file.isEmpty() ? tabCaption(currentTag()) : fileNameOnly(file);
    setWindowTitle(shown + QStringLiteral(" - ") + appTitle());
    m_applicationTitle = windowTitle();
}

// ------------------------------------------------------------------ save before close

bool TAppForm::Kapatalimmi(int TabTag, int position)
{
    const int tag = TabTag == -1 ? currentTag() : TabTag;
    const int pos = position == -1 ? m_tabBar->currentIndex() : position;
    runLifecycleHooks(LifecycleStage::StopKeypressAutomation, *this, tag);
    if (!TabTable::validTag(tag) || !tabs()[tag].modified)
        return true;

    if (!tabs()[tag].fileName.isEmpty()) {
        const QString file = tabs()[tag].fileName;
        switch (askYesNo(Translate("Do you want to save this file before exit?") + QStringLiteral("\r\r") + file, true)) {
        case DialogButton::Yes:
            // The document's own encoding: the Save dialog's last choice was
            // made for another document.
            if (!Memo1Kaydet(tag, file, -1))
                return false;
            afterSaveBeforeClose(tag, pos);
            return true;
        case DialogButton::No:
            return true;
        default:
            m_startup.setCloseCancelled(true);
            return false;
        }
    }

    const QString caption = pos >= 0 && pos < m_tabBar->count() ? m_tabBar->tabText(pos) : tabCaption(tag);
    switch (askYesNo(Translate("Do you want to save the current file before exit?") + QStringLiteral("\r\r") + caption, true)) {
    case DialogButton::Yes: {
        SaveTextFileDialogDefaultEncodingAyarla();
        QString fileName;
        int encodingIndex = saveDialogEncodingIndex();
        if (!showSaveDialog(fileName, encodingIndex))
            return false;
        if (!Memo1Kaydet(tag, fileName, encodingIndex))
            return false;
        // Named only once the file is really written.
        tabs().setFileName(tag, fileName);
        afterSaveBeforeClose(tag, pos);
        return true;
    }
    case DialogButton::No:
        return true;
    default:
        m_startup.setCloseCancelled(true);
        return false;
    }
}

void TAppForm::afterSaveBeforeClose(int tag, int position)
{
    tabs().setModified(tag, false);
    writeUnsavedMarker(false);
    const QString bare = fileNameOnly(tabs()[tag].fileName);
    // The caption shows the active tab; a tab closed with its own button may be another one.
    if (tag == currentTag()) {
        setWindowTitle(bare + QStringLiteral(" - ") + appTitle());
        m_applicationTitle = windowTitle();
    }
    if (position >= 0 && position < m_tabBar->count())
        m_tabBar->setTabText(position, bare);
}

// ------------------------------------------------------------------ closing

void TAppForm::deleteSnapshotOf(int tag)
{
    // Only the snapshot this document was written to or restored from: two
    // documents may share a bare file name ("a.txt", "a (2).txt").
    const Document *d = documentOf(tag);
    const QString name = d ? d->snapshotName() : QString();
    // A name read from the snapshot index is not a path: never let it reach
    // outside the snapshot folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/')
        || name.contains(u'\\'))
        return;
    const QString file = snapshotFolder() + name;
    if (QFileInfo(file).isFile())
        QFile::remove(file);
}

void TAppForm::freeTab(int tag)
{
    // Work still holding the document hears closing() and lets go; the
    // editor goes with the document.
    tabs().remove(tag);
}

bool TAppForm::tabMayClose(int tag, int position)
{
    // The last empty tab is never closed.
    if (!tabs()[tag].modified && tabs()[tag].fileName.isEmpty() && m_tabBar->count() == 1)
        return false;
    try {
        return Kapatalimmi(tag, position);
    } catch (const std::exception &ex) {
        // A failed save: the tab stays open and modified.
        showGeneralError(QString::fromUtf8(ex.what()));
        return false;
    }
}

bool TAppForm::closeTab(int position)
{
    const int tag = tagAt(position);
    if (tag <= 0 || !tabMayClose(tag, position))
        return false;
    runLifecycleHooks(LifecycleStage::TabClosing, *this, tag);
    const int pos = tabPositionOfTag(tag);
    deleteSnapshotOf(tag);
    freeTab(tag);
    try {
        if (pos >= 0)
            m_tabBar->removeTab(pos);
    } catch (const std::exception &ex) {
        reportCaught(QStringLiteral("DeleteTab Error"), QString::fromUtf8(ex.what()));
    }
    return true;
}

void CloseTab1Click(TAppForm &f)
{
    const int pos = f.tabBar()->currentIndex();
    if (pos >= 0)
        f.closeTab(pos);
    if (f.tabBar()->count() == 0)
        f.YeniSekmeOlustur();
}

void TAppForm::closeTabButtonClick(int position)
{
    if (!closeTab(position))
        return;
    m_tabCheckCounter = 20;
    m_tabCheckTimer.start();
}

void TAppForm::TimerTabCheckTimer()
{
    // For about a second after a close button, make sure a tab exists and is active.
    --m_tabCheckCounter;
    if (m_tabCheckCounter < 1) {
        m_tabCheckTimer.stop();
        return;
    }
    if (m_tabBar->count() == 0)
        YeniSekmeOlustur();
    else if (m_tabBar->currentIndex() < 0)
        activateTab(0);
}

bool TAppForm::tabCheckTimerActive() const { return m_tabCheckTimer.isActive(); }

// ------------------------------------------------------------------ clearing

void Clear1Click(TAppForm &f)
{
    runLifecycleHooks(LifecycleStage::ClearTab, f, f.currentTag());
    const int tag = f.currentTag();
    if (!f.currentEditor())
        return;
    const TabRecord &tab = f.tabs()[tag];
    if (!tab.modified) {
        f.MemoSifirla();
        return;
    }
    try {
        if (!tab.fileName.isEmpty()) {
            const QString file = tab.fileName;
            switch (f.askYesNo(Translate("Do you want to save this file?") + QStringLiteral("\r\r") + file, true)) {
            case DialogButton::Yes:
                if (f.Memo1Kaydet(tag, file, -1))
                    f.MemoSifirla();
                break;
            case DialogButton::No:
                f.MemoSifirla();
                break;
            default:
                break;
            }
            return;
        }
        switch (f.askYesNo(Translate("Do you want to save the current file?"), true)) {
        case DialogButton::Yes: {
            f.SaveTextFileDialogDefaultEncodingAyarla();
            QString fileName;
            int encodingIndex = f.saveDialogEncodingIndex();
            if (f.showSaveDialog(fileName, encodingIndex) && f.Memo1Kaydet(tag, fileName, encodingIndex))
                f.MemoSifirla();
            break;
        }
        case DialogButton::No:
            f.MemoSifirla();
            break;
        default:
            break;
        }
    } catch (const std::exception &ex) {
        // A failed save leaves the text and its state as they were.
        f.showGeneralError(QString::fromUtf8(ex.what()));
    }
}
