// Macro files: the layout, round trips, and damaged files read up to their
// last whole event.
#include "MacroBytes.h"
#include "aids/MacroFile.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {
// A macro with one event of every kind.
Macro sample()
{
    // One event of each kind: two typed characters (one outside ASCII), a basic command with and
    // without a repeat count, two position commands, an inserted string and Paste. The tests
    // compare whole lists against it, so its order matters.
    return {MacroEvent::typed(u'a'), MacroEvent::typed(QChar(0x00E9)), MacroEvent::basic(509),
            MacroEvent::basic(1, 3), MacroEvent::position(MacroCommand::GotoXY, 2, 1),
            MacroEvent::position(MacroCommand::SetBookmark0 + 4, 1, 2), MacroEvent::inserted(QStringLiteral("xy")),
            MacroEvent::basic(MacroCommand::Paste)};
}

}

TEST(MacroFile, LayoutOfEachKind)
{
    const QByteArray bytes = writeMacroFile({MacroEvent::typed(u'a'), MacroEvent::basic(509, 2),
                                             MacroEvent::inserted(QStringLiteral("hi")),
                                             MacroEvent::position(351, 3, 7)});
    // A 32-bit count comes first, then each event as a 16-bit command. A character is followed by
    // its unit and the count byte, and a basic command by its count byte alone. A string carries a
    // 32-bit length that includes the closing zero unit ("hi" gives 3), then its units and the
    // count byte. A position puts the count byte before its two 32-bit values.
    const QByteArray expected = le32(4)
                                + le16(511) + le16('a') + '\x01'
                                + le16(509) + '\x02'
                                + le16(630) + le32(3) + le16('h') + le16('i') + le16(0) + '\x01'
                                + le16(351) + '\x01' + le32(3) + le32(7);
    // Comparing hex strings makes a mismatch show the differing bytes.
    EXPECT_EQ(bytes.toHex().toStdString(), expected.toHex().toStdString());
}

TEST(MacroFile, RoundTripKeepsEveryEvent)
{
    const MacroFileRead r = readMacroFile(writeMacroFile(sample()));
    EXPECT_TRUE(r.whole());
    EXPECT_EQ(r.events, sample());
    // An empty macro is only the count, and it still reads as whole.
    const MacroFileRead empty = readMacroFile(writeMacroFile({}));
    EXPECT_TRUE(empty.whole());
    EXPECT_TRUE(empty.events.isEmpty());
}

TEST(MacroFile, KindFollowsTheCommandNumber)
{
    // Position is not one contiguous range: 351 and 360 are positions while 350 and 361 are basic,
    // and 17 and 117 are positions too. 511 is the character command and 630 the string command.
    const struct { quint16 command; MacroEventKind kind; } rows[] = {
        {17, MacroEventKind::Position},  {117, MacroEventKind::Position}, {351, MacroEventKind::Position},
        {360, MacroEventKind::Position}, {361, MacroEventKind::Basic},    {350, MacroEventKind::Basic},
        {511, MacroEventKind::Character}, {630, MacroEventKind::String},  {1, MacroEventKind::Basic},
        {305, MacroEventKind::Basic},
    };
    for (const auto &row : rows)
        EXPECT_EQ(macroEventKind(row.command), row.kind) << row.command;
}

// Cut after every byte: each prefix gives exactly the events wholly inside it.
TEST(MacroFile, TruncatedAtEveryByteKeepsTheWholeEvents)
{
    const Macro all = sample();
    const QByteArray bytes = writeMacroFile(all);
    // Where each event ends.
    QList<qsizetype> ends;
    // ends[k] is the offset just past event k. Writing a prefix gives it, because the count header
    // is four bytes whatever the count.
    for (qsizetype i = 1; i <= all.size(); ++i)
        ends << writeMacroFile(all.mid(0, i)).size();
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        const MacroFileRead r = readMacroFile(QByteArrayView(bytes).first(cut));
        qsizetype whole = 0;
        // Counts the events whose last byte lies inside the cut; these are the ones the reader
        // must return.
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        ASSERT_EQ(r.events, all.mid(0, whole)) << "cut at " << cut;
        // A cut inside a string's text shows as a length past the end.
        if (cut < 4)
            EXPECT_EQ(r.problem, MacroFileProblem::NoCount);
        else
            EXPECT_TRUE(r.problem == MacroFileProblem::CutShort || r.problem == MacroFileProblem::BadStringLength)
                << cut;
        // The skipped bytes run from where the problem was found to the end of the input.
        EXPECT_EQ(r.problemOffset + r.skippedBytes, cut);
    }
}

