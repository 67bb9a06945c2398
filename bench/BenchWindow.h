#pragma once
// A main window for benchmarks: a data folder of its own with the given
// settings, scripted dialogs and a recording platform, started as at launch.
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct BenchWindow {
    QTemporaryDir data;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<TAppForm> window;

    explicit BenchWindow(const QByteArray &settings = "TextEngine=syn\r\n")
    {
        {
            QFile ini(data.filePath(QStringLiteral("settings.ini")));
            ini.open(QIODevice::WriteOnly);
            ini.write("[Settings]\r\n" + settings);
        }
        AppFormOptions o;
        o.dataFolder = data.path();
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        o.dialogs = std::move(scripted);
        o.platform = std::make_unique<RecordingPlatform>();
        window = std::make_unique<TAppForm>(std::move(o));
        window->TimerFormShowTimer();
    }
    TAppForm &form() { return *window; }
};
