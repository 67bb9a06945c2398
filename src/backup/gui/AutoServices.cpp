// The services' menu items, settings and timers, and where they plug into the
// main window's life.
#include "backup/gui/AutoServices.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/SettingChecks.h"

#include <QAction>
#include <memory>
#include <stdexcept>

namespace {
const CommandRegistrar autoServiceRows({
    {kAutoSaveItem, "Options/Backup", "Auto Save", {}, "Auto Save", false, true, 500, AutoSave1Click},
    {kAutoRecoverItem, "Options", "Auto Recover Unsaved Changes", {}, "Auto Recover Unsaved Changes", false, true, 510,
     AutoRecover1Click},
    {kAutoRefreshItem, "Options", "Auto Refresh File", {}, "Auto Refresh File", false, true, 520, AutoRefreshFile1Click},
    {kMonitorItem, "Options", "Monitor External File Modification", {}, "Monitor External File Modification", false,
     true, 530, MonitorExternallyModifiedFile1Click},
});

constexpr int kDefaultInterval = 10000;
constexpr int kAutoRefreshInterval = 5000;
constexpr int kMonitorInterval = 1000;

void storeToggle(TAppForm &f, Setting s, bool on)
{
    f.settings().setFlag(s, on);
    f.settings().UpdateFile();
}

bool isChecked(const TAppForm &f, const char *id)
{
    QAction *a = f.action(QString::fromLatin1(id));
    return a && a->isChecked();
}

// Window creation: the services exist from here on; Auto Save and Auto
// Recover take their checks from their keys (the other two follow every new
// editor, see TAppForm::applyEditorSettings).
const LifecycleRegistrar createServices(LifecycleStage::WindowCreating, 80, [](TAppForm &f, int) {
    auto *s = new AutoServices(f);
    bindCheck(f, kAutoSaveItem, Setting::AutoSave);
    if (isChecked(f, kAutoSaveItem))
        s->startAutoSave();
    bindCheck(f, kAutoRecoverItem, Setting::AutoRecover);
    return true;
});

// The deferred start-up reaches this only when auto recover is on.
const LifecycleRegistrar startRecovery(LifecycleStage::RecoveryTimer, 10, [](TAppForm &f, int) {
    if (AutoServices *s = AutoServices::find(f))
        s->startAutoRecover();
    return true;
});

const LifecycleRegistrar accessStarting(LifecycleStage::FileAccessStarting, 10, [](TAppForm &f, int) {
    if (AutoServices *s = AutoServices::find(f))
        s->fileAccess(true);
    return true;
});
const LifecycleRegistrar accessFinished(LifecycleStage::FileAccessFinished, 10, [](TAppForm &f, int) {
    if (AutoServices *s = AutoServices::find(f))
        s->fileAccess(false);
    return true;
});

// Without a reliable file time every check would ask: the monitor goes off
// (until its key is applied again; the key keeps its value).
const LifecycleRegistrar dateUnreadable(LifecycleStage::FileDateUnreadable, 10, [](TAppForm &f, int) {
    if (QAction *a = f.action(QString::fromLatin1(kMonitorItem)))
        a->setChecked(false);
    return true;
});
}

AutoServices::AutoServices(TAppForm &form) : QObject(&form), f(form)
{
    setObjectName(QStringLiteral("AutoServices"));
    connect(&m_autoSave, &QTimer::timeout, this, &AutoServices::TimerAutoSaveTimer);
    // A precise period: the recovery copy is never older than one interval.
    m_autoRecover.setTimerType(Qt::PreciseTimer);
    connect(&m_autoRecover, &QTimer::timeout, this, &AutoServices::TimerAutoRecoverTimer);
    m_autoRefresh.setInterval(kAutoRefreshInterval);
    connect(&m_autoRefresh, &QTimer::timeout, this, &AutoServices::TimerAutoRefreshTimer);
    m_monitor.setInterval(kMonitorInterval);
    connect(&m_monitor, &QTimer::timeout, this, &AutoServices::TimerFileMonitorTimer);

    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &AutoServices::queueMonitorCheck);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &AutoServices::queueMonitorCheck);

    // Auto refresh and the monitor run while their items are checked, however
    // the check changes (the menu, a new editor, a declined question).
    if (QAction *a = f.action(QString::fromLatin1(kAutoRefreshItem)))
        connect(a, &QAction::toggled, this, [this](bool on) {
            if (on)
                m_autoRefresh.start();
            else
                m_autoRefresh.stop();
        });
    if (QAction *a = f.action(QString::fromLatin1(kMonitorItem)))
        connect(a, &QAction::toggled, this, &AutoServices::updateMonitorTimer);

    connect(&f, &TAppForm::activeTabChanged, this, [this] {
        watchActiveFile();
        onMarkerMayTurnOn();
    });
    connect(&f.tabs(), &TabTable::changed, this, [this](int tag, TabField field) {
        if (tag != f.currentTag())
            return;
        if (field == TabField::FileName || field == TabField::All)
            watchActiveFile();
        if (field == TabField::Modified) {
            // A failing auto save is reported again once the file was saved in between.
            if (!f.tabs()[tag].modified && f.tabs()[tag].fileName == m_autoSaveFailureShown)
                m_autoSaveFailureShown.clear();
            onMarkerMayTurnOn();
        }
    });
}

