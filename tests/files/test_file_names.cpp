/*
 * Tests the helpers used when saving and opening: the name proposed in the Save As dialog, the
 * load-time text, the large-file limit, the lookup of an already open path among the tabs, and the
 * long-path form of a file name. Each test is a table of inputs with the exact expected output, so
 * a changed rule shows up as a named failing case.
 */
#include "files/FileNames.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

// The document's own file name is proposed as it stands when it has at most 250 characters. With
// no file name, the first non-blank line is used instead: it is trimmed, each forbidden character
// and control becomes '_', and it is cut to 100 UTF-16 units. When no such line exists, the
// fallback name is used.
TEST(SaveAsName, ProposalFromFileNameOrFirstLine)
{
    const QString unnamed = QStringLiteral("Unbenannt");
    // U+1F600 takes two UTF-16 units, so 99 'x' plus this character is 101 units, one more than
    // the cut.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Each row gives a label, the document's file name, its text and the expected proposal. In the
    // first row the leading whitespace-only line is skipped, "  Report: Q1/Q2  " is trimmed, and
    // ':' and '/' become '_'. In the pair row, a cut at 100 would keep a lone high surrogate, so
    // the proposal stops at 99.
    const struct { const char *what; QString file; QString text; QString expected; } cases[] = {
        {"first non-blank line, trimmed and cleaned", QString(),
         QStringLiteral("\r\n   \r\n  Report: Q1/Q2  \r\nmore"), QStringLiteral("Report_ Q1_Q2")},
        {"empty document", QString(), QString(), unnamed},
        {"only blanks and controls", QString(), QStringLiteral(" \t\r\n\x01 \n"), unnamed},
        {"every forbidden character", QString(), QStringLiteral("a\"b*c/d:e<f>g?h\\i|j\tk"),
         QStringLiteral("a_b_c_d_e_f_g_h_i_j_k")},
        {"CR-only breaks", QString(), QStringLiteral("\r\rtitle\rbody"), QStringLiteral("title")},
        {"Unicode line separator ends a line", QString(), QStringLiteral(u"head\u2028rest"), QStringLiteral("head")},
        {"cut to 100", QString(), QString(150, u'x') + QStringLiteral(u"\nnext"), QString(100, u'x')},
        {"cut never splits a pair", QString(), QString(99, u'x') + smile + QStringLiteral(u"tail"), QString(99, u'x')},
        {"named document keeps its name", QStringLiteral("/tmp/a:b.txt"), QStringLiteral("ignored"),
         QStringLiteral("/tmp/a:b.txt")},
        {"250 characters", QString(250, u'n'), QString(), QString(250, u'n')},
        {"251 characters proposes nothing", QString(251, u'n'), QStringLiteral("text"), QString()},
        {"Unnamed is cleaned too", QString(), QString(), unnamed},
    };
    // The label is streamed into each check, so a failure names its row.
    for (const auto &c : cases)
        EXPECT_EQ(proposeSaveAsName(c.file, c.text, unnamed), c.expected) << c.what;
    // The fallback itself goes through the same cleaning: "Sans/titre" gives "Sans_titre".
    EXPECT_EQ(proposeSaveAsName(QString(), QString(), QStringLiteral("Sans/titre")),
              QStringLiteral("Sans_titre"));
}

// Nanoseconds become seconds with three decimals, the locale's decimal sign and no grouping. For
// example, 1234567890 ns is 1.23456789 s, which rounds to 1.235, and 999 ns is 0.000999 s, which
// rounds to "0,000" in fr_FR.
TEST(LoadTime, ThreeDecimalsInTheUsersLocale)
{
    const struct { qint64 ns; const char *locale; const char *text; } cases[] = {
        {0, "en_US", "0.000"},
        {1234567890, "en_US", "1.235"},
        {1234567890, "de_DE", "1,235"},
        {1234500000000, "en_US", "1234.500"},      // no digit grouping
        {1234500000000, "de_DE", "1234,500"},
        {999, "fr_FR", "0,000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(loadTimeSeconds(c.ns, QLocale(QLatin1String(c.locale))), QLatin1String(c.text))
            << c.locale << " " << c.ns;
}

// The limit is 1048576 bytes when the second argument is false and 52428800 bytes when it is true.
// A file of exactly the limit is not large; one byte more is.
TEST(OpenRules, LargeFilesOpenTabsAndPaths)
{
    EXPECT_FALSE(isLargeFile(1048576, false));
    EXPECT_TRUE(isLargeFile(1048577, false));
    EXPECT_FALSE(isLargeFile(2 * 1048576, true));
    EXPECT_FALSE(isLargeFile(52428800, true));
    EXPECT_TRUE(isLargeFile(52428801, true));

    // The empty entry stands for a tab without a file, and "/d/a.txt" appears at both index 1 and
    // index 3.
    const QStringList tabs = {QString(), QStringLiteral("/d/a.txt"), QStringLiteral("/d/A.txt"),
                              QStringLiteral("/d/a.txt")};
    // The first matching tab wins, so the result is 1 and not 3.
    EXPECT_EQ(indexOfOpenFile(tabs, QStringLiteral("/d/a.txt")), 1);
    EXPECT_EQ(indexOfOpenFile(tabs, QStringLiteral("/d/A.txt")), 2);
    EXPECT_EQ(indexOfOpenFile(tabs, QStringLiteral("/D/a.txt")), -1);   // case matters
    EXPECT_EQ(indexOfOpenFile(tabs, QStringLiteral("/d/b.txt")), -1);

#ifndef Q_OS_WIN
    // Outside Windows the path is returned unchanged.
    EXPECT_EQ(longPathForm(QStringLiteral("/home/u/x.txt")), QStringLiteral("/home/u/x.txt"));
#else
    // A drive path gets the "\\?\" prefix and backslashes, while a path that already starts with
    // two backslashes is left as it is.
    EXPECT_EQ(longPathForm(QStringLiteral("C:/x.txt")), QStringLiteral("\\\\?\\C:\\x.txt"));
    EXPECT_EQ(longPathForm(QStringLiteral("\\\\server\\s\\x.txt")), QStringLiteral("\\\\server\\s\\x.txt"));
#endif
}
