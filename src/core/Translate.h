#pragma once
// The interface-text lookup every shown text passes through.
#include <QString>
#include <QStringList>

// Loads the entries of a language file ("{English}Translation" lines, in file
// order). An empty list means no language: every text comes back unchanged.
void setTranslationEntries(const QString &languageFile, const QStringList &entries);
QString currentLanguageFile();

// First entry beginning with "{" + text + "}" decides; an empty translation
// keeps the English text.
QString Translate(const QString &text);
inline QString Translate(const char *text) { return Translate(QString::fromUtf8(text)); }

// Marks an English interface text kept for later, where it is translated when
// shown; the template tool (scripts/language-template.py) collects these too.
constexpr const char *interfaceText(const char *text) { return text; }
inline QString interfaceString(const char *text) { return QString::fromUtf8(text); }
// A translated sentence with its blanks filled: each "%s" in turn, or else
// the numbered blanks %1, %2, ... Values are never translated.
QString fillIn(const QString &pattern, const QStringList &values);
