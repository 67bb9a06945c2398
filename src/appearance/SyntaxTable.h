#pragma once
// The highlighters of the Syntax menu by number, and the file-extension table
// that chooses one when a file is opened or saved under a new name.
#include <QString>
#include <vector>

constexpr int kSyntaxNone = 0;
constexpr int kSyntaxUrl = 2;
constexpr int kSyntaxCpp = 3;
constexpr int kSyntaxDefault = -1;   // the extension table's "anything else"

struct SyntaxRow {
    int number;
    const char *id;          // menu item, e.g. "Cpp1" (handler Cpp1Click)
    const char *caption;
    const char *language;    // the engine's highlighter name; "" none
    bool miscellaneous;      // in the submenu "Miscellaneous"
};

// Every row in menu order: None, URL Highlighter, the languages 3 to 23.
const std::vector<SyntaxRow> &syntaxRows();
// The row of a number; nullptr for numbers without one (1, 24, ...).
const SyntaxRow *syntaxRow(int number);
// The highlighter for an extension given with its dot (".cpp"), compared
// lower-cased; kSyntaxDefault when the table does not know it.
int syntaxForExtension(const QString &extension);
// The extension of a file name with its dot, "" when it has none.
QString extensionOf(const QString &fileName);
// Whether opening the file sets a highlighter in the programmer's engine: its
// extension's, or for others the default one (the URL highlighter unless the
// DefaultSyntax setting is "None").
bool highlightsAfterOpen(const QString &fileName, const QString &defaultSyntax);
// Whether the highlighter opening the file sets lexes the text, which needs a
// style byte per text byte: a language's does; the URL highlighter only marks
// the addresses on screen, and "None" nothing.
bool lexesAfterOpen(const QString &fileName);
