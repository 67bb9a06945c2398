#pragma once
// Locale collation through precomputed sort keys: one key per string, then plain
// byte comparisons, instead of a collator call per comparison.
#include <QLocale>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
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

// The collation of ASCII-only strings as one weight per byte, for a collator
// that treats them character by character: no contraction or expansion among
// the ASCII characters, and characters that differ only at a level below the
// primary compare equal (secondary strength). Two ASCII strings then compare as
// their sequences of nonzero weights do; weight 0 marks a character the
// collation ignores. The weights are read from the collator itself, so the
// order is exactly that of CollationKeys for such strings.
class AsciiCollation
{
public:
    // std::nullopt when the collator does not treat ASCII so.
    static std::optional<AsciiCollation> from(const QLocale &locale, CollationOptions options);

    quint8 weight(char c) const { return m_weight[quint8(c) & 0x7f]; }
    // The first eight nonzero weights, big-endian and zero-padded; *used
    // receives how many bytes they took. Strings with equal prefixes compare
    // as their rests after those bytes do.
    quint64 prefix(const char *s, qsizetype n, qsizetype *used = nullptr) const;
    // <0, 0 or >0 as CollationKeys::compare on the same strings.
    int compare(const char *a, qsizetype na, const char *b, qsizetype nb) const;

private:
    quint8 m_weight[128] = {};
};

// The order of lines by the locale's collation: a permutation of 0..n-1.
// stable keeps equal lines in document order (the duplicate filter relies on it).
std::vector<qsizetype> collationOrder(const QStringList &lines, const QLocale &locale,
                                      CollationOptions options, bool stable,
                                      std::vector<bool> *equalToPrevious = nullptr);
