#pragma once
// Printing without a dialog, as the "/p" command-line switch asks for.
class TAppForm;

// Prints the active document on the default printer. On failure shows the
// error and answers false; the caller then leaves the window open.
bool printFromCommandLine(TAppForm &f);
