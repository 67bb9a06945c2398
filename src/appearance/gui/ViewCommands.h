#pragma once
// The View and Options toggles that change how editors look and how the
// window behaves; each is written at once and applied to every open editor.
class TAppForm;

void ViewStatusBar1Click(TAppForm &f);
void ToolBar2Click(TAppForm &f);
void AlwaysonTop1Click(TAppForm &f);
void DisplayLoadTime1Click(TAppForm &f);
void MenuHotkeys1Click(TAppForm &f);
void DisplaySpecialChars1Click(TAppForm &f);
void ColoredActiveLine1Click(TAppForm &f);
void HighlightSelectedText1Click(TAppForm &f);
void LineNumbers1Click(TAppForm &f);
void RighttoLeftLayout1Click(TAppForm &f);
void FullScreen1Click(TAppForm &f);
void HighlightEvenLines1Click(TAppForm &f);
void HighlightOddLines1Click(TAppForm &f);
// Selected-word highlighting after a mouse release in the active editor.
void MemoSynMouseUpYap(TAppForm &f);
