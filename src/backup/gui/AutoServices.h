#pragma once
// The four periodic services that guard the active tab's document: auto save
// to its own file, the recovery copy in the data folder, auto refresh of an
// unmodified file, and the monitor that asks when another program changed or
// deleted the file. One object per main window owns their timers; tests call
// the timer handlers directly. Auto save and the recovery copy write through
// the window's background writer: a tick takes a snapshot of the text and
// returns at once.
#include "core/gui/Document.h"
#include "core/gui/EditorEngine.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class TAppForm;

// The services' menu items.
inline constexpr char kAutoSaveItem[] = "AutoSave1";
inline constexpr char kAutoRecoverItem[] = "AutoRecover1";
inline constexpr char kAutoRefreshItem[] = "AutoRefreshFile1";
inline constexpr char kMonitorItem[] = "MonitorExternalFileModification1";

class AutoServices : public QObject
{
    Q_OBJECT
public:
    explicit AutoServices(TAppForm &form);
    // The services of a main window (created with the window).
    static AutoServices &of(const TAppForm &form);
    static AutoServices *find(const TAppForm &form);   // none when window creation failed

    void TimerAutoSaveTimer();
    void TimerAutoRecoverTimer();
    void TimerAutoRefreshTimer();
    void TimerFileMonitorTimer();
    // Blocks until the write a tick started is on disk and its outcome
    // applied (tests, and whoever must see the file).
    void waitForWrites();

    QTimer &autoSaveTimer() { return m_autoSave; }
    QTimer &autoRecoverTimer() { return m_autoRecover; }
    QTimer &autoRefreshTimer() { return m_autoRefresh; }
    QTimer &monitorTimer() { return m_monitor; }
    const QFileSystemWatcher &watcher() const { return m_watcher; }

    // Start a timer with the period stored under intervalKey (default 10 s).
    void startAutoSave();
    void startAutoRecover();
    // A load or save of the active tab's file begins or ends: the monitor
    // must not take our own write for another program's.
    void fileAccess(bool running);
    // No tick runs while a load or save is under way: auto save or recovery
    // must not write a document between its new name and its new text.
    bool fileAccessRunning() const;
    // The monitor runs while checked, between file accesses and questions.
    void updateMonitorTimer();
    // The watcher follows the active tab's file and its folder; a file
    // replaced by rename is watched again.
    void watchActiveFile();

private:
    bool checked(const char *id) const;
    void setChecked(const char *id, bool on);
    bool askYesNo(const QString &message);
    // Held while a question and what its answer does (a reload, closing the
    // tab with its own save question) run: no tick asks meanwhile.
    struct Asking {
        explicit Asking(AutoServices &s) : s(s) { s.m_asking = true; }
        ~Asking() { s.m_asking = false; }
        AutoServices &s;
    };
    void onMarkerMayTurnOn();
    void queueMonitorCheck();
    // Stores the name of the document the recovery copy is about to hold;
    // false when the settings file could not be written.
    bool storeRecoveryName(Document &doc);
    // Ticks that came while a write was in progress run once it is done.
    void runPendingTicks();
    // A snapshot of a large text would map fresh memory on the window
    // thread: a worker maps the buffer first, hands it to the engine and the
    // tick runs again. False when the engine needs none.
    bool prepareSnapshot(Document &doc, void (AutoServices::*tick)());
    // What the recovery copy on disk was made from.
    struct CopyState {
        quint64 revision = ~quint64(0);
        LineBreakStyle breaks = LineBreakStyle::CrLf;
        TextEncoding encoding = TextEncoding::Utf8;
        bool operator==(const CopyState &) const = default;
    };

    TAppForm &f;
    QTimer m_autoSave;
    QTimer m_autoRecover;
    QTimer m_autoRefresh;
    QTimer m_monitor;
    QFileSystemWatcher m_watcher;
    bool m_asking = false;              // a question of the monitor or auto refresh is up
    bool m_fileAccess = false;
    bool m_monitorCheckQueued = false;
    QString m_autoSaveFailureShown;     // the file whose failing auto save was reported
    bool m_recoveryFailureShown = false;
    DocumentHandle m_copyDoc;           // the document the recovery copy holds
    CopyState m_copyState;
    bool m_recoveryNameUnwritten = false;
    bool m_recoverPending = false;
    bool m_autoSavePending = false;
    int m_recoverPeriod = 10000;        // AutoRecoverInterval as read when switched on
    qint64 m_recoverTickMs = 0;         // longest recent recovery tick, decaying
};

// Menu handlers (Options).
void AutoSave1Click(TAppForm &f);
void AutoRecover1Click(TAppForm &f);
void AutoRefreshFile1Click(TAppForm &f);
void MonitorExternallyModifiedFile1Click(TAppForm &f);
