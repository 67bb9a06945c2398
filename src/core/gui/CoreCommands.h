#pragma once
// Menu commands of the workspace core: File > New and Exit, the Edit menu's
// clipboard and undo items, Word Wrap, the text engine, Debug Mode, Reset to
// Defaults and Help > Information.
class TAppForm;

void New1Click(TAppForm &f);
void Exit1Click(TAppForm &f);
void Undo1Click(TAppForm &f);
void Redo1Click(TAppForm &f);
void Cut1Click(TAppForm &f);
void Copy1Click(TAppForm &f);
void Paste1Click(TAppForm &f);
void Delete1Click(TAppForm &f);
void SelectAll1Click(TAppForm &f);
void Wordwrap1Click(TAppForm &f);
void Classic1Click(TAppForm &f);
void SynEdit1Click(TAppForm &f);
void DebugMode1Click(TAppForm &f);
void ResettoDefaults1Click(TAppForm &f);
void Information1Click(TAppForm &f);
