// Start-up, window placement, the command line, the hand-over from a later
// start, window close and restart.
#include "core/gui/Startup.h"

#include "core/DataFolder.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/SingleInstance.h"


#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
const QString kCompanyName = QStringLiteral("TESSARY");
const QString kProductName = QStringLiteral("Scrivora");

// Registers the New Window and Allow Multiple Instances commands in the command table during
// static initialisation; the last field of each row is the handler run on the form.
const CommandRegistrar startupRows({
    {"NewWindow1", "File", "New &Window", QKeySequence(QStringLiteral("Ctrl+Shift+N")), "New Window", {}, false,
     false, 12, [](TAppForm &f) { f.NewWindow1Click(); }},
    {"AllowMultipleInstances1", "Options", "Allow Multiple Instances", {}, "Allow Multiple Instances", {}, false,
     true, 880, [](TAppForm &f) { f.AllowMultipleInstances1Click(); }},
});

// A function-local static exists before any LifecycleRegistrar appends to it, even one in another
// file's static initialiser; a namespace-scope vector might not be constructed yet at that point.
std::vector<std::pair<LifecycleStage, LifecycleHook>> &lifecycleHooks()
{
    static std::vector<std::pair<LifecycleStage, LifecycleHook>> hooks;
    return hooks;
}

// Accepts only ASCII digits whose value fits an int and is above zero. "12" gives 12, while "0",
// "-3", "+3", "1e2" and an overflowing "99999999999" (toInt fails) are rejected. *value is left
// untouched when the string is rejected.
bool isPositiveDecimal(const QString &s, int *value)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok || n <= 0)
        return false;
    *value = n;
    return true;
}
}

// ------------------------------------------------------------------ command line

CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    CommandLineRequest r;
    for (const QString &arg : arguments) {
        int n = 0;
        if (arg == QLatin1String("/p") || arg == QLatin1String("/print"))
            r.print = true;
        else if (arg == QLatin1String("/c") || arg == QLatin1String("/close"))
            r.close = true;
        else if (isPositiveDecimal(arg, &n)) {
            // Zero means no line yet; isPositiveDecimal never yields 0, so the first number always
            // lands here.
            if (r.caretLine == 0)
                r.caretLine = n;
            else
                r.caretColumn = n;
        } else
            r.paths << arg;
    }
    return r;
}

// ------------------------------------------------------------------ lifecycle hooks

LifecycleRegistrar::LifecycleRegistrar(LifecycleStage stage, LifecycleHook hook)
{
    // Hooks keep registration order and duplicates are kept, so each registration runs.
    lifecycleHooks().emplace_back(stage, std::move(hook));
}

bool runLifecycleHooks(LifecycleStage stage, TAppForm &form, int tag)
{
    // Every hook of the stage runs even after one has failed, and null hooks are skipped. The
    // result is false if any hook returned false, and true when the stage has none; tag is passed
    // to each hook unchanged.
    bool ok = true;
    for (auto &[s, hook] : lifecycleHooks())
        if (s == stage && hook && !hook(form, tag))
            ok = false;
    return ok;
}

bool hasLifecycleHooks(LifecycleStage stage)
{
    // Tells "no hooks" apart from "all hooks succeeded", which runLifecycleHooks reports the same
    // way; FormCloseQuery relies on this.
    for (auto &entry : lifecycleHooks())
        if (entry.first == stage && entry.second)
            return true;
    return false;
}

// ------------------------------------------------------------------ test report hook

bool testReportEnabled() { return !qEnvironmentVariableIsEmpty("SCRIVORA_TEST_REPORT"); }

void testReport(const QString &line)
{
    // The file is opened in append mode on each call, so nothing stays open between reports, and a
    // failed open drops the line silently.
    const QString file = qEnvironmentVariable("SCRIVORA_TEST_REPORT");
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString text = line;
    // CR and LF are escaped as \r and \n so each report stays exactly one line.
    text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
    f.write(text.toUtf8() + '\n');
}

DialogButton ReportingDialogs::message(QWidget *, const MessageRequest &req)
{
    testReport(QStringLiteral("message ") + req.title + u'|' + req.message);
    // Answers with the last button offered, or OK when none were given; for buttons {Yes, No} it
    // returns No.
    return req.buttons.isEmpty() ? DialogButton::OK : req.buttons.last();
}

