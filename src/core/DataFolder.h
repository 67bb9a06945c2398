#pragma once
// Where settings.ini and the other state files live.
#include "core/SettingsStore.h"

#include <QString>

// The executable's folder when writable (portable use), else the per-user
// config folder + "TESSARY/Scrivora" (created when missing). The environment
// variable SCRIVORA_DATA_DIR overrides both. Always ends with '/'.
QString computeDataFolder(const QString &executableDir);
// The writability test: creating a new "chk.tmp" must succeed; a leftover
// "chk.tmp" therefore counts as not writable.
bool folderIsWritable(const QString &dir);
// The per-user folder without the override (for tests and the fallback).
QString userDataFolder();

// Reads AllowMultipleInstances before any window exists; any failure counts as
// multiple instances allowed.
bool multipleInstancesAllowed(const QString &dataFolder);
// The same from a store already read.
bool multipleInstancesAllowedIn(const SettingsStore &settings);

