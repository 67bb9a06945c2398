/*
 * Maps each input line to the texts paired with equal abbreviations, building an
 * abbreviation-to-rows index once so each line costs one hash lookup.
 */
#include "extract/IdTransformer.h"

#include <QHash>

QStringList idTransform(const QStringList &abbreviations, const QStringList &matchingTexts,
                        const QStringList &input)
{
    // Abbreviation -> its rows in table order; a repeated abbreviation yields
    // one output line per row.
    QHash<QString, QList<qsizetype>> rows;
    rows.reserve(abbreviations.size());
    for (qsizetype i = 0; i < abbreviations.size(); ++i)
        rows[abbreviations.at(i)].append(i);
    QStringList out;
    out.reserve(input.size());
    for (const QString &line : input) {
        const auto it = rows.constFind(line);
        if (it == rows.constEnd()) {
            out.append(QString());
            continue;
        }
        // A row beyond the end of matchingTexts yields an empty line, so the output still has one
        // line per matching row.
        for (qsizetype i : *it)
            out.append(i < matchingTexts.size() ? matchingTexts.at(i) : QString());
    }
    return out;
}

QString lineCountLabel(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" lines");
}
