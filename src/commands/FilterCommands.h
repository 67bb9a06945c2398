#pragma once
// Filtering and finding lines. A filtered-out line is emptied, never removed,
// so the filters keep the number of lines.
#include "commands/LineList.h"

#include <QByteArray>

// Every line exactly equal to a line of the file becomes empty. No message.
CommandResult filterUsingFile(const QString &text, const QStringList &fileLines);
// The lines of a filter file: a byte-order mark selects its encoding, else
// strict UTF-8, else ANSI (Windows-1252).
QStringList filterFileLines(const QByteArray &bytes);

enum class FilterKind { Unwanted, Wanted };
enum class TextTest { Contains, StartsWith, EndsWith };
// Nothing happens on an empty document. Without caseSensitive only A-Z fold.
CommandResult filterUsingText(const QString &text, FilterKind kind, const QString &needle,
                              TextTest test, bool caseSensitive);
CommandResult filterUsingCharacters(const QString &text, FilterKind kind, const QString &chars);

enum class LengthTest { LessThan, MoreThan };
CommandResult filterUsingLength(const QString &text, LengthTest test, qint64 limit);

// The lines of the editor containing the search text, ASCII case ignored, in
// order; an empty search lists nothing.
QStringList findLines(const QStringList &editorLines, const QString &search);
// The result box's text for the CLI and the clipboard: each line followed by CR LF.
CommandResult findLinesResult(const QString &text, const QString &search);

QString asciiLower(const QString &s);
