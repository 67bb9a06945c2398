/*
 * Turns a CommandResult into what the user sees. applyWholeText and insertGenerated put the text
 * or output into the editor and pass messages to reportResult, which builds the text with
 * shownMessage and picks the dialog by kind. Two small helpers guard against an empty document and
 * supply the locale.
 */
#include "commands/gui/CommandSupport.h"
#include "core/gui/AppForm.h"

QString shownMessage(const CommandResult &r)
{
    // Without parts the whole message is one translated sentence. Otherwise each part is
    // translated on its own, and a part with no pattern adds its first value untranslated (empty
    // when it has none).
    if (r.parts.isEmpty())
        return Translate(r.message);
    QString text;
    for (const CommandResult::MessagePart &p : r.parts)
        text += p.pattern.isEmpty() ? p.values.value(0) : fillIn(Translate(p.pattern), p.values);
    return text;
}

void reportResult(TAppForm &f, const CommandResult &r)
{
    // An empty message suppresses the dialog even when parts are present.
    if (r.kind == MessageKind::None || r.message.isEmpty())
        return;
    const QString text = shownMessage(r);
    switch (r.kind) {
    case MessageKind::Warning:
        f.ShowMessageDialog(text, DialogKind::Warning, {DialogButton::OK},
                            Translate(r.title.isEmpty() ? QStringLiteral("Warning") : r.title), {Translate("OK")});
        break;
    case MessageKind::Information:
        f.ShowMessageDialog(text, DialogKind::Information, {DialogButton::OK},
                            Translate(r.title.isEmpty() ? QStringLiteral("Information") : r.title), {Translate("OK")});
        break;
    case MessageKind::Error:
        // The general error box: its failure message, the text left alone.
        f.ShowMessageDialog(text, DialogKind::Error, {DialogButton::OK},
                            Translate(r.title.isEmpty() ? QStringLiteral("ERROR") : r.title), {Translate("OK")});
        break;
    default:
        break;
    }
}

void applyWholeText(TAppForm &f, const CommandResult &r)
{
    // The message is reported whether or not the text changed.
    if (r.changed) {
        // One edit in one engine update: one redraw, one undo step, one change notification.
        f.MemoBeginUpdate();
        f.MemoSelectAll();
        f.MemoSelTextSet(r.text);
        f.MemoEndUpdate();
    }
    reportResult(f, r);
}

void insertAtCaret(TAppForm &f, const QString &text)
{
    f.MemoSelTextSet(text);
}

void insertGenerated(TAppForm &f, const CommandResult &r)
{
    // Any message kind counts as a refusal: it is shown and the output is not inserted.
    if (r.kind != MessageKind::None)
        reportResult(f, r);
    else
        insertAtCaret(f, r.output);
}

bool hasLinesOrWarn(TAppForm &f)
{
    if (f.MemoLinesCount() > 0)
        return true;
    f.showWarning(Translate(kNoLinesWarning));
    return false;
}

QLocale userLocale()
{
    return QLocale();
}
