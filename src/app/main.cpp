// Program entry of the editor: data folder, single-instance check with the
// hand-over of the first argument, then the main window and the event loop.
#include "core/DataFolder.h"
#include "core/gui/AppForm.h"
#include "core/gui/SingleInstance.h"
#include "core/gui/TestReport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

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

int main(int argc, char *argv[])
{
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
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList arguments = app.arguments().mid(1);

    const QString dataFolder = computeDataFolder(QCoreApplication::applicationDirPath());
    const bool singleInstanceMode = !multipleInstancesAllowed(dataFolder);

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
    if (testReportEnabled())
        options.dialogs = std::make_unique<ReportingDialogs>();
    TAppForm form(std::move(options));
    if (form.createFailed())
        return 1;
    form.QuitOnClose = true;
    app.form = &form;
    QObject::connect(&instance, &SingleInstance::handOverRequested, &form, &TAppForm::handOverReceived);
    form.show();
    return app.exec();
}
