#pragma once
// The main window: owns the settings store, the tab strip and the per-tab
// records, the status bar, the timers, and the menus and tool bar built from
// the command table. Command handlers live with their topic and take the form
// as a parameter; they reach the text only through the Memo... operations,
// which act on the editor of the active tab (currentTag()); work that runs
// over time holds its Document instead.
#include "core/BackgroundWriter.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/gui/Dialogs.h"
#include "core/gui/EditorEngine.h"
#include "core/gui/Platform.h"
#include "core/gui/StatusBar.h"
#include "core/gui/DocumentManager.h"
#include "core/gui/StartupState.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;

inline const QString kSettings = QStringLiteral("Settings");

struct AppFormOptions {
    QString dataFolder;                 // empty: computed from the executable's folder
    std::unique_ptr<Dialogs> dialogs;   // empty: the real Qt dialogs
    std::unique_ptr<Platform> platform; // empty: the real desktop
    QStringList arguments;              // command-line arguments (without the program)
    bool deferredStart = true;          // run the deferred start-up from its 1 ms timer
    // settings.ini when the caller has read it already: taken over instead of
    // parsed again; ignored when it was read from another file.
    std::optional<SettingsStore> settings;
};

class TAppForm : public QMainWindow
{
    Q_OBJECT
public:
    using Options = AppFormOptions;
    explicit TAppForm(Options options);
    TAppForm();
    ~TAppForm() override;

    // Window creation failed ("Cannot access file!"): the program ends.
    bool createFailed() const { return m_createFailed; }

    // ---------------------------------------------------------- seams
    Dialogs &dialogs() { return *m_dialogs; }
    Platform &platform() { return *m_platform; }
    QAction *action(const QString &id) const { return m_actions.value(id); }
    QMenu *menu(const QString &path) const { return m_menus.value(path); }
    StatusBar &status() { return *m_status; }
    QString statusText(StatusPanel panel) const { return m_status->text(panel); }
    QTabBar *tabBar() const { return m_tabBar; }
    QToolBar *toolBar() const { return m_toolBar; }

    // ---------------------------------------------------------- settings and state
    // settings.ini, read and written through its typed entries.
    Settings &settings() { return Ini; }
    const Settings &settings() const { return Ini; }
    StartupState &startup() { return m_startup; }
    const StartupState &startup() const { return m_startup; }
    QString dataFolder() const { return m_startup.dataFolder(); }
    QString snapshotFolder() const { return m_startup.snapshotFolder(); }
    QString textEngineName() const { return m_startup.textEngineName(); }
    QString appTitle() const { return m_startup.appTitle(); }
    bool readyFlag() const { return m_startup.ready(); }
    bool closeCancelled() const { return m_startup.closeCancelled(); }
    bool isProgrammersEngine() const { return m_startup.isProgrammersEngine(); }
    // The unclean-exit marker as last written ("Yes": unsaved changes).
    bool unsavedMarkerWritten() const { return m_unsavedMarkerWritten; }

    // ---------------------------------------------------------- documents
    DocumentManager &documents() { return m_documents; }
    const DocumentManager &documents() const { return m_documents; }
    TabTable &tabs() { return m_documents.tabs(); }
    const TabTable &tabs() const { return m_documents.tabs(); }
    int currentTag() const { return m_documents.currentTag(); }
    EditorEngine *currentEditor() const { return tabs()[currentTag()].editor; }
    EditorEngine *editorOf(int tag) const { return tabs()[tag].editor; }
    // The open document of the active tab, or of a tag; null when none. Work
    // that runs over time keeps a DocumentHandle to the one it started on.
    Document *currentDocument() const { return m_documents.current(); }
    Document *documentOf(int tag) const { return m_documents.document(tag); }
    int tabPositionOfTag(int tag) const;
    int tagAt(int position) const;

    // ---------------------------------------------------------- engine interface
    QStringList MemoLines();
    int MemoLinesCount();
    QString MemoLinesTextGet();
    void MemoLinesTextSet(const QString &text);
    QString MemoTextGet() { return MemoLinesTextGet(); }
    void MemoTextSet(const QString &text) { MemoLinesTextSet(text); }
    void MemoLinesAppend(const QString &line);
    void MemoLinesAddStrings(const QStringList &lines);
    qint64 MemoSelStartGet();
    void MemoSelStartSet(qint64 offset);
    qint64 MemoSelLengthGet();
    void MemoSelLengthSet(qint64 count);
    QString MemoSelTextGet();
    void MemoSelTextSet(const QString &text);
    void MemoSelectAll();
    void MemoClearSelection();
    void MemoClear();
    int MemoCaretY();
    void MemoCaretYSet(int line);
    void MemoCaretXYSet(int column, int line);
    void MemoBeginUpdate();
    void MemoEndUpdate();
    void MemoRedo();
    QWidget *MemoHandle();
    // Loads a file into the active editor; throws std::runtime_error on failure
    // (strict UTF-8 failure: "No mapping for the Unicode character exists in the
    // target multi-byte code page").
    void MemoLinesLoadFromFile2(const QString &fileName, TextEncoding encoding);
    // Writes editor TabTag (-1: active) atomically; throws std::runtime_error.
    void MemoLinesSaveToFile(int TabTag, const QString &Filename, TextEncoding MyEncoding);
    void MemoLinesWriteBOM(bool BomOlsunmu);
    TextEncoding GetMemoLinesEncoding();
    void CursorHafizayaAl();
    void CursorGeriYukle();

