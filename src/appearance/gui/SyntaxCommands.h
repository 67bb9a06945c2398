#pragma once
// The Syntax menu: the highlighter of each tab, chosen from the menu or from
// a file's extension, remembered per tab; and the Code Folding toggle.
#include <QString>

class TAppForm;

// The extension table's choice for the active tab (ext with its dot).
void SyntaxHighlight(TAppForm &f, const QString &ext);
// The default choice ("DefaultSyntax": "None" or the URL highlighter).
void DefaultSyntaxSec(TAppForm &f);
// Re-applies the remembered highlighter of the tab at strip position index.
void SyntaxHatirla(TAppForm &f, int index);
// Clears the Syntax check marks and the active editor's folding.
void HighlighterSifirla(TAppForm &f);
void CodeFolding1Click(TAppForm &f);

void None1Click(TAppForm &f);
void URLOpener1Click(TAppForm &f);
void Cpp1Click(TAppForm &f);
void Csharp1Click(TAppForm &f);
void CSS1Click(TAppForm &f);
void Fortran1Click(TAppForm &f);
void HTML1Click(TAppForm &f);
void Java1Click(TAppForm &f);
void JavaScript1Click(TAppForm &f);
void JSON1Click(TAppForm &f);
void PHP1Click(TAppForm &f);
void PascalDelphi1Click(TAppForm &f);
void Perl1Click(TAppForm &f);
void Python1Click(TAppForm &f);
void Ruby1Click(TAppForm &f);
void SQL1Click(TAppForm &f);
void VisualBasic1Click(TAppForm &f);
void XML1Click(TAppForm &f);
void BAT1Click(TAppForm &f);
void INI1Click(TAppForm &f);
void InnoSetup1Click(TAppForm &f);
void UnixShellScript1Click(TAppForm &f);
void UnrealEngineScript1Click(TAppForm &f);
