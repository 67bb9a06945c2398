#pragma once
// Steps shared by the handlers of the line and text commands: a handler reads
// through the Memo... operations, calls the pure function and hands the
// result to one of these.
#include "commands/LineList.h"

#include <QLocale>

class TAppForm;

// The whole-text rewrite as one edit in one engine update (select all,
// replace), then the command's message.
void applyWholeText(TAppForm &f, const CommandResult &r);
// Shows a command's message, translated, in the dialog of its kind.
void reportResult(TAppForm &f, const CommandResult &r);
// The result's message translated sentence by sentence, values filled in after.
QString shownMessage(const CommandResult &r);
// Replaces the selection (at the caret when there is none) with text.
void insertAtCaret(TAppForm &f, const QString &text);
// A generator's output goes in at the caret; its refusal is reported instead.
void insertGenerated(TAppForm &f, const CommandResult &r);
// True when the document has lines; otherwise warns "The text contains no lines!".
bool hasLinesOrWarn(TAppForm &f);
// The user's locale (the default locale, which follows the system's).
QLocale userLocale();
