// The main window's life: the hook registry other areas plug into, window
// creation, the deferred start-up (command line, recovery, printing, close on
// request), the hand-over from a later start, the close sequence and restart.
#include "core/gui/Lifecycle.h"

#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/Languages.h"
#include "core/gui/AppForm.h"
#include "core/gui/SettingChecks.h"
#include "core/gui/SingleInstance.h"
#include "core/gui/TestReport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
const QString kCompanyName = QStringLiteral("TESSARY");
const QString kProductName = QStringLiteral("Scrivora");

// Kept sorted by stage, then order number.
using HookKey = std::pair<LifecycleStage, int>;
std::multimap<HookKey, LifecycleHook> &lifecycleHooks()
{
    static std::multimap<HookKey, LifecycleHook> hooks;
    return hooks;
}

// The stage's hooks, first to last. A plain iterator pair: the clang the
// sanitizer build uses cannot instantiate std::ranges::subrange over a map.
struct HookRange {
    std::multimap<HookKey, LifecycleHook>::iterator first, last;
    auto begin() const { return first; }
    auto end() const { return last; }
};
HookRange stageHooks(LifecycleStage stage)
{
    auto &hooks = lifecycleHooks();
    return {hooks.lower_bound({stage, std::numeric_limits<int>::min()}),
            hooks.upper_bound({stage, std::numeric_limits<int>::max()})};
}

// A path given from outside (command line, a later start): a folder or a
// missing file gets its error box and is skipped.
bool isOpenablePath(TAppForm &f, const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isDir()) {
        f.showError(path + Translate(" is a directory!"));
        return false;
    }
    if (!fi.exists()) {
        f.showError(path + Translate(" does not exist!"));
        return false;
    }
    return true;
}
}

// ------------------------------------------------------------------ hooks

LifecycleRegistrar::LifecycleRegistrar(LifecycleStage stage, int order, LifecycleHook hook)
{
    lifecycleHooks().emplace(HookKey{stage, order}, std::move(hook));
}

bool runLifecycleHooks(LifecycleStage stage, TAppForm &form, int tag)
{
    bool ok = true;
    for (auto &[key, hook] : stageHooks(stage))
        if (hook && !hook(form, tag))
            ok = false;
    return ok;
}

bool hasLifecycleHooks(LifecycleStage stage)
{
    for (auto &[key, hook] : stageHooks(stage))
        if (hook)
            return true;
    return false;
}

std::vector<int> lifecycleHookOrders(LifecycleStage stage)
{
    std::vector<int> orders;
    for (auto &[key, hook] : stageHooks(stage))
        orders.push_back(key.second);
    return orders;
}

// ------------------------------------------------------------------ window creation

TAppForm::TAppForm(Options options)
    : m_dialogs(options.dialogs ? std::move(options.dialogs) : std::make_unique<QtDialogs>()),
      m_platform(options.platform ? std::move(options.platform) : std::make_unique<QtPlatform>()),
      m_arguments(options.arguments),
      m_deferredStart(options.deferredStart),
      m_earlySettings(std::move(options.settings))
{
    setObjectName(QStringLiteral("AppForm"));
    FormCreate(options.dataFolder);
}

TAppForm::TAppForm() : TAppForm(Options{}) {}

TAppForm::~TAppForm()
{
    // The documents close first, while everything that listens to them is still here.
    m_documents.closeAll();
}

