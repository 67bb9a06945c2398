#pragma once
// A main window for benchmarks: a data folder of its own with the given
// settings, scripted dialogs and a recording platform, started as at launch.
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

struct BenchWindow {
    QTemporaryDir data;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<TAppForm> window;

    // files: more files of the data folder (name, bytes), in place before the window.
    explicit BenchWindow(const QByteArray &settings = "TextEngine=syn\r\n",
                         const std::vector<std::pair<QString, QByteArray>> &files = {})
    {
        {
            QFile ini(data.filePath(QStringLiteral("settings.ini")));
            ini.open(QIODevice::WriteOnly);
            ini.write("[Settings]\r\n" + settings);
        }
        for (const auto &[name, bytes] : files) {
            QFile file(data.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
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
