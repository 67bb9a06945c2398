#pragma once
// The recovery copy of unsaved text, AutoRecover.tmp in the data folder, and
// the offer to load it after an unclean exit (TAppForm::offerRecovery).
#include <QString>

class TAppForm;

QString recoveryCopyPath(const TAppForm &f);
// Writes tab tag's whole text to the recovery copy, owner-only, replacing the
// old copy in one step (a crash leaves the old or the new copy, never a part),
// in an encoding that reads back every character. False with *error.
bool writeRecoveryCopy(TAppForm &f, int tag, QString *error);