TEST(MacroFile, DamagedFilesStopAtTheLastWholeEvent)
{
    // A five-byte typed event: command, character, count byte.
    const QByteArray one = le16(511) + le16('q') + '\x01';
    // The offset is where the failing event starts, not where its bad field sits. After a 9-byte
    // prefix of count plus one typed event, both the bad string length and the unknown command
    // report 9. A count of 0x7FFFFFFF reads the two events present and stops at 14.
    const struct {
        const char *name;
        QByteArray bytes;
        int events;
        MacroFileProblem problem;
        qint64 offset;
    } rows[] = {
        {"huge count", le32(0x7FFFFFFF) + one + one, 2, MacroFileProblem::CutShort, 14},
        {"negative count", le32(-5) + one, 0, MacroFileProblem::NegativeCount, 0},
        {"huge string length", le32(2) + one + le16(630) + le32(0x7FFFFFFF) + le16('x'), 1,
          MacroFileProblem::BadStringLength, 9},
        {"string length past the end", le32(1) + le16(630) + le32(3) + le16('x') + le16(0), 0,
         MacroFileProblem::BadStringLength, 4},
        {"zero string length", le32(1) + le16(630) + le32(0) + '\x01', 0, MacroFileProblem::BadStringLength, 4},
        {"negative string length", le32(1) + le16(630) + le32(-2) + '\x01', 0,
         MacroFileProblem::BadStringLength, 4},
        {"unknown command", le32(3) + one + le16(9999) + '\x01' + one, 1, MacroFileProblem::UnknownCommand, 9},
        {"fewer events than counted", le32(3) + one, 1, MacroFileProblem::CutShort, 9},
    };
    for (const auto &row : rows) {
        const MacroFileRead r = readMacroFile(row.bytes);
        EXPECT_EQ(r.events.size(), row.events) << row.name;
        EXPECT_EQ(r.problem, row.problem) << row.name;
        EXPECT_EQ(r.problemOffset, row.offset) << row.name;
        EXPECT_EQ(r.skippedBytes, row.bytes.size() - row.offset) << row.name;
    }
    // An unknown command also reports its number.
    EXPECT_EQ(readMacroFile(le32(1) + le16(9999) + '\x01').problemCommand, 9999);
}

TEST(MacroFile, BytesAfterTheCountedEventsAreIgnored)
{
    const MacroFileRead r = readMacroFile(writeMacroFile({MacroEvent::basic(1)}) + "junk");
    EXPECT_TRUE(r.whole());
    EXPECT_EQ(r.events.size(), 1);
}

TEST(MacroFile, StringKeepsEveryUnit)
{
    // A NUL and a lone surrogate inside the text survive; a non-zero closing unit is dropped.
    const QString odd = QString(u'a') + QChar(0) + QChar(0xD800) + u'b';
    EXPECT_EQ(readMacroFile(writeMacroFile({MacroEvent::inserted(odd)})).events.value(0).text, odd);
    // The length 2 covers 'x' and 'y'. The last unit sits where the closing zero goes and is
    // dropped, which leaves "x", and the read still counts as whole.
    const QByteArray unterminated = le32(1) + le16(630) + le32(2) + le16('x') + le16('y') + '\x01';
    const MacroFileRead r = readMacroFile(unterminated);
    ASSERT_TRUE(r.whole());
    EXPECT_EQ(r.events[0].text, QStringLiteral("x"));
}

TEST(MacroCommands, TableIsConsistent)
{
    qsizetype n = 0;
    // The row count comes back through the pointer.
    const MacroCommandRow *rows = macroCommandRows(&n);
    for (qsizetype i = 0; i < n; ++i) {
        EXPECT_TRUE(isKnownMacroCommand(rows[i].number));
        EXPECT_EQ(macroEventKind(rows[i].number), MacroEventKind::Basic) << rows[i].name;
        // Only rows with a non-zero scintilla value are looked up in reverse, and that lookup must
        // land on the same command number.
        if (rows[i].scintilla) {
            EXPECT_EQ(macroCommandByScintilla(rows[i].scintilla)->number, rows[i].number) << rows[i].name;
        }
    }
    for (quint16 fixed : {17, 117, 301, 310, 351, 360, 511, 630})
        EXPECT_TRUE(isKnownMacroCommand(fixed)) << fixed;
    for (quint16 unknown : {0, 18, 311, 361, 999, 1001})
        EXPECT_FALSE(isKnownMacroCommand(unknown)) << unknown;
}
