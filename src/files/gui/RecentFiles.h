#pragma once
// File > "Reopen": the last ten files opened or saved under a new name, kept in
// reopen.txt; and the shared pieces of the other ways files come in.
#include <QString>
#include <QStringList>

class TAppForm;

// Loads reopen.txt and rebuilds the Reopen submenu.
void ReopenYukle(TAppForm &f);
// Adds one path as the newest entry, writes reopen.txt and rebuilds the
// submenu. Throws std::runtime_error when the file cannot be written (the
// list in memory keeps the change).
void ReopenEkle(TAppForm &f, const QString &path);
// The list as it is in memory, oldest first.
QStringList recentFiles(TAppForm &f);
bool fileHistoryOn(TAppForm &f);

void MyMenuItemClick2(TAppForm &f, const QString &path);   // a recent file
void MyMenuItemClick3(TAppForm &f);                        // Clear File History
void MyMenuItemClick4(TAppForm &f);                        // Disable File History
void MyMenuItemClick5(TAppForm &f);                        // Enable File History

// A message box titled "WARNING" with the warning icon.
void showWarningBox(TAppForm &f, const QString &message);
