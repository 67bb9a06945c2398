#pragma once
// The dialogs seam for tests: answers in order and records what was asked.
// An answer is:
//   message       -> DialogButton (as QVariant::fromValue or int)
//   inputQuery    -> QString, or an invalid QVariant for Cancel
//   openFileNames -> QStringList (empty for Cancel)
//   saveFileName  -> QVariantMap{"fileName", "encodingIndex"}, or invalid for Cancel
//   chooseFolder  -> QString ("" for Cancel)
//   chooseFont    -> QFont, chooseColor -> QColor, invalid for Cancel
//   printDialog, printSetupDialog -> QVariantMap (empty: OK as set up; "pdf": print
//                    into that PDF file; "from", "to": page range), invalid for Cancel
//   pageSetupDialog -> QMargins in hundredths of a millimetre, invalid for Cancel
// When no answer is queued the dialog is recorded as unanswered and the last
// button (Cancel/No/OK) or Cancel is taken.
#include "core/gui/Dialogs.h"

#include <QPrinter>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class ScriptedDialogs : public Dialogs
{
public:
    struct Asked {
        QString what;          // "message", "input", "open", "save", "folder", "font", "color"
        QString title;
        QString text;          // message text or prompt
        DialogKind kind = DialogKind::Information;
        QList<DialogButton> buttons;
        QStringList captions;
        bool rightToLeft = false;
        int encodingIndex = -1;   // save: what was preselected
        QString proposed;         // save: proposed name; input: initial value
        int maxPage = 0;          // print: pages offered (0: no page range)
        QMargins margins;         // page setup: the margins shown
    };
    QList<QVariant> answers;
    QList<Asked> asked;
    int unanswered = 0;
    // Called as each dialog comes up, before it is answered: a test looks at
    // the window while the question is up.
    std::function<void(const Asked &)> onAsk;

    void answer(const QVariant &v) { answers.append(v); }
    void answerButton(DialogButton b) { answers.append(int(b)); }
    // Texts of the message boxes shown, in order.
    QStringList messages() const
    {
        QStringList out;
        for (const Asked &a : asked)
            if (a.what == QLatin1String("message"))
                out << a.text;
        return out;
    }

    DialogButton message(QWidget *, const MessageRequest &req) override
    {
        Asked a = question("message", req.title);
        a.text = req.message;
        a.kind = req.kind;
        a.buttons = req.buttons;
        a.captions = req.captions;
        a.rightToLeft = req.rightToLeft;
        record(a);
        QVariant v;
        if (req.buttons.size() <= 1 && (answers.isEmpty() || answers.first().typeId() != QMetaType::Int))
            return req.buttons.isEmpty() ? DialogButton::OK : req.buttons.first();   // a plain notice needs no answer
        if (!take(&v))
            return req.buttons.isEmpty() ? DialogButton::OK : req.buttons.last();
        return DialogButton(v.toInt());
    }

    bool inputQuery(QWidget *, const QString &title, const QString &prompt, QString &value) override
    {
        Asked a = question("input", title);
        a.text = prompt;
        a.proposed = value;
        record(a);
        QVariant v;
        if (!take(&v) || !v.isValid())
            return false;
        value = v.toString();
        return true;
    }

    QStringList openFileNames(QWidget *, const QString &title, const QString &, const QString &) override
    {
        record(question("open", title));
        QVariant v;
        if (!take(&v))
            return {};
        return v.toStringList();
    }

    bool saveFileName(QWidget *, SaveRequest &req) override
    {
        Asked a = question("save", req.title);
        a.encodingIndex = req.encodingIndex;
        a.proposed = req.fileName;
        record(a);
        QVariant v;
        if (!take(&v) || !v.isValid())
            return false;
        const QVariantMap m = v.toMap();
        req.fileName = m.value(QStringLiteral("fileName")).toString();
        if (m.contains(QStringLiteral("encodingIndex")))
            req.encodingIndex = m.value(QStringLiteral("encodingIndex")).toInt();
        return !req.fileName.isEmpty();
    }

    QString chooseFolder(QWidget *, const QString &title, const QString &) override
    {
        record(question("folder", title));
        QVariant v;
        if (!take(&v))
            return {};
        return v.toString();
    }

    bool chooseFont(QWidget *, QFont &font, bool) override
    {
        record(question("font", {}));
        QVariant v;
        if (!take(&v) || !v.isValid())
            return false;
        font = v.value<QFont>();
        return true;
    }

    bool chooseColor(QWidget *, QColor &color) override
    {
        record(question("color", {}));
        QVariant v;
        if (!take(&v) || !v.isValid())
            return false;
        color = v.value<QColor>();
        return true;
    }

    // ---- printing ----
    bool printDialog(QWidget *, PrintRequest &req) override
    {
        Asked a = question("print", {});
        a.maxPage = req.maxPage;
        record(a);
        return applyPrinterAnswer(*req.printer);
    }

    bool printSetupDialog(QWidget *, QPrinter &printer) override
    {
        record(question("printsetup", {}));
        return applyPrinterAnswer(printer);
    }

    bool pageSetupDialog(QWidget *, QMargins &margins) override
    {
        Asked a = question("pagesetup", {});
        a.margins = margins;
        record(a);
        QVariant v;
        if (!take(&v) || !v.isValid())
            return false;
        margins = v.value<QMargins>();
        return true;
    }

private:
    bool applyPrinterAnswer(QPrinter &printer)
    {
        QVariant v;
        if (!take(&v) || !v.isValid())
            return false;
        const QVariantMap m = v.toMap();
        if (m.contains(QStringLiteral("pdf"))) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m.value(QStringLiteral("pdf")).toString());
        }
        if (m.contains(QStringLiteral("from")))
            printer.setFromTo(m.value(QStringLiteral("from")).toInt(), m.value(QStringLiteral("to")).toInt());
        return true;
    }

    static Asked question(const char *what, const QString &title)
    {
        Asked a;
        a.what = QString::fromLatin1(what);
        a.title = title;
        return a;
    }
    void record(const Asked &a)
    {
        asked.append(a);
        if (onAsk)
            onAsk(a);
    }
    bool take(QVariant *v)
    {
        if (answers.isEmpty()) {
            ++unanswered;
            return false;
        }
        *v = answers.takeFirst();
        return true;
    }
};
