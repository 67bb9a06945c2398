#pragma once
// Insert > "Multiple Files...": the contents of several files appended to the
// active tab, in the order the picker gives them.
#include <QStringList>

class TAppForm;

void MultipleFiles1Click(TAppForm &f);
// The lines of the files, one after the other, as they are appended.
// Unreadable files are named in *failed and skipped.
QStringList linesOfFiles(const QStringList &files, QStringList *failed);
