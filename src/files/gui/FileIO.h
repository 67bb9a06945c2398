#pragma once
// Byte-exact reading and writing of a document between a file and an editor.
#include "files/TextEncoding.h"

#include <QString>

class EditorEngine;

// True when another process holds the file: it cannot be opened for reading and
// writing, or someone holds a lock on it.
bool fileIsLocked(const QString &fileName);

// Puts decoded text into an editor as a fresh load: the whole text (NUL
// characters included), no undo history, caret on line 1.
void putLoadedText(EditorEngine &e, const QString &text);
