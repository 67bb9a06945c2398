#pragma once
// Work that runs over time (timers, downloads, worker threads, a question on
// the way) holds a handle to the document it started on and applies its result
// there; switching tabs never redirects it. When that document was closed the
// result is dropped and the user told so, in these words.
#include "core/gui/Document.h"

#include <QString>

class EditorEngine;
class TAppForm;

inline constexpr const char *kDocumentClosedMessage =
    "The document this work started on was closed; its result was not applied.";

// The handle's document, or nullptr after the warning that it was closed.
Document *documentOrWarn(TAppForm &f, const DocumentHandle &doc);

// The whole text replaced in one engine update: one redraw, one undo step.
void replaceWholeText(EditorEngine &e, const QString &text);
