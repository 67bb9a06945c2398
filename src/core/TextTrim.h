#pragma once
// Trimming as the input boxes and line commands do it: characters with codes
// up to 32 (blanks, tabs, line breaks, other controls) go from the ends.
#include <QString>

QString trimControl(const QString &s);
QString trimControlLeft(const QString &s);
QString trimControlRight(const QString &s);