void TAppForm::FormCreate(const QString &dataFolder)
{
    setAcceptDrops(true);
    // Watches the windows this one opens, to take the keyboard back when they close.
    qApp->installEventFilter(this);
    m_startup.setAppTitle(kCompanyName + QStringLiteral(" - ") + kProductName);
    setWindowTitle(appTitle());
    m_applicationTitle = appTitle();

    m_startup.setDataFolder(dataFolder.isEmpty() ? computeDataFolder(QCoreApplication::applicationDirPath())
                                                 : dataFolder);

    openSettings();
    if (m_createFailed)
        return;
    // Before any text is set: every caption below passes through Translate.
    LoadLanguage(Ini.text(Setting::LanguageFile));
    m_startup.setTextEngineName(Ini.text(Setting::TextEngine) == QLatin1String("memo")
                                    ? QStringLiteral("memo") : QStringLiteral("syn"));

    // The window: tab strip above the stacked editors, menus and tool bar from
    // the command table (items that need the programmer's engine hidden with
    // the classic one), status bar.
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTabStrip(central, layout);
    m_editors = new QStackedWidget(central);
    layout->addWidget(m_editors, 1);
    setCentralWidget(central);
    m_status = new StatusBar(statusBar(), tabs());
    wireTabRecords();
    buildMenus();

    // Steps of other files: Run With list, auto save, look, language, recent
    // files, the instance setting.
    runLifecycleHooks(LifecycleStage::WindowCreating, *this);
    bindCheck(*this, "DebugMode1", Setting::DebugMode);

    PozisyonHatirla();
    m_status->setText(StatusPanel::Hint, u' ' + Translate("Initializing, please wait..."));
    YeniSekmeOlustur();

    m_formShowTimer.setInterval(1);
    connect(&m_formShowTimer, &QTimer::timeout, this, &TAppForm::TimerFormShowTimer);
    if (m_deferredStart)
        m_formShowTimer.start();
}

void TAppForm::FormShow()
{
    if (Ini.text(Setting::WindowState) == QLatin1String("Maximized"))
        setWindowState(windowState() | Qt::WindowMaximized);
    m_status->setText(StatusPanel::Hint, QString());
}

void TAppForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

// ------------------------------------------------------------------ deferred start-up

bool TAppForm::rememberSessionOn() const
{
    QAction *a = action(QStringLiteral("RememberCurrentSessionforNextLaunch1"));
    return a && a->isChecked();
}

void TAppForm::TimerFormShowTimer()
{
    if (m_startupDone)
        return;
    runLifecycleHooks(LifecycleStage::ToolBarLayout, *this);
    if (!currentEditor())
        return;   // the first tab's editor does not exist yet: next tick
    m_formShowTimer.stop();
    m_startupDone = true;

    runLifecycleHooks(LifecycleStage::SpellLanguages, *this);
    if (rememberSessionOn())
        runLifecycleHooks(LifecycleStage::RestoreSession, *this);
    processCommandLine();
    offerRecovery();
    m_startup.setReady(true);
    if (m_tabBar->count() > 0 && m_tabBar->currentIndex() != 0)
        activateTab(0);

    const StartupState::CommandLine &asked = m_startup.commandLine();
    if (currentEditor() && asked.caretLine > 0) {
        if (asked.caretColumn > 0)
            MemoCaretXYSet(asked.caretColumn, asked.caretLine);
        else
            MemoCaretYSet(asked.caretLine);
    }
    ImlecNerede();
    if (testReportEnabled()) {
        if (EditorEngine *e = currentEditor())
            testReport(QStringLiteral("caret %1 %2").arg(e->caretY()).arg(e->caretX()));
        testReport(QStringLiteral("ready %1").arg(QCoreApplication::applicationPid()));
        // Test-only: restart once right after start-up, as the restarting commands do.
        if (qEnvironmentVariable("SCRIVORA_TEST_RESTART") == QLatin1String("1")) {
            qunsetenv("SCRIVORA_TEST_RESTART");
            QTimer::singleShot(0, this, &TAppForm::restartApplication);
        }
    }

    // The close request is not acted on when printing failed: the window stays open.
    if (asked.print && !runLifecycleHooks(LifecycleStage::CommandLinePrint, *this))
        return;
    if (asked.close)
        close();
}

