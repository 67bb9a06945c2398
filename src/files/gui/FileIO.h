#pragma once
// Byte-exact reading and writing of a document between a file and an editor.
#include "files/TextEncoding.h"

#include <QString>

class EditorEngine;

// True when another process holds the file: it cannot be opened for reading and
// writing, or someone holds a lock on it.
bool fileIsLocked(const QString &fileName);
