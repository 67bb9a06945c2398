/*
 * The Qt side of the Platform seam: each call goes straight to QDesktopServices, QProcess,
 * QApplication or the global clipboard, passing back their success flag where they give one.
 */
#include "core/gui/Platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QProcess>

bool QtPlatform::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool QtPlatform::startDetached(const QString &program, const QStringList &args)
{
    return QProcess::startDetached(program, args);
}

bool QtPlatform::restartApplication(const QStringList &args)
{
    // A restart is a detached start of this executable's own file path, so it takes its arguments
    // as startDetached does.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
}

void QtPlatform::beep() { QApplication::beep(); }

// Empty when the clipboard holds no text.
QString QtPlatform::clipboardText() { return QGuiApplication::clipboard()->text(); }

void QtPlatform::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }
