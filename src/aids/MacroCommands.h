#pragma once
// Editor command numbers as macro files store them, and the one table that
// ties each plain command to the component's own command. QtCore only.
#include <QtGlobal>

namespace MacroCommand {
// Numbers with data of their own (see MacroFile.h for the event kinds).
constexpr quint16 GotoXY = 17;          // caret to a column and line
constexpr quint16 SelGotoXY = 117;      // select up to a column and line
constexpr quint16 GotoBookmark0 = 301;  // 301..310: caret to bookmark 0..9
constexpr quint16 GotoBookmark9 = 310;
constexpr quint16 SetBookmark0 = 351;   // 351..360: bookmark 0..9 at a column and line
constexpr quint16 SetBookmark9 = 360;
constexpr quint16 Char = 511;           // one typed character
constexpr quint16 String = 630;         // an inserted string
// Plain commands the engines raise or play themselves.
constexpr quint16 SelectAll = 199;
constexpr quint16 Copy = 201;
constexpr quint16 Undo = 601;
constexpr quint16 Cut = 603;
constexpr quint16 Paste = 604;
}

// A plain command (no data besides its repeat count). scintilla is the
// component's message for it: the programmer's engine records through the
// component's recorder and plays by sending it; 0 means the engine carries
// the command out itself.
struct MacroCommandRow {
    quint16 number;
    int scintilla;
    const char *name;
};

// The table; several component messages may share one number (the first row
// of a number is the one played).
const MacroCommandRow *macroCommandRows(qsizetype *count);
const MacroCommandRow *macroCommandByNumber(quint16 number);
const MacroCommandRow *macroCommandByScintilla(int message);

// A number this program can play: the plain commands of the table and the
// numbers with data above.
bool isKnownMacroCommand(quint16 number);
