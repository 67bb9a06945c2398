#pragma once
// Menu commands about running instances: a new window, and whether a later
// start opens a window of its own or hands over to the running one.
class TAppForm;

void NewWindow1Click(TAppForm &f);
void AllowMultipleInstances1Click(TAppForm &f);
