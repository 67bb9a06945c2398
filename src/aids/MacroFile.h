#pragma once
// A recorded macro and its binary file: a signed 4-byte event count, then the
// events, little-endian. Every event starts with its 2-byte command number;
// what follows depends on the kind the number gives:
//   basic      repeat (1)
//   character  UTF-16 unit (2), repeat (1)
//   string     length + 1 (4), that many UTF-16 units ending in a zero unit, repeat (1)
//   position   repeat (1), column (4), line (4)
// A damaged file is read up to its last whole event and the rest reported;
// nothing is allocated from a length before the bytes behind it are known to
// be there. QtCore only.
#include "aids/MacroCommands.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

enum class MacroEventKind { Basic, Character, String, Position };

// The kind a command number stands for.
MacroEventKind macroEventKind(quint16 command);

struct MacroEvent {
    quint16 command = 0;
    quint8 repeat = 1;
    QChar character;           // character events
    QString text;              // string events
    qint32 column = 0;         // position events, 1-based
    qint32 line = 0;

    MacroEventKind kind() const { return macroEventKind(command); }
    bool operator==(const MacroEvent &) const = default;

    static MacroEvent basic(quint16 command, quint8 repeat = 1);
    static MacroEvent typed(QChar c);
    static MacroEvent inserted(const QString &text);
    static MacroEvent position(quint16 command, qint32 column, qint32 line);
};

using Macro = QList<MacroEvent>;

// Why reading stopped before the count was reached.
enum class MacroFileProblem {
    None,
    NoCount,          // fewer than 4 bytes
    NegativeCount,
    CutShort,         // the file ends inside an event or before the count is reached
    BadStringLength,  // a string length of 0 or below, or longer than the rest of the file
    UnknownCommand,
};

struct MacroFileRead {
    Macro events;
    qint32 declaredCount = 0;
    MacroFileProblem problem = MacroFileProblem::None;
    quint16 problemCommand = 0;     // the unknown command
    qint64 problemOffset = 0;       // byte where the skipped part begins
    qint64 skippedBytes = 0;        // bytes from there to the end of the file
    bool whole() const { return problem == MacroFileProblem::None; }
};

MacroFileRead readMacroFile(QByteArrayView bytes);
QByteArray writeMacroFile(const Macro &events);
