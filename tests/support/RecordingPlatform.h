#pragma once
// The platform seam for tests: records what would leave the program instead of
// doing it, and keeps a clipboard of its own.
#include "core/gui/Platform.h"

class RecordingPlatform : public Platform
{
public:
    QStringList calls;         // "openUrl URL", "start PROGRAM ARGS", "restart", "beep"
    QString clipboard;
    int beeps = 0;
    int restarts = 0;
    QList<QStringList> startedArguments;   // each start's argument list, as passed
    bool openUrl(const QUrl &url) override { calls << QStringLiteral("openUrl ") + url.toString(); return true; }
    bool startDetached(const QString &program, const QStringList &args) override
    {
        calls << QStringLiteral("start ") + program + u' ' + args.join(u' ');
        startedArguments << args;
        return true;
    }
    bool restartApplication(const QStringList &args) override { ++restarts; calls << QStringLiteral("restart"); return true; }
    void beep() override { ++beeps; calls << QStringLiteral("beep"); }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
};
