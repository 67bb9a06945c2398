#pragma once
// Handlers of the Search commands: find and replace, web search, the Regular
// Expression and Go To windows.
#include <QString>

class TAppForm;

// Find and replace (FindReplace.cpp).
void EditFind1Execute(TAppForm &f);
void FindNext1Click(TAppForm &f);
void EditReplace1Execute(TAppForm &f);
void FindDialog1Find(TAppForm &f);
void ReplaceDialog1Find(TAppForm &f);
// The Replace window's Replace (all false) and Replace All (all true) buttons.
void ReplaceDialog1Replace(TAppForm &f, bool all);

// Web search (WebSearch.cpp).
void SearchWithGoogle(TAppForm &f, const QString &text);
void Search1Click(TAppForm &f);
void SearchEveryLine1Click(TAppForm &f);

// Tool windows.
void RegEx1Click(TAppForm &f);
void Goto1Click(TAppForm &f);
