// Random numbers and text, sample texts, date and time, export of lines to files.
#include "commands/GeneratorCommands.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Parses each output line as a number; a line that fails to parse becomes 0.
QList<qint64> numbers(const CommandResult &r)
{
    QList<qint64> out;
    const QStringList ls = splitLines(r.output);
    for (const QString &l : ls)
        out << l.toLongLong();
    return out;
}

// Returns the file's bytes, or a marker that matches no expected content when the file cannot be
// opened, so a missing file fails with a readable value.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// One seeded engine runs all the cases in turn, so the draws repeat from run to run.
TEST(Generator, RandomNumbersStayInRange)
{
    RandomEngine rng(42);
    // min and max go to randomNumbers; lo and hi are the bounds every draw must respect, equal to
    // min and max except in the row where those are reversed.
    const struct {
        qint64 min, max, lo, hi;
    } cases[] = {
        {5, 5, 5, 5},
        {1, 2, 1, 2},
        {-3, 3, -3, 3},
        {10, 5, 5, 10},                                        // bounds the wrong way round
        {2147483640, 2147483647, 2147483640, 2147483647},      // maximum + 1 beyond 32 bits
        {-2147483648LL, 2147483647, -2147483648LL, 2147483647},
    };
    // Each case draws 2000 numbers, and the output must end with CR LF after the last one.
    for (const auto &c : cases) {
        const CommandResult r = randomNumbers(c.min, c.max, 2000, rng);
        EXPECT_TRUE(r.output.endsWith(QStringLiteral("\r\n")));
        const QList<qint64> ns = numbers(r);
        ASSERT_EQ(ns.size(), 2000);
        QSet<qint64> seen;
        for (qint64 v : ns) {
            EXPECT_GE(v, c.lo);
            EXPECT_LE(v, c.hi);
            seen.insert(v);
        }
        // For ranges of at most eleven values, 2000 draws must hit every value, which catches a
        // generator that never reaches an endpoint: {1, 2} must produce both 1 and 2.
        if (c.hi - c.lo <= 10) {
            EXPECT_EQ(seen.size(), c.hi - c.lo + 1) << c.min << " " << c.max;  // every value drawn
        }
    }
    // A zero count gives empty output, while a negative count is refused with a warning.
    EXPECT_EQ(randomNumbers(1, 9, 0, rng).output, "");
    EXPECT_EQ(randomNumbers(1, 9, -1, rng).kind, MessageKind::Warning);
}

// Counts beyond what fits in memory are refused before anything is drawn.
TEST(Generator, LargeCountsAreRefusedWithTheLimit)
{
    RandomEngine rng(3);
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    // The expected limits agree with the lower of 10000000 numbers and what fits in 134217728
    // characters. For 1 to 999999999, a 9-digit number plus CR LF takes 11 characters, and
    // 134217728 / 11 is above 10000000. From kMin to kMax, 20 characters plus CR LF take 22, and
    // 134217728 / 22 gives 6100805.
    const struct {
        qint64 min, max, count;
        QString message;
    } cases[] = {
        {1, 999999999, 20000000, "Too many numbers. At most 10000000 numbers can be generated."},
        {kMin, kMax, 7000000, "Too many numbers. At most 6100805 numbers can be generated."},
        {1, 2, kMax, "Too many numbers. At most 10000000 numbers can be generated."},
    };
    for (const auto &c : cases) {
        const CommandResult r = randomNumbers(c.min, c.max, c.count, rng);
        EXPECT_EQ(r.kind, MessageKind::Warning);
        EXPECT_TRUE(r.output.isEmpty());
        EXPECT_EQ(r.message, c.message);
    }
    // A length of 2^40 characters is refused with the character limit instead of being built.
    RandomTextOptions huge;
    huge.length = qint64(1) << 40;
    const CommandResult t = randomText(huge, rng);
    EXPECT_EQ(t.kind, MessageKind::Warning);
    EXPECT_EQ(t.message, "The text is too long. At most 134217728 characters can be generated.");
}

TEST(Generator, RandomNumbersRepeatFromSeed)
{
    // Two engines with equal seeds must give identical output for identical calls.
    RandomEngine a(7), b(7);
    EXPECT_EQ(randomNumbers(1, 1000000, 50, a).output, randomNumbers(1, 1000000, 50, b).output);
}

TEST(Generator, RandomTextCharacterSets)
{
    RandomEngine rng(1);
    // Only the integer set stays on, so every character must be a digit and the length must be
    // exactly 500.
    RandomTextOptions digits;
    digits.length = 500;
    digits.lowercase = digits.uppercase = digits.others = false;
    const QString d = randomText(digits, rng).output;
    EXPECT_EQ(d.size(), 500);
    for (QChar c : d)
        EXPECT_TRUE(c >= u'0' && c <= u'9');

    // All 26 lower-case letters are drawn, n included.
    RandomTextOptions lower = digits;
    lower.integers = false;
    lower.lowercase = true;
    lower.length = 5000;
    // 5000 draws over 26 letters make missing one practically impossible, so a full set shows that
    // the range is not cut short at either end.
    const QString l = randomText(lower, rng).output;
    QSet<QChar> seen(l.begin(), l.end());
    EXPECT_EQ(seen.size(), 26);
    EXPECT_TRUE(seen.contains(u'n'));

    // With only the others set, every drawn character must come from othersText, and the CR LF
    // inside it must never be drawn.
    RandomTextOptions others = digits;
    others.integers = false;
    others.others = true;
    others.othersText = QStringLiteral("x\r\ny");  // lines are joined without breaks
    const QString o = randomText(others, rng).output;
    for (QChar c : o)
        EXPECT_TRUE(c == u'x' || c == u'y');

    // With every set off, or with an others set of only blanks, randomText refuses with the same
    // warning instead of drawing.
    RandomTextOptions none = digits;
    none.integers = false;
    EXPECT_EQ(randomText(none, rng).message, kEmptyCharSetWarning);
    RandomTextOptions blanks = none;
    blanks.others = true;
    blanks.othersText = QStringLiteral("  \t");
    EXPECT_EQ(randomText(blanks, rng).message, kEmptyCharSetWarning);
    // The default others set holds 24 characters.
    EXPECT_EQ(QString::fromLatin1(kRandomOthersDefault).size(), 24);
}

