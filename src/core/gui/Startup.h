#pragma once
// Start-up and shutdown pieces shared with other areas and with tests: the
// command-line grammar, the lifecycle hooks through which other areas plug
// their steps into window creation, deferred start-up and close, and the
// test report hook of the real binary.
#include "core/gui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TAppForm;

// ------------------------------------------------------------------ command line

struct CommandLineRequest {
    bool print = false;      // "/p", "/print"
    bool close = false;      // "/c", "/close"
    int caretLine = 0;       // first positive integer; 0 = not given
    int caretColumn = 0;     // each later positive integer; 0 = not given
    QStringList paths;       // everything else, in order, as given
};

// Switches are matched exactly (case-sensitive). A number that is 0, negative
// or out of range is a path.
CommandLineRequest parseCommandLine(const QStringList &arguments);

// ------------------------------------------------------------------ lifecycle hooks

// Steps owned by other areas, run by the main window at fixed points. Each
// area registers its functions from its own file with a static
// LifecycleRegistrar; several functions per stage run in registration order.
enum class LifecycleStage {
    WindowCreating,        // window creation, before the window is placed (run-with list, auto save, look, language, recent files)
    ToolBarLayout,         // deferred start-up, first step of every tick
    SpellLanguages,        // deferred start-up: fill the spell-check language menu
    RestoreSession,        // deferred start-up, when session memory is on
    RecoveryTimer,         // deferred start-up: start the auto-recover timer (unless AutoRecover is "False")
    SaveSession,           // close query when session memory is on; false keeps the window open
    StopKeypressAutomation,// before a save-before-close question
    ClearTab,              // "Clear", first step (stop the user's key simulation, put its text back)
    TabChanged,            // tab-changed timer after focusing the editor (highlighter, spell check); tag = active
    TabClosing             // a tab's editor is about to be freed (fold scanner); tag = closing tab
};

using LifecycleHook = std::function<bool(TAppForm &, int tag)>;

struct LifecycleRegistrar {
    LifecycleRegistrar(LifecycleStage stage, LifecycleHook hook);
};

// Runs every hook of the stage; false when one of them answered false.
bool runLifecycleHooks(LifecycleStage stage, TAppForm &form, int tag = 0);
bool hasLifecycleHooks(LifecycleStage stage);

// ------------------------------------------------------------------ test report hook

// When the environment variable SCRIVORA_TEST_REPORT names a file, the running
// editor appends one line per observable event to it ("ready <pid>",
// "opened <path>", "caret <line> <column>", "message <title>|<text>",
// "printed", "activated"), and message boxes are recorded there instead of
// being shown. With it, SCRIVORA_TEST_RESTART=1 makes the editor restart itself
// once after start-up. Test-only hooks: without the variable nothing happens.
bool testReportEnabled();
void testReport(const QString &line);

// The dialogs seam of the real binary while the test report hook is set:
// every box is recorded and answered with its last button (Cancel, No or OK);
// file, folder, font and colour dialogs are cancelled.
class ReportingDialogs : public Dialogs
{
public:
    DialogButton message(QWidget *parent, const MessageRequest &req) override;
    bool inputQuery(QWidget *parent, const QString &title, const QString &prompt, QString &value) override;
    QStringList openFileNames(QWidget *parent, const QString &title, const QString &folder,
                              const QString &filter) override;
    bool saveFileName(QWidget *parent, SaveRequest &req) override;
    QString chooseFolder(QWidget *parent, const QString &title, const QString &folder) override;
    bool chooseFont(QWidget *parent, QFont &font, bool fixedPitchOnly) override;
    bool chooseColor(QWidget *parent, QColor &color) override;
};
