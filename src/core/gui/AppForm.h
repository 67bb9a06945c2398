#pragma once
// The main window: owns the settings store, the tab strip and per-tab records,
// the timers, the menus built from the command table, and every command
// handler. Commands reach the text only through the Memo... operations, which
// act on the editor of the active tab (CurrentTabTag).
#include "core/SettingsStore.h"
#include "core/Translate.h"
#include "core/gui/Dialogs.h"
#include "core/gui/EditorEngine.h"
#include "core/gui/Platform.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

constexpr int kMaxTabs = 10000;
inline const QString kSettings = QStringLiteral("Settings");

struct AppFormOptions {
    QString dataFolder;                 // empty: computed from the executable's folder
    std::unique_ptr<Dialogs> dialogs;   // empty: the real Qt dialogs
    std::unique_ptr<Platform> platform; // empty: the real desktop
    QStringList arguments;              // command-line arguments (without the program)
    bool deferredStart = true;          // run the deferred start-up from its 1 ms timer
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
    QLabel *statusPanel(int i) const { return m_panels[i]; }
    QString statusText(int i) const;
    void setStatusText(int i, const QString &text);
    QTabBar *tabBar() const { return m_tabBar; }

    // ---------------------------------------------------------- settings and state
    SettingsStore Ini;
    QString DataFolder;
    QString TextEngineName;            // "memo" or "syn"
    bool ReadyFlag = false;
    bool UnsavedMarkerWritten = false;
    bool CloseCancelled = false;
    bool Restarting = false;           // a restart is under way: no questions at close
    QString AppTitle;

    bool isProgrammersEngine() const { return TextEngineName != QLatin1String("memo"); }

    // ---------------------------------------------------------- per-tab record
    int TabTagCounter = 0;
    int NewTabCounter = 0;
    int CurrentTabTag = 0;
    std::array<EditorEngine *, kMaxTabs> MyMemo{};
    std::array<QString, kMaxTabs> TabFileName;
    std::array<bool, kMaxTabs> TabModified{};
    std::array<int, kMaxTabs> TabSyntax{};
    std::array<QDateTime, kMaxTabs> TabFileDate;
    std::array<TextEncoding, kMaxTabs> TabEncoding{};   // the checked save encoding of each tab
    EditorEngine *currentEditor() const;
    EditorEngine *editorOf(int tag) const { return tag > 0 && tag < kMaxTabs ? MyMemo[tag] : nullptr; }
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
    void markModified();          // status "Modified", TabModified, marker, Save button
    void markSaved(int tag);      // the reverse, after a save
    void ImlecNerede();           // caret position, line count, length in the status bar
    void applyWordWrapToAll(bool on);
    bool wordWrapOn() const;
    void switchWordWrapOffForLineCommand();   // runs the Word Wrap command when it is checked

    // Restart: start the executable again and end this run at once.
    void restartApplication();

    // ---------------------------------------------------------- core commands
    void Undo1Click();
    void Redo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void SelectAll1Click();
    void Wordwrap1Click();
    void Classic1Click();
    void SynEdit1Click();
    void DebugMode1Click();
    void ResettoDefaults1Click();
    void Information1Click();
    void New1Click();
    void Exit1Click();

    // ---- documents and tabs, start-up (area: core) ----
    // ---- files and encodings (area: files) ----
    // ---- line commands I (area: commands, ordering, deleting, filtering) ----
    // ---- line commands II (area: commands, split, case, codecs, generators) ----
    // ---- analyzer (area: tools) ----

    // HANDLERS-READY
Q_SIGNALS:
    void documentChanged();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    void buildStatusBar();
    void openSettings();
    void wireEditor(EditorEngine *e);
    void onTabActivated(int position);
    void applyEditorSettings(EditorEngine *e);

    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Platform> m_platform;
    QStringList m_arguments;
    bool m_createFailed = false;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_editors = nullptr;
    QToolBar *m_toolBar = nullptr;
    std::array<QLabel *, 7> m_panels{};
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QTimer m_tabChangedTimer;
    qint64 m_savedSelStart = 0;
    qint64 m_savedSelLength = 0;
    bool m_creatingTab = false;
};