AutoServices *AutoServices::find(const TAppForm &form)
{
    return form.findChild<AutoServices *>(QStringLiteral("AutoServices"), Qt::FindDirectChildrenOnly);
}

AutoServices &AutoServices::of(const TAppForm &form)
{
    AutoServices *s = find(form);
    if (!s)
        throw std::logic_error("The main window has no auto services");
    return *s;
}

bool AutoServices::checked(const char *id) const { return isChecked(f, id); }

void AutoServices::setChecked(const char *id, bool on)
{
    if (QAction *a = f.action(QString::fromLatin1(id)))
        a->setChecked(on);
}

bool AutoServices::askYesNo(const QString &message) { return f.askYesNo(message) == DialogButton::Yes; }

static int storedInterval(const TAppForm &f, Setting s)
{
    const int ms = f.settings().number(s);
    // Zero or less would write the file in a busy loop.
    return ms > 0 ? ms : kDefaultInterval;
}

void AutoServices::startAutoSave() { m_autoSave.start(storedInterval(f, Setting::AutoSaveInterval)); }

void AutoServices::startAutoRecover()
{
    m_recoverPeriod = storedInterval(f, Setting::AutoRecoverInterval);
    m_autoRecover.start(m_recoverPeriod);
}

void AutoServices::fileAccess(bool running)
{
    m_fileAccess = running;
    if (!running)
        watchActiveFile();
    updateMonitorTimer();
}

bool AutoServices::fileAccessRunning() const { return f.fileAccessInProgress(); }

void AutoServices::waitForWrites() { f.backgroundWriter().waitForIdle(); }

bool AutoServices::prepareSnapshot(Document &doc, void (AutoServices::*tick)())
{
    // Below this, mapping the memory costs less than a worker round trip.
    constexpr qsizetype kPrepareAbove = 1 << 20;
    EditorEngine *e = doc.editor();
    const qsizetype want = e ? e->snapshotBufferWanted() : 0;
    if (want < kPrepareAbove)
        return false;
    auto buffer = std::make_shared<QByteArray>();
    const DocumentHandle handle(&doc);
    return f.backgroundWriter().start(
        [buffer, want] {
            // Zeroed here: every page is mapped on this thread.
            *buffer = QByteArray(want, '\0');
            return QString();
        },
        [this, handle, buffer, tick](const QString &) {
            if (handle && handle->editor())
                handle->editor()->adoptSnapshotBuffer(std::move(*buffer));
            // From the event loop, as pending ticks are.
            QTimer::singleShot(0, this, tick);
        });
}

void AutoServices::runPendingTicks()
{
    // From the event loop: a write may have ended inside a load that waited
    // for it, and a tick must not start another one there.
    if (m_recoverPending)
        QTimer::singleShot(0, this, &AutoServices::TimerAutoRecoverTimer);
    if (m_autoSavePending)
        QTimer::singleShot(0, this, &AutoServices::TimerAutoSaveTimer);
}

void AutoServices::updateMonitorTimer()
{
    if (checked(kMonitorItem) && !m_fileAccess && !m_asking)
        m_monitor.start();
    else
        m_monitor.stop();
}

// The unclean-exit marker turns "Yes" when the active tab becomes modified or
// a modified tab becomes the active one. The recovery copy and its file name
// are written at once, so that the marker never points at a copy of another
// document left by an earlier tick.
void AutoServices::onMarkerMayTurnOn()
{
    if (m_autoRecover.isActive() && f.tabs()[f.currentTag()].modified)
        TimerAutoRecoverTimer();
}

// ------------------------------------------------------------------ menu

// Switched on, a timed service reads its period again and starts.
static void toggleTimedService(TAppForm &f, const char *item, Setting key, void (AutoServices::*start)(),
                               QTimer &(AutoServices::*timer)())
{
    AutoServices &s = AutoServices::of(f);
    const bool on = isChecked(f, item);
    if (on)
        (s.*start)();
    else
        (s.*timer)().stop();
    storeToggle(f, key, on);
}

void AutoSave1Click(TAppForm &f)
{
    toggleTimedService(f, kAutoSaveItem, Setting::AutoSave, &AutoServices::startAutoSave, &AutoServices::autoSaveTimer);
}

void AutoRecover1Click(TAppForm &f)
{
    toggleTimedService(f, kAutoRecoverItem, Setting::AutoRecover, &AutoServices::startAutoRecover,
                       &AutoServices::autoRecoverTimer);
}

void AutoRefreshFile1Click(TAppForm &f) { storeToggle(f, Setting::AutoRefreshFile, isChecked(f, kAutoRefreshItem)); }

void MonitorExternallyModifiedFile1Click(TAppForm &f)
{
    storeToggle(f, Setting::MonitorExternallyModifiedFile, isChecked(f, kMonitorItem));
}
