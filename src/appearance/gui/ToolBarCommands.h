#pragma once
// The commands that open the Customize Tool Bar window: View > "Customize Tool
// Bar..." and the same item in the tool bar's own context menu.
class TAppForm;

void CustomizeToolbar1Click(TAppForm &f);
void CustomizeToolBar2Click(TAppForm &f);
