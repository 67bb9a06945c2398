#pragma once
// Shared conventions of the line commands. QtCore only.
#include "core/InterfaceText.h"
#include "core/RandomSource.h"

#include <QString>
#include <QStringList>

// The line list rule: split at CR LF, lone LF and lone CR; a final line break
// adds no empty line; an empty text gives no lines.
QStringList splitLines(const QString &text);
// Offset of the first CR or LF in u[i, n), or n; eight units at a time.
qsizetype findLineBreak(const char16_t *u, qsizetype i, qsizetype n);
// The same split without copying: the lines point into text, which must outlive
// them unchanged. Only for lists that never leave the function that made them;
// a line that is modified detaches as usual.
QStringList splitLinesShared(const QString &text);
// The document as the engine saves it: every CR LF, lone CR and lone LF
// written as eol. A text passed in alone (moved) is rewritten in place when eol
// is one unit.
QString withLineBreaks(QString text, const QString &eol);
// Every line followed by CR LF (so a rewrite always ends with a line break).
QString joinLines(const QStringList &lines);

// What a command reports through the message dialog.
enum class MessageKind { None, Information, Warning, Error, Confirmation };

// Outcome of a pure command: the new document text (when changed) and the
// message the window shows. A refused command leaves changed false and a Warning.
struct CommandResult {
    bool changed = false;
    QString text;              // new whole text, valid when changed
    MessageKind kind = MessageKind::None;
    QString message;           // English text, composed of already-filled pieces
    QString output;            // a result that goes elsewhere (clipboard, result box)
    QString title;             // dialog caption when it is not the kind's usual one ("WARNING")
    bool beep = false;         // the window only beeps (refused without a message)
    static CommandResult refused(const QString &warning) {
        CommandResult r; r.kind = MessageKind::Warning; r.message = warning; return r;
    }
    // The message as the window shows it: sentences translated before their
    // values are filled in. Built with say() and add(); when none were added,
    // message is one whole sentence.
    struct MessagePart {
        QString pattern;       // English sentence with %s or %1 blanks; empty: values[0] shown as is
        QStringList values;
    };
    QList<MessagePart> parts;
    // Adds a translatable sentence with its values; message gets it filled in.
    void say(const char *pattern, const QStringList &values = {});
    // Adds text shown untranslated (file names, line breaks, a library's message).
    void add(const QString &text);
};
inline const char *kNoLinesWarning = interfaceText("The text contains no lines!");

// A command that rewrote the whole text and has nothing to report.
CommandResult rewritten(QString text);

// Number of lines the editor reports for a whole text; 0 only for the empty
// text, which is what the "The text contains no lines!" checks test (a final line break adds
// no line; an empty text has none).
qsizetype lineCountOf(const QString &text);
// The programmer's engine's own line list: like splitLines, but a final line
// break is followed by one more, empty, line and an empty text is one empty line.
QStringList editorLines(const QString &text);
// "Number of deleted lines: %s" and the like, with the count as a decimal integer.
QString formatCount(const char *pattern, qint64 count);