bool ReportingDialogs::inputQuery(QWidget *, const QString &title, const QString &prompt, QString &)
{
    // This and the other reporting dialogs below log their kind and title and answer as if
    // cancelled: false or an empty result, with in-out arguments left as they were.
    testReport(QStringLiteral("input ") + title + u'|' + prompt);
    return false;
}

QStringList ReportingDialogs::openFileNames(QWidget *, const QString &title, const QString &, const QString &)
{
    testReport(QStringLiteral("open ") + title);
    return {};
}

bool ReportingDialogs::saveFileName(QWidget *, SaveRequest &req)
{
    testReport(QStringLiteral("save ") + req.title);
    return false;
}

QString ReportingDialogs::chooseFolder(QWidget *, const QString &title, const QString &)
{
    testReport(QStringLiteral("folder ") + title);
    return {};
}

bool ReportingDialogs::chooseFont(QWidget *, QFont &, bool)
{
    testReport(QStringLiteral("font"));
    return false;
}

bool ReportingDialogs::chooseColor(QWidget *, QColor &)
{
    testReport(QStringLiteral("color"));
    return false;
}

// ------------------------------------------------------------------ window creation

TAppForm::TAppForm(Options options)
    : m_dialogs(options.dialogs ? std::move(options.dialogs) : std::make_unique<QtDialogs>()),
      m_platform(options.platform ? std::move(options.platform) : std::make_unique<QtPlatform>()),
      m_arguments(options.arguments),
      m_deferredStart(options.deferredStart)
{
    // The member initialisers have already chosen the dialog and platform helpers (the real ones
    // unless Options supplied replacements), so FormCreate can use them.
    setObjectName(QStringLiteral("AppForm"));
    FormCreate(options.dataFolder);
}

TAppForm::TAppForm() : TAppForm(Options{}) {}

TAppForm::~TAppForm() = default;

void TAppForm::FormCreate(const QString &dataFolder)
{
    setAcceptDrops(true);
    AppTitle = kCompanyName + QStringLiteral(" - ") + kProductName;
    setWindowTitle(AppTitle);
    ApplicationTitle = AppTitle;

    // An empty dataFolder means the folder is derived from the executable's folder. A given folder
    // gets a trailing slash, so "/tmp/d" becomes "/tmp/d/" and SnapshotFolder becomes
    // "/tmp/d/Snapshots/".
    DataFolder = dataFolder.isEmpty() ? computeDataFolder(QCoreApplication::applicationDirPath())
                                      : (dataFolder.endsWith(u'/') ? dataFolder : dataFolder + u'/');
    SnapshotFolder = DataFolder + QStringLiteral("Snapshots/");

    openSettings();
    // When the settings cannot be opened, construction stops here, with no tabs, menus or start-up
    // timer.
    if (m_createFailed)
        return;
    // Any stored value other than exactly "memo", including a missing one, selects "syn".
    TextEngineName = Ini.ReadString(kSettings, QStringLiteral("TextEngine"), QString()) == QLatin1String("memo")
                         ? QStringLiteral("memo") : QStringLiteral("syn");

    // The window: tab strip above the stacked editors, menus and tool bar from
    // the command table (items that need the programmer's engine hidden with
    // the classic one), status bar.
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTabStrip(central, layout);
    m_editors = new QStackedWidget(central);
    // Stretch 1 gives the editor stack all the height the tab strip leaves.
    layout->addWidget(m_editors, 1);
    setCentralWidget(central);
    m_status = new StatusBar(statusBar(), Tabs);
    wireTabRecords();
    buildMenus();

    // Run With list, auto save, look, language and recent files of other areas.
    runLifecycleHooks(LifecycleStage::WindowCreating, *this);
    // The mark is on unless the stored value is exactly "False", so a missing entry means multiple
    // instances are allowed. AllowMultipleInstances1Click writes the value back.
    if (QAction *a = action(QStringLiteral("AllowMultipleInstances1")))
        a->setChecked(Ini.ReadString(kSettings, QStringLiteral("AllowMultipleInstances"), QString())
                      != QLatin1String("False"));
    if (QAction *a = action(QStringLiteral("DebugMode1")))
        a->setChecked(debugMode());

    // Placement is restored before the first tab exists and before the window is shown. While
    // ReadyFlag is unset, the move and resize events this causes are not written back.
    PozisyonHatirla();
    m_status->setText(StatusPanel::Hint, u' ' + Translate("Initializing, please wait..."));
    YeniSekmeOlustur();

    // When deferredStart is set, a 1 ms timer runs the rest of start-up from the event loop and
    // keeps ticking until the first editor exists.
    m_formShowTimer.setInterval(1);
    connect(&m_formShowTimer, &QTimer::timeout, this, &TAppForm::TimerFormShowTimer);
    if (m_deferredStart)
        m_formShowTimer.start();
}

