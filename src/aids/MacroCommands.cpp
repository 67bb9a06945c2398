// The macro command table: file numbers against the component's commands.
#include "aids/MacroCommands.h"

#include <iterator>

namespace {
// Numbers of the file format; the messages are Scintilla's SCI_... values.
constexpr MacroCommandRow kRows[] = {
    {1, 2304, "Left"},               // SCI_CHARLEFT
    {2, 2306, "Right"},              // SCI_CHARRIGHT
    {3, 2302, "Up"},                 // SCI_LINEUP
    {4, 2300, "Down"},               // SCI_LINEDOWN
    {5, 2308, "WordLeft"},           // SCI_WORDLEFT
    {6, 2310, "WordRight"},          // SCI_WORDRIGHT
    {7, 2331, "LineStart"},          // SCI_VCHOME (the Home key)
    {7, 2312, "LineStart"},          // SCI_HOME
    {7, 2453, "LineStart"},          // SCI_VCHOMEWRAP
    {8, 2314, "LineEnd"},            // SCI_LINEEND
    {8, 2451, "LineEnd"},            // SCI_LINEENDWRAP
    {9, 2320, "PageUp"},             // SCI_PAGEUP
    {10, 2322, "PageDown"},          // SCI_PAGEDOWN
    {15, 2316, "EditorTop"},         // SCI_DOCUMENTSTART
    {16, 2318, "EditorBottom"},      // SCI_DOCUMENTEND
    {101, 2305, "SelLeft"},          // SCI_CHARLEFTEXTEND
    {102, 2307, "SelRight"},         // SCI_CHARRIGHTEXTEND
    {103, 2303, "SelUp"},            // SCI_LINEUPEXTEND
    {104, 2301, "SelDown"},          // SCI_LINEDOWNEXTEND
    {105, 2309, "SelWordLeft"},      // SCI_WORDLEFTEXTEND
    {106, 2311, "SelWordRight"},     // SCI_WORDRIGHTEXTEND
    {107, 2332, "SelLineStart"},     // SCI_VCHOMEEXTEND
    {107, 2313, "SelLineStart"},     // SCI_HOMEEXTEND
    {108, 2315, "SelLineEnd"},       // SCI_LINEENDEXTEND
    {109, 2321, "SelPageUp"},        // SCI_PAGEUPEXTEND
    {110, 2323, "SelPageDown"},      // SCI_PAGEDOWNEXTEND
    {115, 2317, "SelEditorTop"},     // SCI_DOCUMENTSTARTEXTEND
    {116, 2319, "SelEditorBottom"},  // SCI_DOCUMENTENDEXTEND
    {MacroCommand::SelectAll, 2013, "SelectAll"},   // SCI_SELECTALL
    {MacroCommand::Copy, 0, "Copy"},                // the engine's copy (LF on the clipboard)
    {MacroCommand::Copy, 2178, "Copy"},             // SCI_COPY
    {211, 2343, "ScrollUp"},         // SCI_LINESCROLLUP
    {212, 2342, "ScrollDown"},       // SCI_LINESCROLLDOWN
    {223, 2324, "ToggleMode"},       // SCI_EDITTOGGLEOVERTYPE
    {501, 2326, "DeleteLastChar"},   // SCI_DELETEBACK
    {501, 2344, "DeleteLastChar"},   // SCI_DELETEBACKNOTLINE
    {502, 2180, "DeleteChar"},       // SCI_CLEAR
    {503, 2336, "DeleteWord"},       // SCI_DELWORDRIGHT
    {504, 2335, "DeleteLastWord"},   // SCI_DELWORDLEFT
    {505, 2395, "DeleteBOL"},        // SCI_DELLINELEFT
    {506, 2396, "DeleteEOL"},        // SCI_DELLINERIGHT
    {507, 2338, "DeleteLine"},       // SCI_LINEDELETE
    {508, 2004, "ClearAll"},         // SCI_CLEARALL
    {509, 2329, "LineBreak"},        // SCI_NEWLINE
    {MacroCommand::Undo, 2176, "Undo"},             // SCI_UNDO
    {602, 2011, "Redo"},             // SCI_REDO
    {MacroCommand::Cut, 0, "Cut"},                  // the engine's cut (LF on the clipboard)
    {MacroCommand::Cut, 2177, "Cut"},               // SCI_CUT
    {MacroCommand::Paste, 0, "Paste"},              // the engine's paste (CR LF in the text)
    {MacroCommand::Paste, 2179, "Paste"},           // SCI_PASTE
    {612, 2327, "Tab"},              // SCI_TAB
    {613, 2328, "ShiftTab"},         // SCI_BACKTAB
    {620, 2341, "UpperCase"},        // SCI_UPPERCASE
    {621, 2340, "LowerCase"},        // SCI_LOWERCASE
};
}

const MacroCommandRow *macroCommandRows(qsizetype *count)
{
    *count = qsizetype(std::size(kRows));
    return kRows;
}

const MacroCommandRow *macroCommandByNumber(quint16 number)
{
    for (const MacroCommandRow &r : kRows)
        if (r.number == number)
            return &r;
    return nullptr;
}

const MacroCommandRow *macroCommandByScintilla(int message)
{
    if (message == 0)
        return nullptr;
    for (const MacroCommandRow &r : kRows)
        if (r.scintilla == message)
            return &r;
    return nullptr;
}

bool isKnownMacroCommand(quint16 number)
{
    if (number == MacroCommand::GotoXY || number == MacroCommand::SelGotoXY || number == MacroCommand::Char
        || number == MacroCommand::String)
        return true;
    if ((number >= MacroCommand::GotoBookmark0 && number <= MacroCommand::GotoBookmark9)
        || (number >= MacroCommand::SetBookmark0 && number <= MacroCommand::SetBookmark9))
        return true;
    return macroCommandByNumber(number) != nullptr;
}
