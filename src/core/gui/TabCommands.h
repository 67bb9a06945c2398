#pragma once
// Menu commands on tabs: File > Close and Edit > Clear.
class TAppForm;

void CloseTab1Click(TAppForm &f);
void Clear1Click(TAppForm &f);
