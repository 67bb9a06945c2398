#pragma once
// Handler of the text analyzer's menu item.
class TAppForm;

// Opens an "Analysis Results" window over a copy of the active text.
void Analyze1Click(TAppForm &f);
