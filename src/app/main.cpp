// Program entry of the editor: data folder, single-instance check with the
// hand-over of the first argument, then the main window and the event loop.
#include "core/DataFolder.h"
#include "core/gui/AppForm.h"
#include "core/gui/InterfaceTexts.h"
#include "core/gui/SingleInstance.h"
#include "core/gui/TestReport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
// Failures that no handler catches end up here: the general error box shows
// the message, the command stops, the program goes on.
class EditorApplication : public QApplication
{
public:
    using QApplication::QApplication;
    QPointer<TAppForm> form;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &ex) {
            showFailure(QString::fromUtf8(ex.what()));
        } catch (...) {
            showFailure(QStringLiteral("Unknown error"));
        }
        return false;
    }

private:
    void showFailure(const QString &message)
    {
        if (form)
            form->showGeneralError(message);
        else
            QMessageBox::critical(nullptr, QStringLiteral("Scrivora"), message);
    }
};
}

namespace {
const char kEditorHelp[] =
    "Usage: scrivora [--new-window] [/p | /print] [/c | /close] [LINE [COLUMN]] [FILE...]\n"
    "       scrivora --help | --version\n"
    "Opens each FILE in its own tab of the Scrivora plain-text editor.\n"
    "\n"
    "  --new-window   open a window of its own even when one is running\n"
    "  LINE [COLUMN]  put the caret on this line (and column) of the first file\n"
    "  /p, /print     print the files\n"
    "  /c, /close     close the window after printing\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "The text commands run from a terminal too: see scrivora-cli --help.\n";

// Answered before any window system is touched, so that both work without a display.
bool answerInformationRequest(int argc, char *argv[], int &exitCode)
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0)
        std::fputs("Scrivora " SCRIVORA_VERSION "\n", stdout);
    else if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(kEditorHelp, stdout);
    else if (std::strcmp(argv[1], "--interface-texts") == 0)   // for scripts/language-template.py
        for (const QString &text : tableInterfaceTexts())
            std::printf("%s\n", text.toUtf8().constData());
    else
        return false;
    exitCode = std::fflush(stdout) == 0 ? 0 : 1;
    return true;
}
}

namespace {
// A timed start-up answers every question with its first button ("Yes" to
// opening a very large file) and records it when the test report is on.
class AcceptingDialogs : public ReportingDialogs
{
public:
    DialogButton message(QWidget *parent, const MessageRequest &req) override
    {
        ReportingDialogs::message(parent, req);
        return req.buttons.isEmpty() ? DialogButton::OK : req.buttons.first();
    }
};

void quitWhenIdle(TAppForm &form)
{
    QTimer::singleShot(0, &form, [&form] {
        if (form.startupDone())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        else
            quitWhenIdle(form);
    });
}
}

int main(int argc, char *argv[])
{
    if (int exitCode = 0; answerInformationRequest(argc, argv, exitCode))
        return exitCode;

    // A restarted run waits until the run that started it has ended, so that
    // it never hands itself over to a window that is going away.
    const QByteArray restartOf = qgetenv("SCRIVORA_RESTART_OF");
    if (!restartOf.isEmpty()) {
        qunsetenv("SCRIVORA_RESTART_OF");
        SingleInstance::waitForProcessEnd(restartOf.toLongLong(), 10000);
    }

    EditorApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TESSARY"));
    QApplication::setApplicationName(QStringLiteral("Scrivora"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIVORA_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QStringList arguments = app.arguments().mid(1);
    // The desktop entry's "Open in New Window": never hand over to a running window.
    const bool newWindow = !arguments.isEmpty() && arguments.first() == QLatin1String("--new-window");
    if (newWindow)
        arguments.removeFirst();

    const QString dataFolder = computeDataFolder(QCoreApplication::applicationDirPath());
    // settings.ini is parsed once: asked here, then handed to the window. A
    // file that cannot be read allows several windows, and the window deals with it.
    SettingsStore settings;
    const bool settingsRead = settings.open(dataFolder + QStringLiteral("settings.ini"));
    const bool singleInstanceMode = !newWindow && settingsRead && !multipleInstancesAllowedIn(settings);

    // The running window has its own working folder: hand over a full path.
    QString first = arguments.isEmpty() ? QString() : arguments.first();
    if (!first.isEmpty())
        first = QDir::cleanPath(QFileInfo(first).absoluteFilePath());
    SingleInstance instance(dataFolder);
    const SingleInstance::Outcome outcome = instance.start(singleInstanceMode, first);
    if (outcome == SingleInstance::Outcome::HandedOver)
        return 0;
    if (outcome == SingleInstance::Outcome::Owner)
        testReport(QStringLiteral("listening ") + instance.serverName());

    TAppForm::Options options;
    options.arguments = arguments;
    options.dataFolder = dataFolder;
    if (settingsRead)
        options.settings = std::move(settings);
    const bool quitIdle = qEnvironmentVariable("SCRIVORA_QUIT_WHEN_IDLE") == QLatin1String("1");
    if (quitIdle)
        options.dialogs = std::make_unique<AcceptingDialogs>();
    else if (testReportEnabled())
        options.dialogs = std::make_unique<ReportingDialogs>();
    TAppForm form(std::move(options));
    if (form.createFailed())
        return 1;
    form.startup().setQuitOnClose(true);
    app.form = &form;
    QObject::connect(&instance, &SingleInstance::handOverRequested, &form, &TAppForm::handOverReceived);
    form.show();
    // For timing a start-up (bench/rows.d/90-open.sh): leave once the files
    // given are open and everything the start-up queued, painting included, is done.
    if (quitIdle)
        quitWhenIdle(form);
    return app.exec();
}
