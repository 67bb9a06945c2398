#pragma once
// The main window's tool bar: built from the item table in the default order
// (a button whose command does not exist in this build is left out), then
// arranged once at start as toolbar.txt says.
#include "appearance/ToolBarFile.h"

#include <QString>

class TAppForm;

// Icons come from the desktop's theme, or from Breeze when the platform names
// none (offscreen, bare X sessions); run once before the first icon is made.
void chooseIconTheme();

// The data folder's toolbar.txt.
QString toolBarFilePath(const TAppForm &f);

// Applies toolbar.txt to the tool bar: only the items it lists, in its order.
// Without a readable file the bar stays as built. Runs once per window; later
// calls do nothing.
void LoadToolBar(TAppForm &f);
