#pragma once
// A main window in a temporary data folder, with scripted dialogs and a
// recording platform, plus helpers for real files in that folder.
#include "support/AppFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

struct FormFixture : AppFixture {
    explicit FormFixture(const QString &engine, const QByteArray &extraSettings = {})
        : AppFixture(engine, extraSettings, Start::Ready)
    {
    }
    static QByteArray fixture(const QString &name)
    {
        return read(QStringLiteral(SCRIVORA_TEST_DATA "/files/data/") + name);
    }
    // A copy of a fixture in the temporary folder, so that saving never touches the source tree.
    QString copyFixture(const QString &name) { return write(name, fixture(name)); }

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
    bool modified() { return form->tabs()[form->currentTag()].modified; }
    QString fileName() { return form->tabs()[form->currentTag()].fileName; }
    int tabCount() { return form->tabBar()->count(); }
};