TEST(Generator, SampleTexts)
{
    // Each sample starts with CR LF; the lorem text has 243 characters after those two.
    EXPECT_EQ(sampleText(SampleText::Alphabet), "\r\nabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(sampleText(SampleText::Numbers), "\r\n0123456789");
    const QString lorem = sampleText(SampleText::LoremIpsum);
    EXPECT_EQ(lorem.size(), 2 + 243);
    EXPECT_TRUE(lorem.startsWith(QStringLiteral("\r\nLorem ipsum dolor sit amet, ")));
    EXPECT_TRUE(lorem.endsWith(QStringLiteral("Cu everti graecis eos.")));
}

TEST(Generator, DateAndTime)
{
    // Month, day, hour, minute and second are all single digits, so missing zero padding would
    // show in the checks.
    const QDateTime t(QDate(2025, 3, 7), QTime(9, 5, 3));
    const QLocale en(QStringLiteral("en_US")), de(QStringLiteral("de_DE")), fi(QStringLiteral("fi_FI"));
    // The fixed pattern keeps year-month-day and zero-padded 24-hour time in every locale, but it
    // takes the time separator from the locale, as the Finnish dots show.
    EXPECT_EQ(dateTimeText(DateTimeItem::FixedPattern, t, en), "2025-03-07 09:05:03");
    EXPECT_EQ(dateTimeText(DateTimeItem::FixedPattern, QDateTime(QDate(2025, 3, 7), QTime(21, 5, 3)), de),
              "2025-03-07 21:05:03");
    EXPECT_EQ(dateTimeText(DateTimeItem::FixedPattern, t, fi), "2025-03-07 09.05.03");
    // Date and Time follow the locale's short formats. Only the start of the time is checked,
    // since what follows the seconds can differ with locale data. The combined items join the two
    // with one space, in either order.
    const QString date = dateTimeText(DateTimeItem::Date, t, en);
    const QString time = dateTimeText(DateTimeItem::Time, t, en);
    EXPECT_EQ(date, en.toString(QDate(2025, 3, 7), QLocale::ShortFormat));
    EXPECT_TRUE(time.startsWith(QStringLiteral("9:05:03"))) << time.toStdString();
    EXPECT_EQ(dateTimeText(DateTimeItem::DateTime, t, en), date + " " + time);
    EXPECT_EQ(dateTimeText(DateTimeItem::TimeDate, t, en), time + " " + date);
}

TEST(Generator, ExportLinesNeverOverwrites)
{
    // A fresh temporary directory, removed at the end, keeps runs from seeing each other's files.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString p = dir.path();
    {
        // 2.txt exists beforehand to force a name clash.
        QFile f(p + "/2.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    const CommandResult r = exportLinesToFiles(QString::fromUtf8("one\r\ntwo\nthr\xC3\xA9" "e"), p);
    EXPECT_EQ(r.kind, MessageKind::None) << r.message.toStdString();
    EXPECT_EQ(readAll(p + "/1.txt"), "one\r\n");
    EXPECT_EQ(readAll(p + "/2.txt"), "keep");
    EXPECT_EQ(readAll(p + "/2 (2).txt"), "two\r\n");
    EXPECT_EQ(readAll(p + "/3.txt"), "thr\xE9" "e\r\n");  // ANSI

    // A second export goes on numbering the copies.
    EXPECT_EQ(exportLinesToFiles("again", p).kind, MessageKind::None);
    EXPECT_EQ(readAll(p + "/1 (2).txt"), "again\r\n");
    // exportFileName asks the predicate whether a name is taken; with 2.txt and 2 (2).txt present,
    // it returns the next free copy number.
    EXPECT_EQ(exportFileName(p, 2, [](const QString &f) { return QFile::exists(f); }),
              QDir(p).filePath("2 (3).txt"));
}

TEST(Generator, ExportLinesRefusals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty document has no lines and is refused with a warning.
    EXPECT_EQ(exportLinesToFiles("", dir.path()).message, kNoLinesWarning);

    // A directory that does not exist gives an error with a non-empty message.
    const CommandResult missing = exportLinesToFiles("a", dir.path() + "/nope");
    EXPECT_EQ(missing.kind, MessageKind::Error);
    EXPECT_FALSE(missing.message.isEmpty());

    // A character outside the code page: refused before any file is written.
    const CommandResult unicode = exportLinesToFiles(QString::fromUtf8("a\n\xE6\x97\xA5"), dir.path());
    EXPECT_EQ(unicode.kind, MessageKind::Error);
    EXPECT_TRUE(unicode.message.contains("Line 2"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