    void MemoOlustur();
    void MemoSifirla();
    void MemoSynChange();

    // ---------------------------------------------------------- texts and dialogs
    DialogButton ShowMessageDialog(const QString &message, DialogKind kind,
                                   const QList<DialogButton> &buttons, const QString &title,
                                   const QStringList &captions);
    void showInfo(const QString &message);      // title "Information", OK
    void showWarning(const QString &message);   // title "Warning", OK
    void showError(const QString &message);     // title "ERROR", OK
    // "Yes"/"No" (and "Cancel" when withCancel) under the title "Confirmation".
    DialogButton askYesNo(const QString &message, bool withCancel = false);
    // Single-value prompt; a stay-on-top window is made ordinary while it is up.
    bool inputQuery(const QString &title, const QString &prompt, QString &value);
    // The error-report convention: shown only in debug mode.
    void reportCaught(const QString &place, const QString &message);
    bool debugMode() const;

    // ---------------------------------------------------------- tabs
    void YeniSekmeOlustur();
    bool BuIsimdeTabVarmi(const QString &TabName) const;
    void activateTab(int position);
    void updateWindowCaption();
    void setTabCaption(int tag, const QString &caption);
    QString tabCaption(int tag) const;
    void markSaved(int tag);      // after a save: unmodified, at the engine's save point
    // The unclean-exit marker: unsavedMarkerWritten() and UnsavedChanges ("Yes" or
    // empty) in the settings file, written at once. False with *error on failure.
    bool writeUnsavedMarker(bool unsaved, QString *error = nullptr);
    void ImlecNerede();           // caret position, line count, length in the status bar
    // After a dialog or tool window closes: activation and keyboard back to the editor.
    void returnFocusToEditor();
    // The close sequence shared by the menu and a tab's close button: the
    // save-before-close question, then the tab goes. False when it stays.
    bool closeTab(int position);
    void applyWordWrapToAll(bool on);
    bool wordWrapOn() const;
    void switchWordWrapOffForLineCommand();   // runs the Word Wrap command when it is checked

    // Restart: start the executable again and end this run at once.
    void restartApplication();

    // Word wrap on every editor as the Word Wrap item says, stored at once.
    void applyWordWrapSetting();

