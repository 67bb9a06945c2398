#pragma once
// A main window in a temporary data folder, with scripted dialogs and a
// recording platform, plus helpers for real files in that folder.
#include "core/gui/AppForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

struct FormFixture {
    QTemporaryDir dir;
    ScriptedDialogs *dialogs = nullptr;
    RecordingPlatform *platform = nullptr;
    std::unique_ptr<TAppForm> form;

    explicit FormFixture(const QString &engine, const QByteArray &extraSettings = {})
    {
        QFile ini(dir.filePath(QStringLiteral("settings.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Settings]\r\nTextEngine=" + engine.toUtf8() + "\r\n" + extraSettings);
        ini.close();
        AppFormOptions o;
        o.dataFolder = dir.path();
        auto d = std::make_unique<ScriptedDialogs>();
        auto p = std::make_unique<RecordingPlatform>();
        dialogs = d.get();
        platform = p.get();
        o.dialogs = std::move(d);
        o.platform = std::move(p);
        o.deferredStart = false;
        form = std::make_unique<TAppForm>(std::move(o));
        form->ReadyFlag = true;    // as after the deferred start-up: the unsaved marker is kept
    }
    TAppForm &f() { return *form; }

    QString path(const QString &name) const { return dir.filePath(name); }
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
    static QByteArray fixture(const QString &name)
    {
        return read(QStringLiteral(SCRIVORA_TEST_DATA "/files/data/") + name);
    }
    // A copy of a fixture in the temporary folder, so that saving never touches the source tree.
    QString copyFixture(const QString &name) { return write(name, fixture(name)); }

    void trigger(const char *id) { form->action(QString::fromLatin1(id))->trigger(); }
    bool checked(const char *id) { return form->action(QString::fromLatin1(id))->isChecked(); }
    QString checkedEncodingItem()
    {
        QStringList on;
        for (const char *id : {"ANSI1", "UTF81", "UTF8BOM1", "UTF16LEBOM1", "UTF16BEBOM1"})
            if (checked(id))
                on << QString::fromLatin1(id);
        return on.join(u',');
    }
    void answerSave(const QString &file, int encodingIndex)
    {
        dialogs->answer(QVariantMap{{QStringLiteral("fileName"), file}, {QStringLiteral("encodingIndex"), encodingIndex}});
    }
    bool modified() { return form->TabModified[form->CurrentTabTag]; }
    QString fileName() { return form->TabFileName[form->CurrentTabTag]; }
    int tabCount() { return form->tabBar()->count(); }
};
