#pragma once
// File > "Run With": the user's programs, kept in runwith.txt, each started
// with the active document's path as its one argument.
#include <QString>
#include <QStringList>

class TAppForm;

void Browse1Click(TAppForm &f);
void MyMenuItemClick1(TAppForm &f, const QString &program);
// The programs in menu order.
QStringList runWithPrograms(TAppForm &f);
