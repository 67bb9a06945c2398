#pragma once
// Marks for English interface texts kept for later (translated where they are
// shown), which the translators' template tool collects, and the filling-in
// of a translated sentence's blanks.
#include <QString>
#include <QStringList>

// An English interface text, returned unchanged; for constants and tables.
constexpr const char *interfaceText(const char *text) { return text; }
// The same mark where a QString is wanted.
inline QString interfaceString(const char *text) { return QString::fromUtf8(text); }
// A translated sentence with its blanks filled: each "%s" in turn, or else
// the numbered blanks %1, %2, ... Values are never translated.
QString fillIn(const QString &pattern, const QStringList &values);
