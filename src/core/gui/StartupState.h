#pragma once
// What the main window knows of its own run: where its data lives, which
// engine it runs, whether the start-up has finished, what the command line
// asked for, and whether the run is ending (a cancelled close, a restart).
#include <QString>

class StartupState
{
public:
    // What the command line asked the deferred start-up to do.
    struct CommandLine {
        bool print = false;       // print the document, then...
        bool close = false;       // ...close the window
        int caretLine = 0;        // 1-based; 0: not given
        int caretColumn = 0;
    };

    QString dataFolder() const { return m_dataFolder; }          // ends with '/'
    QString snapshotFolder() const { return m_dataFolder + QStringLiteral("Snapshots/"); }
    void setDataFolder(const QString &folder)
    {
        m_dataFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    }

    QString textEngineName() const { return m_textEngineName; }  // "memo" or "syn"
    void setTextEngineName(const QString &name) { m_textEngineName = name; }
    bool isProgrammersEngine() const { return m_textEngineName != QLatin1String("memo"); }

    QString appTitle() const { return m_appTitle; }
    void setAppTitle(const QString &title) { m_appTitle = title; }

    // The deferred start-up has finished: window placement and the
    // unclean-exit marker are written from here on.
    bool ready() const { return m_ready; }
    void setReady(bool on) { m_ready = on; }

    const CommandLine &commandLine() const { return m_commandLine; }
    void setCommandLine(const CommandLine &c) { m_commandLine = c; }

    // A restart is under way: no questions at close.
    bool restarting() const { return m_restarting; }
    void setRestarting(bool on) { m_restarting = on; }
    // The real program ends when the window has closed.
    bool quitOnClose() const { return m_quitOnClose; }
    void setQuitOnClose(bool on) { m_quitOnClose = on; }
    // The user answered Cancel to a save question of the close in progress.
    bool closeCancelled() const { return m_closeCancelled; }
    void setCloseCancelled(bool on) { m_closeCancelled = on; }

private:
    QString m_dataFolder;
    QString m_textEngineName;
    QString m_appTitle;
    CommandLine m_commandLine;
    bool m_ready = false;
    bool m_restarting = false;
    bool m_quitOnClose = false;
    bool m_closeCancelled = false;
};