// ------------------------------------------------------------------ window placement

static QRect primaryArea()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    // Without a primary screen, a 1200×900 area at the origin is used.
    return QRect(0, 0, 1200, 900);
}

void TAppForm::SetDefaultWidthAndHeight()
{
    const QRect area = primaryArea();
    // The window is two thirds of the available area, centred. On a 1920×1080 area it becomes
    // 1280×720 with its top-left at (319, 179), because QRect::center rounds down to (959, 539).
    resize(area.width() / 3 * 2, area.height() / 3 * 2);
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TAppForm::PozisyonHatirla()
{
    // Left and Top must both be stored; otherwise the stored width and height are ignored too and
    // the default size is used.
    if (!Ini.ValueExists(kSettings, QStringLiteral("Left")) || !Ini.ValueExists(kSettings, QStringLiteral("Top"))) {
        SetDefaultWidthAndHeight();
        return;
    }
    const int left = Ini.ReadInteger(kSettings, QStringLiteral("Left"), x());
    const int top = Ini.ReadInteger(kSettings, QStringLiteral("Top"), y());
    int w = Ini.ReadInteger(kSettings, QStringLiteral("Width"), width());
    int h = Ini.ReadInteger(kSettings, QStringLiteral("Height"), height());
    // A stored zero or negative size falls back to two thirds of the primary area, but the stored
    // position is still used.
    if (w <= 0 || h <= 0) {
        const QRect area = primaryArea();
        w = area.width() / 3 * 2;
        h = area.height() / 3 * 2;
    }
    // Leaves any maximized state so the resize applies to the normal geometry; FormShow maximizes
    // again from the stored WindowState.
    setWindowState(Qt::WindowNoState);
    resize(w, h);
    // A position on a screen that is no longer attached would hide the window.
    bool visible = false;
    // The rectangle counts as visible if it overlaps any screen's available area, even by one
    // pixel. With no screens listed, the stored position is used as it is.
    for (QScreen *s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(QRect(left, top, w, h)))
            visible = true;
    if (visible || QGuiApplication::screens().isEmpty())
        move(left, top);
    else
        move(primaryArea().center() - QPoint(w / 2, h / 2));
}

void TAppForm::FormShow()
{
    // Only an exact "Maximized" maximizes; "Normal" or a missing value keeps the geometry set by
    // PozisyonHatirla.
    if (Ini.ReadString(kSettings, QStringLiteral("WindowState"), QString()) == QLatin1String("Maximized"))
        setWindowState(windowState() | Qt::WindowMaximized);
    m_status->setText(StatusPanel::Hint, QString());
}

void TAppForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // FormShow runs on the first show only, not when the window is shown again later, for example
    // by a hand-over.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TAppForm::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    // Position is stored only after start-up has finished and only for a normal window. The
    // geometry of a maximized, minimized or full-screen window therefore never replaces the saved
    // normal position.
    if (!ReadyFlag || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    Ini.WriteInteger(kSettings, QStringLiteral("Left"), x());
    Ini.WriteInteger(kSettings, QStringLiteral("Top"), y());
    Ini.UpdateFile();   // failures are ignored: placement is a convenience
}

void TAppForm::writeWindowPlacement()
{
    if (!ReadyFlag)
        return;
    const Qt::WindowStates state = windowState();
    // A maximized window writes only WindowState and keeps the last normal geometry for the next
    // start. A minimized or full-screen window writes nothing, not even the file.
    if (state & Qt::WindowMaximized) {
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
    } else if (!(state & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
        Ini.WriteInteger(kSettings, QStringLiteral("Left"), x());
        Ini.WriteInteger(kSettings, QStringLiteral("Top"), y());
        Ini.WriteInteger(kSettings, QStringLiteral("Height"), height());
        Ini.WriteInteger(kSettings, QStringLiteral("Width"), width());
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Normal"));
    } else {
        return;
    }
    Ini.UpdateFile();
}

void TAppForm::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    writeWindowPlacement();
}

void TAppForm::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // Some window managers report a maximize after its resize.
    if (e->type() == QEvent::WindowStateChange && ReadyFlag && (windowState() & Qt::WindowMaximized)) {
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
        Ini.UpdateFile();
    }
}

