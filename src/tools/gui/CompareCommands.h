#pragma once
// Handlers of the compare windows, the two-text statistics and picture to text.
class TAppForm;

void SidebySide1Click(TAppForm &f);
void Statistics1Click(TAppForm &f);
void ImportPictureAsText1Click(TAppForm &f);
