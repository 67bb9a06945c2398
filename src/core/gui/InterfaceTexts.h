#pragma once
// The English texts the menus and the tool bar show, gathered from their
// tables: what the translators' template needs beyond the texts written
// inside Translate(...) in the sources.
#include <QStringList>

// Menu names along every path, captions and hints of the command table, the
// tool-bar buttons' captions and hints; sorted, without duplicates.
QStringList tableInterfaceTexts();
