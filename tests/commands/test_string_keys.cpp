// The shared string utilities: collation keys and the counting string hash set.
#include "commands/CollationKeys.h"
#include "commands/LineHashSet.h"

#include <QCollator>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(LineHashSet, CountsEntriesInFirstMetOrder)
{
    QStringList words;
    for (int i = 0; i < 3000; ++i)
        words << QStringLiteral("w%1").arg(i % 1000);
    LineHashSet set;   // starts small: grows many times
    for (const QString &w : words)
        set.add(w);
    ASSERT_EQ(set.size(), 1000);
    for (qsizetype i = 0; i < set.size(); ++i) {
        EXPECT_EQ(set.at(i), QStringLiteral("w%1").arg(i));
        EXPECT_EQ(set.count(i), 3);
    }
    EXPECT_EQ(set.add(words[7]), 7);
    EXPECT_EQ(set.count(7), 4);
    set.clear();
    EXPECT_EQ(set.size(), 0);
    EXPECT_FALSE(set.contains(QStringLiteral("w7")));
}

TEST(LineHashSet, IgnoringAsciiCaseKeepsLowerCaseAndOnlyFoldsAscii)
{
    const QStringList words{"Cat", "cAT", "caf\u00e9", "CAF\u00c9", "cat", "\u00c9", "\u00e9", "Zz9", "zZ9"};
    LineHashSet set(0, LineHashSet::Case::IgnoreAscii);
    for (int round = 0; round < 400; ++round)   // many copies, many growths
        for (const QString &w : words)
            set.add(w);
    const QStringList expected{"cat", "caf\u00e9", "caf\u00c9", "\u00c9", "\u00e9", "zz9"};
    ASSERT_EQ(set.size(), expected.size());
    for (qsizetype i = 0; i < set.size(); ++i)
        EXPECT_EQ(set.at(i).toString(), expected[i]) << i;
    EXPECT_EQ(set.count(0), 3 * 400);
    EXPECT_EQ(set.count(5), 2 * 400);
    EXPECT_TRUE(set.contains(QStringLiteral("CAT")));
    EXPECT_FALSE(set.contains(QStringLiteral("\u00c9x")));
}

TEST(CollationKeys, LikeQCollatorOrdersAndTiesAsQCollator)
{
    // Accents precomposed and combining, punctuation, case, long strings that
    // reach past the key prefix.
    const char16_t pieces[] = {u'a', u'B', u'c', u'\u00e9', u'\u0301', u'-', u' ', u'\u0161', u'z', u'\u00e5', u'1'};
    QRandomGenerator gen(3);
    QStringList strings;
    for (int i = 0; i < 3000; ++i) {
        QString s;
        const int n = int(gen.bounded(i % 10 == 0 ? 40 : 6));
        for (int k = 0; k < n; ++k)
            s += QChar(pieces[gen.bounded(int(std::size(pieces)))]);
        strings << s;
    }
    for (const char *name : {"en_US", "sv_SE", "sr_Latn_RS", "de_DE"}) {
        SCOPED_TRACE(name);
        const QLocale locale(QString::fromLatin1(name));
        CollationKeys keys(locale, {.ignoreCase = true, .likeQCollator = true});
        for (const QString &s : strings)
            keys.add(s);
        std::vector<bool> equal;
        const std::vector<quint32> order = keys.order(true, &equal);

        QCollator coll(locale);
        coll.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<quint32> expected(size_t(strings.size()));
        std::iota(expected.begin(), expected.end(), 0u);
        std::stable_sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
            return coll.compare(strings[a], strings[b]) < 0;
        });
        ASSERT_EQ(order, expected);
        for (size_t i = 1; i < order.size(); ++i)
            ASSERT_EQ(equal[i], coll.compare(strings[order[i - 1]], strings[order[i]]) == 0) << i;
    }
}

// The ASCII weights against the collator's own keys, in locales with and
// without tailorings that touch ASCII: where the weights are offered, every
// pair of strings compares as their keys do.
TEST(AsciiCollation, ComparesAsTheCollationKeys)
{
    struct Case {
        const char *locale;
        bool offered;   // whether the weights must be there
    };
    const Case cases[] = {
        {"en_US", true}, {"de_DE", true}, {"fr_CA", true}, {"tr_TR", true}, {"ja_JP", true},
        {"sv_SE", true}, {"ar_EG", true},
        {"cs_CZ", false},   // "ch" is one letter
        {"da_DK", false},   // "aa" is one letter
        {"hu_HU", false},   // "cs", "dz", ...
        {"lt_LT", false},   // "y" is a second-level variant of "i"
    };
    // Control characters (ignored), blanks, punctuation, digits, both cases,
    // the letters of the tailorings, strings past the eight-weight prefix.
    const char pieces[] = "aAbBcChHiIyYsSzZ019 \t-_.,;'\"\x01\x1f\x7f@[~";
    QRandomGenerator gen(11);
    std::vector<QByteArray> strings{"", "\x01", "ch", "cz", "aa", "ab", "Iz", "iz", "yz", "iz\x01"};
    for (int i = 0; i < 400; ++i) {
        QByteArray s;
        const int n = gen.bounded(14);
        for (int k = 0; k < n; ++k)
            s += pieces[gen.bounded(int(sizeof pieces) - 1)];
        strings.push_back(s);
    }
    const CollationOptions options{.ignoreCase = true, .likeQCollator = true};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        const auto ascii = AsciiCollation::from(locale, options);
        EXPECT_EQ(ascii.has_value(), c.offered);
        if (!ascii)
            continue;
        CollationKeys keys(locale, options);
        for (const QByteArray &s : strings)
            keys.add(QString::fromLatin1(s));
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        for (size_t i = 0; i < strings.size(); ++i) {
            for (size_t j = 0; j < strings.size(); ++j) {
                const QByteArray &a = strings[i], &b = strings[j];
                ASSERT_EQ(sign(ascii->compare(a.data(), a.size(), b.data(), b.size())),
                          sign(keys.compare(qsizetype(i), qsizetype(j))))
                        << '"' << a.toStdString() << "\" vs \"" << b.toStdString() << '"';
                if (ascii->prefix(a.data(), a.size()) != ascii->prefix(b.data(), b.size())) {
                    ASSERT_EQ(ascii->prefix(a.data(), a.size()) < ascii->prefix(b.data(), b.size()),
                              keys.compare(qsizetype(i), qsizetype(j)) < 0);
                }
            }
        }
    }
    // Case-sensitive and numeric collations are never character by character.
    EXPECT_FALSE(AsciiCollation::from(QLocale(QStringLiteral("en_US")), {.ignoreCase = false}));
    EXPECT_FALSE(AsciiCollation::from(QLocale(QStringLiteral("en_US")), {.ignoreCase = true, .numeric = true}));
}
