#pragma once
// Locale collation through precomputed sort keys: one key per string, then plain
// byte comparisons, instead of a collator call per comparison.
#include <QLocale>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

struct CollationOptions {
    bool ignoreCase = true;
    bool numeric = false;
    // Set the collator up exactly as QCollator does: opened by the locale's
    // BCP 47 tag (which keeps a script such as sr-Latn), canonically equivalent
    // spellings equal, punctuation never ignored. The analyzer's tables promise
    // QCollator's order; the line commands keep the plain language_territory
    // collator.
    bool likeQCollator = false;
};

// The sort keys of many strings in one buffer. Keys compare as bytes; equal
// keys mean the strings collate equal.
class CollationKeys
{
public:
    CollationKeys(const QLocale &locale, CollationOptions options);
    ~CollationKeys();
    CollationKeys(const CollationKeys &) = delete;
    CollationKeys &operator=(const CollationKeys &) = delete;

    void reserve(qsizetype count);
    // Appends the key of s; keys are numbered from 0 in the order added.
    void add(QStringView s);
    // Drops the keys, keeps the collator.
    void clear();
    qsizetype size() const { return qsizetype(m_offsets.size()) - 1; }

    // The first eight key bytes, big-endian and zero-padded: most comparisons
    // end here, so sorts carry it beside the index.
    quint64 prefix(qsizetype i) const;
    int compare(qsizetype i, qsizetype j) const;
    // Compares two keys known to share their prefix.
    int compareAfterPrefix(qsizetype i, qsizetype j) const;

    // 0..size()-1 in key order; equal keys keep their numbering when stable,
    // else end up as std::sort leaves them. equalToPrevious[k] tells whether
    // the k-th in order collates equal to the one before it.
    std::vector<quint32> order(bool stable, std::vector<bool> *equalToPrevious = nullptr) const;

private:
    struct Collator;
    std::unique_ptr<Collator> m_collator;
    std::vector<quint8> m_bytes;
    std::vector<size_t> m_offsets{0};
};

// The order of lines by the locale's collation: a permutation of 0..n-1.
// stable keeps equal lines in document order (the duplicate filter relies on it).
std::vector<qsizetype> collationOrder(const QStringList &lines, const QLocale &locale,
                                      CollationOptions options, bool stable,
                                      std::vector<bool> *equalToPrevious = nullptr);
