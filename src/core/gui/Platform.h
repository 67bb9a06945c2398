#pragma once
// The seam for actions that leave the program: opening URLs and files with the
// desktop, starting processes, restarting, beeping and the clipboard. Tests
// install one that records instead.
#include <QString>
#include <QStringList>
#include <QUrl>

class Platform
{
public:
    virtual ~Platform() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program with an argument list, never through a shell.
    virtual bool startDetached(const QString &program, const QStringList &args) = 0;
    // Starts this executable again; the caller then ends the current run.
    virtual bool restartApplication(const QStringList &args) = 0;
    virtual void beep() = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
};

class QtPlatform : public Platform
{
public:
    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &args) override;
    bool restartApplication(const QStringList &args) override;
    void beep() override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
};
