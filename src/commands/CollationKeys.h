#pragma once
// Locale collation through precomputed sort keys: one key per line, then plain
// byte comparisons, instead of a collator call per comparison.
#include <QLocale>
#include <QStringList>

#include <vector>

struct CollationOptions {
    bool ignoreCase = true;
    bool numeric = false;
};

// The order of lines by the locale's collation: a permutation of 0..n-1.
// stable keeps equal lines in document order (the duplicate filter relies on it).
std::vector<qsizetype> collationOrder(const QStringList &lines, const QLocale &locale,
                                      CollationOptions options, bool stable,
                                      std::vector<bool> *equalToPrevious = nullptr);
