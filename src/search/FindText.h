#pragma once
// The plain find and replace of the Find and Replace windows, and the web
// search address. QtCore only.
#include <QString>
#include <QUrl>

// Offset of the first occurrence of what in text at or after from; -1 when
// there is none or what is empty. Without matchCase, letters compare by their
// case-folded forms, one UTF-16 unit against one, so offsets and lengths are
// those of the text itself.
qsizetype findForward(QStringView text, qsizetype from, QStringView what, bool matchCase);

// Whether text is exactly one occurrence of what (matchCase as above).
bool isOccurrence(QStringView text, QStringView what, bool matchCase);

// Every occurrence of what in text at or after from replaced by with, left to
// right, never overlapping; the text before from stays. The replacement text
// is never searched again.
struct ReplaceAllResult {
    qsizetype count = 0;
    qsizetype lastEnd = 0;       // end of the last replaced occurrence in the old text (from when none)
    QString replaced;            // the new text of [from, lastEnd)
};
ReplaceAllResult replaceAllFrom(QStringView text, qsizetype from, QStringView what, QStringView with,
                                bool matchCase);

// The web-search address of a text: trimmed (codes up to 32 at both ends),
// every CR made a space, UTF-8 percent-encoded as the value of q. Empty when the
// trimmed text is empty. Always an https address.
QUrl webSearchUrl(const QString &text);
inline const char *kWebSearchBase = "https://www.google.com/search?q=";
