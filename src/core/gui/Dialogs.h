#pragma once
// The one seam for every modal interaction. The main window owns one; the real
// one shows Qt dialogs, tests install a scripted one that answers in order and
// records what was asked.
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

enum class DialogKind { Warning, Error, Information, Confirmation };
enum class DialogButton { Yes, No, OK, Cancel };

struct MessageRequest {
    QString message;
    DialogKind kind = DialogKind::Information;
    QList<DialogButton> buttons;
    QString title;
    QStringList captions;      // in button order, already translated
    bool rightToLeft = false;
};

struct SaveRequest {
    QString title;
    QString folder;
    QString fileName;          // proposed name in, chosen full path out
    QString filter;
    int encodingIndex = 3;     // preselected in, chosen out; -1 hides the list
    QStringList encodings;     // entries of the encoding list
    QString defaultSuffix;     // added when the chosen name has none ("txt", "csv")
};

// ---- printing (area: output) ----
struct PrintRequest {
    QPrinter *printer = nullptr;   // set up in; the printer, copies, range and file chosen out
    int maxPage = 0;               // pages offered 1..maxPage, all preset; 0: no page range
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual DialogButton message(QWidget *parent, const MessageRequest &req) = 0;
    // Single-line input box; false on Cancel.
    virtual bool inputQuery(QWidget *parent, const QString &title, const QString &prompt, QString &value) = 0;
    virtual QStringList openFileNames(QWidget *parent, const QString &title, const QString &folder,
                                      const QString &filter) = 0;
    virtual bool saveFileName(QWidget *parent, SaveRequest &req) = 0;
    virtual QString chooseFolder(QWidget *parent, const QString &title, const QString &folder) = 0;
    virtual bool chooseFont(QWidget *parent, QFont &font, bool fixedPitchOnly) = 0;
    virtual bool chooseColor(QWidget *parent, QColor &color) = 0;
    // ---- printing (area: output); these default to Cancel ----
    virtual bool printDialog(QWidget *parent, PrintRequest &req) { return false; }
    // Printer selection without printing.
    virtual bool printSetupDialog(QWidget *parent, QPrinter &printer) { return false; }
    // Four margins in hundredths of a millimetre, in and out.
    virtual bool pageSetupDialog(QWidget *parent, QMargins &margins) { return false; }
};

class QtDialogs : public Dialogs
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
    // ---- printing (area: output, output/gui/PrintDialogs.cpp) ----
    bool printDialog(QWidget *parent, PrintRequest &req) override;
    bool printSetupDialog(QWidget *parent, QPrinter &printer) override;
    bool pageSetupDialog(QWidget *parent, QMargins &margins) override;
};