// ------------------------------------------------------------------ deferred start-up

bool TAppForm::rememberSessionOn() const
{
    QAction *a = action(QStringLiteral("RememberCurrentSessionforNextLaunch1"));
    // Session remembering is read from the menu mark, so it counts as off when that item does not
    // exist.
    return a && a->isChecked();
}

void TAppForm::TimerFormShowTimer()
{
    if (m_startupDone)
        return;
    // These hooks run on every tick before the editor check, so they can run several times before
    // the first editor exists.
    runLifecycleHooks(LifecycleStage::ToolBarLayout, *this);
    if (!currentEditor())
        return;   // the first tab's editor does not exist yet: next tick
    // The timer is stopped and the flag set before anything else runs, so event processing inside
    // the dialogs below cannot start a second pass.
    m_formShowTimer.stop();
    m_startupDone = true;

    // Order matters here. The session is restored first, command-line files then get tabs after
    // it, and recovery comes last so it overwrites neither. ReadyFlag is set only after all three,
    // so none of their window changes is stored as placement.
    runLifecycleHooks(LifecycleStage::SpellLanguages, *this);
    if (rememberSessionOn())
        runLifecycleHooks(LifecycleStage::RestoreSession, *this);
    processCommandLine();
    offerRecovery();
    ReadyFlag = true;
    // The first tab is then brought to the front, whatever tab the opening steps left current.
    if (m_tabBar->count() > 0 && m_tabBar->currentIndex() != 0)
        activateTab(0);

    if (currentEditor() && CommandLineCaretLine > 0) {
        if (CommandLineCaretColumn > 0)
            MemoCaretXYSet(CommandLineCaretColumn, CommandLineCaretLine);
        else
            MemoCaretYSet(CommandLineCaretLine);
    }
    ImlecNerede();
    if (testReportEnabled()) {
        if (EditorEngine *e = currentEditor())
            testReport(QStringLiteral("caret %1 %2").arg(e->caretY()).arg(e->caretX()));
        testReport(QStringLiteral("ready %1").arg(QCoreApplication::applicationPid()));
        // Test-only: restart once right after start-up, as the restarting commands do.
        if (qEnvironmentVariable("SCRIVORA_TEST_RESTART") == QLatin1String("1")) {
            // The variable is cleared before the restart, so a process started from this process's
            // environment does not restart once more.
            qunsetenv("SCRIVORA_TEST_RESTART");
            QTimer::singleShot(0, this, &TAppForm::restartApplication);
        }
    }

    if (CommandLinePrint) {
        try {
            // A failed print shows the error and returns before the close check. "/p /c" with no
            // printer leaves the window open, while a successful print with /c closes it.
            printActiveDocumentNow();
            testReport(QStringLiteral("printed"));
        } catch (const std::exception &ex) {
            // The close request is not acted on: the window stays open.
            showGeneralError(QString::fromUtf8(ex.what()));
            return;
        }
    }
    if (CommandLineClose)
        close();
}

void TAppForm::processCommandLine()
{
    // The arguments are parsed only here, after the session restore, so the flags and caret values
    // are set once per start.
    const CommandLineRequest req = parseCommandLine(m_arguments);
    CommandLinePrint = req.print;
    CommandLineClose = req.close;
    CommandLineCaretLine = req.caretLine;
    CommandLineCaretColumn = req.caretColumn;
    // Each path is checked and opened on its own. A directory, a missing file or a failed open
    // shows an error, and the remaining paths still open.
    for (const QString &path : req.paths) {
        const QFileInfo fi(path);
        if (fi.isDir()) {
            showError(path + Translate(" is a directory!"));
            continue;
        }
        if (!fi.exists()) {
            showError(path + Translate(" does not exist!"));
            continue;
        }
        // cleanPath turns "/work/dir/../a.txt" into "/work/a.txt", the form later compared with
        // the tab's file name.
        const QString full = QDir::cleanPath(fi.absoluteFilePath());
        try {
            // No already-open test: a file the session restored gets a second tab.
            if (tabInUse(CurrentTabTag))
                YeniSekmeOlustur();
            DosyaAc(full, 0);
        } catch (const std::exception &ex) {
            showGeneralError(QString::fromUtf8(ex.what()));
            continue;
        }
        // The report line is written only when the current tab really holds the file afterwards,
        // so an open that was declined without an exception is not reported.
        if (Tabs[CurrentTabTag].fileName == full)
            testReport(QStringLiteral("opened ") + full);
    }
}