    // ---- documents and tabs, start-up (area: core) ----
    // The taskbar text: follows the window caption.
    QString applicationTitle() const { return m_applicationTitle; }
    // Window creation, in the fixed order of steps; the constructor runs it.
    void FormCreate(const QString &dataFolder);
    void FormShow();
    // Deferred start-up; runs from its 1 ms timer, or from tests directly.
    void TimerFormShowTimer();
    bool startupDone() const { return m_startupDone; }
    bool FormCloseQuery();
    void FormClose();
    // Window placement at creation; defaults: two thirds of the screen, centred.
    void PozisyonHatirla();
    void SetDefaultWidthAndHeight();
    // The save-before-close question for tag TabTag at strip position
    // (-1: the active tab); true when the tab may close. A failing save throws.
    bool Kapatalimmi(int TabTag, int position);
    void closeTabButtonClick(int position);   // a tab's close button
    // Shared by both close paths: never the last empty tab; otherwise the
    // save-before-close question (a failing save shows the error and keeps the tab).
    bool tabMayClose(int tag, int position);
    void nextTab();                           // Ctrl+Tab, wrapping
    void previousTab();                       // Ctrl+Shift+Tab
    void TimerTabChangedTimer();
    void TimerTabCheckTimer();
    bool tabCheckTimerActive() const;
    // A later start handed over its first argument (empty: only come to the front).
    void handOverReceived(const QString &path);
    // Prints the active document on the default printer; throws "Printer not found!"
    // (output/gui/Printing.cpp).
    void printActiveDocumentNow();
    // The program's general error box, for failures no handler catches.
    void showGeneralError(const QString &message);
    bool rememberSessionOn() const;
    // While going to and from full screen: the passing sizes are not the
    // window's placement.
    void pauseWindowPlacement(bool paused) { m_placementPaused = paused; }
    // ---- files and encodings (area: files) ----
    // The Save dialog's encoding index, last chosen in any Save dialog (initially UTF-8).
    int saveDialogEncodingIndex() const { return m_saveDialogEncodingIndex; }
    void setSaveDialogEncodingIndex(int index) { m_saveDialogEncodingIndex = index; }
    // Loads a file into the active tab; fileencoding 0 = automatic, 1 = ANSI.
    void DosyaAc(const QString &dosya, int fileencoding);
    // Opens a file in the right tab (activates the tab already holding it).
    void DosyayiGuzelAc(const QString &dosyaadi);
    // Writes editor TabTag (-1: active) in the encoding of EncodingIndex (-1: the
    // checked one). False when the user cancelled (e.g. at the question about
    // characters the encoding cannot hold); throws std::runtime_error when writing fails.
    bool Memo1Kaydet(int TabTag, const QString &dosyaadi, int EncodingIndex);
    // Preselects the Save dialog's encoding from DefaultEncoding.
    void SaveTextFileDialogDefaultEncodingAyarla();
    // Shows the Save dialog for the active tab, the encoding preselected from
    // DefaultEncoding; fileName goes in as the proposed name. On OK fills fileName
    // and the index (also kept in saveDialogEncodingIndex()).
    bool showSaveDialog(QString &fileName, int &encodingIndex);
    // Tab holding this exact path (case included): whether any, and its position (-1: none).
    bool DosyaZatenAcikmi(const QString &dosya) const;
    int DosyaHangiSekmedeAcik(const QString &dosya) const;
    void ReadLastModifiedDate();         // the active tab's TabFileDate
    // Tab tag's TabFileDate, and the look of its file for auto refresh.
    void readLastModifiedDate(int tag);
    // Byte-order-mark test of a file's first line; throws std::runtime_error.
    BomKind DetectFileEncoding(const QString &fileName);
    // The active tab's save encoding from its editor's recorded encoding.
    void EncodingGoster();
    // A load or save is under way (DosyaAc, Memo1Kaydet): periodic services
    // wait, whatever the dialogs inside it let run.
    bool fileAccessInProgress() const { return m_fileAccessDepth > 0; }
    // Recovery copies and auto saves are written on its worker thread; a
    // load or save waits for a write in progress before it starts, and so
    // does closing the window.
    BackgroundWriter &backgroundWriter() { return m_writer; }
    // Loads into the active editor; sniffUtf8 is the programmer's engine's rule
    // for ANSI (MemoLinesLoadFromFile2 passes it, the forced ANSI open does not).
    void loadIntoEditor(const QString &fileName, TextEncoding encoding, bool sniffUtf8);

Q_SIGNALS:
    // Another tab became the active one (also after a new tab or a reset).
    void activeTabChanged(int tag);

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void connectMenuHooks();
    void wireTabRecords();
    void onTabRecordChanged(int tag, TabField field);
    void openSettings();
    void wireEditor(EditorEngine *e, int tag);
    void onTabActivated(int position);
    void applyEditorSettings(EditorEngine *e);

    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Platform> m_platform;
    QStringList m_arguments;
    bool m_createFailed = false;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_editors = nullptr;
    QToolBar *m_toolBar = nullptr;
    StatusBar *m_status = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QTimer m_tabChangedTimer;
    QTimer m_tabCheckTimer;
    QTimer m_formShowTimer;
    bool m_deferredStart = true;
    std::optional<SettingsStore> m_earlySettings;   // taken by openSettings
    Settings Ini;
    bool m_startupDone = false;
    bool m_shownOnce = false;
    bool m_closeAccepted = false;
    void buildTabStrip(QWidget *central, class QVBoxLayout *layout);
    void writeWindowPlacement();
    void processCommandLine();
    void offerRecovery();           // backup/gui/Recovery.cpp
    bool tabInUse(int tag) const;
    void freeTab(int tag);
    void showSaveState();
    void deleteSnapshotOf(int tag);
    void afterSaveBeforeClose(int tag, int position);
    qint64 m_savedSelStart = 0;
    qint64 m_savedSelLength = 0;
    bool m_creatingTab = false;
    int m_fileAccessDepth = 0;
    BackgroundWriter m_writer;
    StartupState m_startup;
    DocumentManager m_documents;
    bool m_unsavedMarkerWritten = false;
    // The marker as this window last wrote it, and the settings file as that
    // write left it.
    std::optional<bool> m_markerOnDisk;
    FileStamp m_markerStamp;
    QString m_applicationTitle;
    int m_tabCheckCounter = 0;
    bool m_placementPaused = false;
    int m_saveDialogEncodingIndex = 3;   // UTF-8
    friend struct FileAccessScope;
};

// Marks a load or save as under way for as long as it lives.
struct FileAccessScope {
    explicit FileAccessScope(TAppForm &f) : f(f)
    {
        // Never two writers on one file: an auto save in progress ends first.
        f.m_writer.waitForIdle();
        ++f.m_fileAccessDepth;
    }
    ~FileAccessScope() { --f.m_fileAccessDepth; }
    FileAccessScope(const FileAccessScope &) = delete;
    FileAccessScope &operator=(const FileAccessScope &) = delete;
    TAppForm &f;
};
