#pragma once
// The small windows of the look commands: extra line spacing, tab options and
// the theme chooser. Each returns false (or Unknown) when closed without OK.
#include "appearance/LookSettings.h"

class TAppForm;

bool askLineSpacing(TAppForm &f, int &pixels);

struct TabOptionValues {
    int width = 4;
    bool tabsToSpaces = false;
    bool tabIndent = true;
};
bool askTabOptions(TAppForm &f, TabOptionValues &values);

// Light or Dark as marked when OK was pressed; Unknown when closed without OK.
LookChoice askTheme(TAppForm &f);
