#pragma once
// The test report hook of the real binary. When the environment variable
// SCRIVORA_TEST_REPORT names a file, the running editor appends one line per
// observable event to it ("ready <pid>", "opened <path>", "caret <line>
// <column>", "message <title>|<text>", "printed", "activated"), and message
// boxes are recorded there instead of being shown. With it,
// SCRIVORA_TEST_RESTART=1 makes the editor restart itself once after start-up.
// Without the variable nothing happens.
#include "core/gui/Dialogs.h"

#include <QString>

bool testReportEnabled();
void testReport(const QString &line);

// The dialogs seam of the real binary while the test report hook is set:
// every box is recorded and answered with its last button (Cancel, No or OK);
// file, folder, font and colour dialogs are cancelled.
class ReportingDialogs : public Dialogs
{
public:
    DialogButton message(QWidget *parent, const MessageRequest &req) override;
    bool inputQuery(QWidget *parent, const QString &title, const QString &prompt, QString &value) override;
    QStringList openFileNames(QWidget *parent, const QString &title, const QString &folder,
                              const QString &filter) override;
    bool saveFileName(QWidget *parent, SaveRequest &req) override;
    QString chooseFolder(QWidget *parent, const QString &title, const QString &folder) override;
    bool chooseFont(QWidget *parent, QFont &font, bool fixedPitchOnly) override;
    bool chooseColor(QWidget *parent, QColor &color) override;
};
