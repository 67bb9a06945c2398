#pragma once
// The main window of the command tests, with the last message it showed.
#include "support/AppFixture.h"

struct CommandFixture : AppFixture {
    using AppFixture::AppFixture;
    QString lastMessage() { return dialogs->asked.isEmpty() ? QString() : dialogs->asked.last().text; }
    QString lastTitle() { return dialogs->asked.isEmpty() ? QString() : dialogs->asked.last().title; }
};

// The data rows of a test that runs in both engines: the TextEngine values.
inline void addEngineRows()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("classic") << "memo";
    QTest::newRow("programmers") << "syn";
}
