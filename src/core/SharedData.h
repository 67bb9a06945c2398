#pragma once
// Where the read-only data shipped with the programs (translations and the
// like) lives, so that an installed copy and a portable copy both find it.
#include <QString>

// executableDir + "/../share/scrivora/" when that folder exists (an installed
// copy: bin/ beside share/), else executableDir itself (a portable copy keeps
// its data next to the executable). Always ends with '/'.
QString sharedDataFolder(const QString &executableDir);
