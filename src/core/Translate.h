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
