#pragma once
// The remembered session: the two options, writing remembersession.txt and the
// snapshots at window close, restoring them at start-up.
#include "backup/SessionFile.h"

class TAppForm;

void RememberCurrentSessionforNextLaunch1Click(TAppForm &f);
void EnableSessionSnapshot1Click(TAppForm &f);

// The close step: writes the session (and the snapshots when they are on).
// False keeps the window open.
bool writeSession(TAppForm &f);
// The start-up step: reopens the documents of remembersession.txt.
void restoreSession(TAppForm &f);

QString sessionFilePath(TAppForm &f);
