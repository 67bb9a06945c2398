#pragma once
// The main window's life: fixed points (window creation, deferred start-up,
// file loading, tab changes, close) at which other areas run their own steps.
// Each area registers its functions from its own file with a static
// LifecycleRegistrar; several functions per stage run in registration order.
#include <functional>

class TAppForm;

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
    TabClosing,            // a tab's editor is about to be freed (fold scanner); tag = closing tab
    FileAccessStarting,    // tab tag's file is about to be read or written: the change monitor stops
    FileAccessFinished,    // that read or write is over (done or not): the change monitor starts again
    FileLoaded,            // tab tag now holds its file (opened, or saved under a new name): recent files, highlighter
    LargeFileConfirmed,    // the user chose to open a very large file into tab tag: no highlighter
    SpellCheckTooLarge,    // the file loading into tab tag is above the spell-check size: checking off
    FileDateUnreadable,    // the last-write time of tab tag's file cannot be read: the change monitor off
    EditorCreated,         // tab tag's new editor has its stored settings: font, colours, link opener
    DocumentReset,         // tab tag was emptied (new tab, "Clear"): its default highlighter
    CommandLinePrint       // the command line asked to print: the active document on the default printer; false when it failed
};

using LifecycleHook = std::function<bool(TAppForm &, int tag)>;

struct LifecycleRegistrar {
    LifecycleRegistrar(LifecycleStage stage, LifecycleHook hook);
};

// Runs every hook of the stage; false when one of them answered false.
bool runLifecycleHooks(LifecycleStage stage, TAppForm &form, int tag = 0);
bool hasLifecycleHooks(LifecycleStage stage);