void TAppForm::offerRecovery()
{
    // Recovery is offered unless AutoRecover is exactly "False"; that early return also skips the
    // RecoveryTimer hooks below.
    if (Ini.ReadString(kSettings, QStringLiteral("AutoRecover"), QString()) == QLatin1String("False"))
        return;
    // Only the UnsavedChanges marker together with an existing recovery file leads to the
    // question; the file alone is not offered.
    const bool marker = Ini.ReadString(kSettings, QStringLiteral("UnsavedChanges"), QString()) == QLatin1String("Yes");
    const QString recovery = DataFolder + QStringLiteral("AutoRecover.tmp");
    bool recovered = false;
    if (marker && QFileInfo::exists(recovery)) {
        if (askYesNo(Translate("The application didn't properly close last time. Would you like to load the "
                               "auto-saved file?")) == DialogButton::Yes) {
            try {
                // A tab holding a command-line file or a restored document is
                // not overwritten: the recovered text gets a tab of its own.
                if (tabInUse(CurrentTabTag))
                    YeniSekmeOlustur();
                DosyaAc(recovery, 0);
                const int tag = CurrentTabTag;
                // AutoRecoverFilename gives back the file the recovered text belonged to. Without
                // one, the tab becomes an unnamed "New 1" document.
                const QString original = Ini.ReadString(kSettings, QStringLiteral("AutoRecoverFilename"), QString());
                if (original.isEmpty()) {
                    Tabs.setFileName(tag, QString());
                    setTabCaption(tag, Translate("New") + QStringLiteral(" 1"));
                } else {
                    Tabs.setFileName(tag, original);
                    setTabCaption(tag, QFileInfo(original).fileName());
                }
                setWindowTitle(tabCaption(tag) + QStringLiteral(" - ") + AppTitle);
                ApplicationTitle = windowTitle();
                // The recovered text is not on disk yet: closing must ask.
                Tabs.setModified(tag, true);
                recovered = true;
            } catch (const std::exception &ex) {
                showGeneralError(QString::fromUtf8(ex.what()));
            }
        }
    }
    // The marker is cleared whether the offer was accepted, declined or failed. It is set again
    // when recovered text now sits unsaved in a tab, so a crash before saving offers it once more.
    if (marker)
        writeUnsavedMarker(false);
    if (recovered)
        writeUnsavedMarker(true);
    runLifecycleHooks(LifecycleStage::RecoveryTimer, *this);
}

// ------------------------------------------------------------------ printing from the command line

void TAppForm::printActiveDocumentNow()
{
    // Every failure becomes the same "Printer not found!" error for TimerFormShowTimer to show: no
    // default printer, no editor, a false print result, or any std::exception while printing.
    const std::runtime_error notFound(Translate("Printer not found!").toStdString());
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    EditorEngine *e = currentEditor();
    if (info.isNull() || !e)
        throw notFound;
    try {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        printer.setCopyCount(1);
        auto margin = [this](const char *key) {
            // Margins are stored in hundredths of a millimetre: a missing entry gives 1000, that
            // is 10 mm, and 2540 gives 25.4 mm.
            return Ini.ReadInteger(kSettings, QString::fromLatin1(key), 1000) / 100.0;
        };
        printer.setPageMargins(QMarginsF(margin("PrintMarginLeft"), margin("PrintMarginTop"),
                                         margin("PrintMarginRight"), margin("PrintMarginBottom")),
                               QPageLayout::Millimeter);
        if (!e->print(printer))
            throw notFound;
    } catch (const std::exception &) {
        throw notFound;
    }
}

// ------------------------------------------------------------------ general error box

void TAppForm::showGeneralError(const QString &message)
{
    // Falls back to the product name while no window title has been recorded yet.
    ShowMessageDialog(message, DialogKind::Error, {DialogButton::OK},
                      ApplicationTitle.isEmpty() ? kProductName : ApplicationTitle, {Translate("OK")});
}

// ------------------------------------------------------------------ hand-over from a later start

