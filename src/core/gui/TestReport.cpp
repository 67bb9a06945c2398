// The test report hook: one line per observable event, and dialogs that are
// recorded instead of shown.
#include "core/gui/TestReport.h"

#include <QFile>

// Set but empty counts as off, the same test testReport makes before it writes.
bool testReportEnabled() { return !qEnvironmentVariableIsEmpty("SCRIVORA_TEST_REPORT"); }

void testReport(const QString &line)
{
    // The variable is read again on every call, and the file is opened and closed for each line,
    // so no line waits in a buffer between events.
    const QString file = qEnvironmentVariable("SCRIVORA_TEST_REPORT");
    if (file.isEmpty())
        return;
    QFile f(file);
    // If the file cannot be opened, the line is lost without any sign.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString text = line;
    // Line breaks inside the text become a backslash and a letter, so a multi-line message still
    // takes one report line.
    text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
    f.write(text.toUtf8() + '\n');
}

DialogButton ReportingDialogs::message(QWidget *, const MessageRequest &req)
{
    testReport(QStringLiteral("message ") + req.title + u'|' + req.message);
    // A box with no buttons counts as answered with OK.
    return req.buttons.isEmpty() ? DialogButton::OK : req.buttons.last();
}

bool ReportingDialogs::inputQuery(QWidget *, const QString &title, const QString &prompt, QString &)
{
    testReport(QStringLiteral("input ") + title + u'|' + prompt);
    // False reads as cancelled, and the value is left unchanged.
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
