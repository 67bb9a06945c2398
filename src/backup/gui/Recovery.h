#pragma once
// The recovery copy of unsaved text, AutoRecover.tmp in the data folder, and
// the offer to load it after an unclean exit (TAppForm::offerRecovery).
#include <QString>

class TAppForm;

#include "core/gui/EditorEngine.h"

QString recoveryCopyPath(const TAppForm &f);
// Writes a snapshot of a document's text as the recovery copy, owner-only,
// replacing the old copy in one step (a crash leaves the old or the new copy,
// never a part), in an encoding that reads back every character (checked is
// the document's save encoding). Runs on any thread; throws
// std::runtime_error with the system's reason.
void writeRecoveryCopy(const QString &path, const EditorEngine::TextSnapshot &snapshot, TextEncoding checked);
