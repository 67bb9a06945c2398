#pragma once
// Byte-exact reading and writing of a document between a file and an editor.
#include "files/TextEncoding.h"

#include <QString>

class EditorEngine;

// The text a save writes, line breaks in the engine's style. The classic engine
// is read raw, so that characters its plain-text view rewrites (a no-break space
// becomes a space there) are saved as they stand.
QString documentTextForSave(const EditorEngine &e);

// True when another process holds the file: it cannot be opened for reading and
// writing, or someone holds a lock on it.
bool fileIsLocked(const QString &fileName);

// Puts decoded text into an editor as a fresh load: the whole text (NUL
// characters included), no undo history, caret on line 1.
void putLoadedText(EditorEngine &e, const QString &text);
