#pragma once
// Printing the active document: the print engine set up from the active editor
// and the settings, with or without the print dialog.
class EditorEngine;
class QPrinter;
class TAppForm;

// The print engine's set-up from the active editor: the window's caption as the
// job's title, one copy, and with the programmer's engine the four print
// margins of the settings (the classic engine keeps the printer's own).
void setUpPrinter(TAppForm &f, QPrinter &printer);
// Prints the active document on an already set-up printer. Throws
// std::runtime_error "Printer not found!" when the printer is missing (no
// such printer, or a PDF printer without a file) or the print fails.
void printActiveDocument(TAppForm &f, QPrinter &printer);
// The same for one editor (null: the printer is taken as missing).
void printEditor(EditorEngine *e, QPrinter &printer);
// Print without asking: the whole active document on the default printer.
void PrintNow(TAppForm &f);

// Prints the active document on the default printer. On failure shows the
// error and answers false; the caller then leaves the window open.
bool printFromCommandLine(TAppForm &f);

// The printer Print Setup chose for this window; Print starts from it.
QPrinter &windowPrinter(TAppForm &f);
