#pragma once
// One side of a line comparison: a text cut into lines (CR LF, lone CR or lone
// LF; a final break adds no line) kept as offsets into the text, and the line
// hashes the diff engines compare. A million lines cost two offsets each, not a
// million strings. QtCore only.
#include <QLocale>
#include <QString>
#include <QStringView>

#include <atomic>
#include <vector>

struct CompareSource {
    QString text;
    std::vector<qsizetype> starts;
    std::vector<qsizetype> lengths;

    qsizetype size() const { return qsizetype(starts.size()); }
    bool empty() const { return starts.empty(); }
    QStringView line(qsizetype i) const
    {
        return QStringView(text).mid(starts[size_t(i)], lengths[size_t(i)]);
    }
};

CompareSource splitCompareSource(QString text);

// ComputeLineHash of every line; stops early (returning what it has) once
// *cancel is set.
std::vector<quint32> hashCompareSource(const CompareSource &s, bool ignoreCase, bool ignoreWhiteSpace,
                                       const QLocale &locale = QLocale(),
                                       const std::atomic<bool> *cancel = nullptr);