void TAppForm::processCommandLine()
{
    const CommandLineRequest req = parseCommandLine(m_arguments);
    m_startup.setCommandLine({req.print, req.close, req.caretLine, req.caretColumn});
    for (const QString &path : req.paths) {
        if (!isOpenablePath(*this, path))
            continue;
        const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        try {
            // No already-open test: a file the session restored gets a second tab.
            if (tabInUse(currentTag()))
                YeniSekmeOlustur();
            DosyaAc(full, 0);
        } catch (const std::exception &ex) {
            showGeneralError(QString::fromUtf8(ex.what()));
            continue;
        }
        if (tabs()[currentTag()].fileName == full)
            testReport(QStringLiteral("opened ") + full);
    }
}

// ------------------------------------------------------------------ general error box

void TAppForm::showGeneralError(const QString &message)
{
    ShowMessageDialog(message, DialogKind::Error, {DialogButton::OK},
                      applicationTitle().isEmpty() ? kProductName : applicationTitle(), {Translate("OK")});
}

// ------------------------------------------------------------------ hand-over from a later start

void TAppForm::handOverReceived(const QString &path)
{
    if (m_closeAccepted)
        return;
    // Not in the middle of another dialog's question: wait until it is answered.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, [this, path] { handOverReceived(path); });
        return;
    }
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    if (path.isEmpty()) {
        testReport(QStringLiteral("activated"));
        return;
    }
    if (!isOpenablePath(*this, path))
        return;
    try {
        DosyayiGuzelAc(path);
    } catch (const std::exception &ex) {
        showGeneralError(QString::fromUtf8(ex.what()));
        return;
    }
    if (tabs()[currentTag()].fileName == path)
        testReport(QStringLiteral("opened ") + path);
}

// ------------------------------------------------------------------ close and restart

bool TAppForm::FormCloseQuery()
{
    // A recovery copy or an auto save in progress is finished first.
    m_writer.waitForIdle();
    m_startup.setCloseCancelled(false);
    if (rememberSessionOn() && hasLifecycleHooks(LifecycleStage::SaveSession))
        return runLifecycleHooks(LifecycleStage::SaveSession, *this);
    bool allowed = true;
    for (int i = 0; i < m_tabBar->count(); ++i) {
        activateTab(i);
        if (!Kapatalimmi(tagAt(i), i))
            allowed = false;
        if (closeCancelled())
            break;
    }
    return allowed;
}

void TAppForm::FormClose()
{
    QString error;
    const bool written = writeUnsavedMarker(false, &error);
    QFile::remove(dataFolder() + QStringLiteral("temp1.txt"));
    QFile::remove(dataFolder() + QStringLiteral("temp2.txt"));
    if (!written)
        reportCaught(QStringLiteral("FormClose Error"), error);
}

void TAppForm::closeEvent(QCloseEvent *e)
{
    // A restart ends the run without questions and without writing anything.
    if (m_startup.restarting() || m_closeAccepted) {
        e->accept();
        return;
    }
    bool allowed = false;
    try {
        allowed = FormCloseQuery();
    } catch (const std::exception &ex) {
        showGeneralError(QString::fromUtf8(ex.what()));
        allowed = false;
    }
    if (!allowed) {
        e->ignore();
        return;
    }
    FormClose();
    m_closeAccepted = true;
    // From now on a later start runs a window of its own.
    if (SingleInstance *instance = SingleInstance::current())
        instance->release();
    e->accept();
    if (m_startup.quitOnClose())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TAppForm::restartApplication()
{
    m_startup.setRestarting(true);
    QCoreApplication::processEvents();
    // In single-instance mode the new process must become the owner, not hand
    // over to this one: stop listening first, and let it wait for this
    // process to end.
    SingleInstance *instance = SingleInstance::current();
    if (instance)
        instance->release();
    qputenv("SCRIVORA_RESTART_OF", QByteArray::number(QCoreApplication::applicationPid()));
    const bool started = m_platform->restartApplication({});
    qunsetenv("SCRIVORA_RESTART_OF");
    if (!started) {
        m_startup.setRestarting(false);
        if (instance)
            instance->start(false, QString());
        showGeneralError(Translate("The application could not be restarted."));
        return;
    }
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