void TAppForm::handOverReceived(const QString &path)
{
    // Once the close has been accepted, a hand-over is dropped; the sender has already had its
    // answer.
    if (m_closeAccepted)
        return;
    // Not in the middle of another dialog's question: wait until it is answered.
    if (QApplication::activeModalWidget()) {
        // Retries every 200 ms until no modal dialog is open. The path travels in the lambda, and
        // each request queues its own retry.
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
    const QFileInfo fi(path);
    if (fi.isDir()) {
        showError(path + Translate(" is a directory!"));
        return;
    }
    if (!fi.exists()) {
        showError(path + Translate(" does not exist!"));
        return;
    }
    try {
        // Opening goes through DosyayiGuzelAc rather than the YeniSekmeOlustur and DosyaAc pair
        // used at start-up.
        DosyayiGuzelAc(path);
    } catch (const std::exception &ex) {
        showGeneralError(QString::fromUtf8(ex.what()));
        return;
    }
    if (Tabs[CurrentTabTag].fileName == path)
        testReport(QStringLiteral("opened ") + path);
}

// ------------------------------------------------------------------ commands

void TAppForm::NewWindow1Click()
{
    // Starts the same executable with no arguments, detached from this process.
    platform().startDetached(QCoreApplication::applicationFilePath(), {});
}

void TAppForm::AllowMultipleInstances1Click()
{
    // Stores the mark as it stands when the handler runs, as "True" or "False", the value
    // FormCreate reads back; the file is written at once.
    const bool on = action(QStringLiteral("AllowMultipleInstances1"))->isChecked();
    Ini.WriteString(kSettings, QStringLiteral("AllowMultipleInstances"), on ? QStringLiteral("True") : QStringLiteral("False"));
    Ini.UpdateFile();
}

// ------------------------------------------------------------------ close and restart

bool TAppForm::FormCloseQuery()
{
    // Resets the flag for this attempt; Kapatalimmi can set it to stop asking about the remaining
    // tabs.
    CloseCancelled = false;
    // With session remembering on and a SaveSession hook present, the hooks alone decide and no
    // tab is asked about. Without any hook, it falls back to asking tab by tab.
    if (rememberSessionOn() && hasLifecycleHooks(LifecycleStage::SaveSession))
        return runLifecycleHooks(LifecycleStage::SaveSession, *this);
    bool allowed = true;
    // Each tab is activated before its question so its document is on screen. A refusal on one tab
    // still lets later tabs be asked unless CloseCancelled ends the loop.
    for (int i = 0; i < m_tabBar->count(); ++i) {
        activateTab(i);
        if (!Kapatalimmi(tagAt(i), i))
            allowed = false;
        if (CloseCancelled)
            break;
    }
    return allowed;
}

void TAppForm::FormClose()
{
    QString error;
    // A normal close clears the UnsavedChanges marker, so the next start offers no recovery. The
    // temp files are removed even when writing the marker fails, and the error is reported
    // afterwards.
    const bool written = writeUnsavedMarker(false, &error);
    QFile::remove(DataFolder + QStringLiteral("temp1.txt"));
    QFile::remove(DataFolder + QStringLiteral("temp2.txt"));
    if (!written)
        reportCaught(QStringLiteral("FormClose Error"), error);
}

void TAppForm::closeEvent(QCloseEvent *e)
{
    // A restart ends the run without questions and without writing anything.
    if (Restarting || m_closeAccepted) {
        e->accept();
        return;
    }
    bool allowed = false;
    try {
        // An exception while asking counts as a refusal, so the window stays open.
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
    // Set before accepting, so hand-overs arriving from now on are dropped by handOverReceived.
    m_closeAccepted = true;
    // From now on a later start runs a window of its own.
    if (SingleInstance *instance = SingleInstance::current())
        instance->release();
    e->accept();
    // The quit is queued so this close event finishes first.
    if (QuitOnClose)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TAppForm::restartApplication()
{
    // With Restarting set, closeEvent accepts without asking or writing; processEvents lets
    // pending events run with the flag already set.
    Restarting = true;
    QCoreApplication::processEvents();
    // In single-instance mode the new process must become the owner, not hand
    // over to this one: stop listening first, and let it wait for this
    // process to end.
    SingleInstance *instance = SingleInstance::current();
    if (instance)
        instance->release();
    // Set only around the start call, so the new process sees the pid and later children of this
    // process do not.
    qputenv("SCRIVORA_RESTART_OF", QByteArray::number(QCoreApplication::applicationPid()));
    const bool started = m_platform->restartApplication({});
    qunsetenv("SCRIVORA_RESTART_OF");
    // On failure the flag is cleared and start(false, …) listens again. It does not listen if
    // another process answered at the server name in the meantime.
    if (!started) {
        Restarting = false;
        if (instance)
            instance->start(false, QString());
        showGeneralError(Translate("The application could not be restarted."));
        return;
    }
    // The quit is queued; closeEvent then accepts at once because Restarting is still set.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
