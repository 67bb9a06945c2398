#pragma once
// The ID Transformer's lookup: each input line replaced by the matching texts
// of the abbreviations equal to it. QtCore only.
#include <QStringList>

// For every input line, in order, the matching text of every abbreviation
// exactly equal to it (case-sensitive, untrimmed), in table order; one empty
// line when none is. The two tables pair line for line.
QStringList idTransform(const QStringList &abbreviations, const QStringList &matchingTexts,
                        const QStringList &input);
// "4 lines".
QString lineCountLabel(qsizetype count);
