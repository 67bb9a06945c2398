#pragma once
// A main window in a temporary data folder, with scripted dialogs and a
// recording platform: the common ground of the window tests.
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

struct AppFixture {
    enum class Start {
        None,       // window created only (readyFlag() clear)
        Ready,      // as after start-up, without running it: readyFlag() set
        Deferred,   // the deferred start-up run, as the real program does
    };

    // Only the temporary folder and settings.ini: the test puts its files in
    // place, then makes the window with create().
    struct WindowLater {};

    QTemporaryDir dir;
    ScriptedDialogs *dialogs = nullptr;
    RecordingPlatform *platform = nullptr;
    std::unique_ptr<TAppForm> form;
    // Handed to the next window as settings.ini read before it (as main does).
    std::optional<SettingsStore> earlySettings;

    // engine: the TextEngine value ("syn" or "memo"); extraSettings: more
    // settings.ini lines; before: runs after settings.ini is written and
    // before the window exists.
    explicit AppFixture(const QString &engine = QStringLiteral("syn"), const QByteArray &extraSettings = {},
                        Start start = Start::None, const QStringList &arguments = {},
                        const std::function<void(AppFixture &)> &before = {})
        : AppFixture(WindowLater{}, engine, extraSettings)
    {
        if (before)
            before(*this);
        create(arguments, start);
    }
    explicit AppFixture(WindowLater, const QString &engine = QStringLiteral("syn"),
                        const QByteArray &extraSettings = {})
    {
        write(QStringLiteral("settings.ini"), "[Settings]\r\nTextEngine=" + engine.toUtf8() + "\r\n" + extraSettings);
    }
    // The window over the folder, with fresh scripted dialogs and platform;
    // the deferred start-up runs only when start asks for it.
    TAppForm &create(const QStringList &arguments = {}, Start start = Start::None)
    {
        AppFormOptions o;
        o.dataFolder = dir.path();
        auto d = std::make_unique<ScriptedDialogs>();
        auto p = std::make_unique<RecordingPlatform>();
        dialogs = d.get();
        platform = p.get();
        o.dialogs = std::move(d);
        o.platform = std::move(p);
        o.arguments = arguments;
        o.deferredStart = false;
        o.settings = std::exchange(earlySettings, std::nullopt);
        form = std::make_unique<TAppForm>(std::move(o));
        if (start == Start::Ready)
            form->startup().setReady(true);
        else if (start == Start::Deferred)
            form->TimerFormShowTimer();
        return *form;
    }
    TAppForm &f() { return *form; }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Writes a real file in the temporary folder and returns its path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile file(p);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return p;
    }
    static QByteArray read(const QString &p)
    {
        QFile file(p);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }
    // settings.ini as written on disk, not the memory copy: whole, or one value.
    QString settings() const { return QString::fromUtf8(read(path(QStringLiteral("settings.ini")))); }
    QString stored(const QString &key) const
    {
        SettingsStore s;
        s.open(path(QStringLiteral("settings.ini")));
        return s.ReadString(kSettings, key, QStringLiteral("<absent>"));
    }

    void trigger(const char *id)
    {
        QAction *a = form->action(QString::fromLatin1(id));
        QVERIFY2(a, id);
        a->trigger();
    }
    template <typename W>
    W *window()
    {
        const auto ws = form->findChildren<W *>();
        return ws.isEmpty() ? nullptr : ws.last();
    }
    QString text() { return form->MemoLinesTextGet(); }
};
