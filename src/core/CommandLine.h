#pragma once
// The editor's command-line grammar: switches, caret position and paths.
#include <QStringList>

struct CommandLineRequest {
    bool print = false;      // "/p", "/print"
    bool close = false;      // "/c", "/close"
    int caretLine = 0;       // first positive integer; 0 = not given
    int caretColumn = 0;     // each later positive integer; 0 = not given
    QStringList paths;       // everything else, in order, as given
};

// Switches are matched exactly (case-sensitive). A number that is 0, negative
// or out of range is a path.
CommandLineRequest parseCommandLine(const QStringList &arguments);
