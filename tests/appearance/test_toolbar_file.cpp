// The tool bar's item table and toolbar.txt: reading hand-edited files, the
// rows of the customize window and the bytes Save writes.
#include "appearance/ToolBarFile.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {
// The name of each row in order, so row lists can be compared as plain string lists.
QStringList names(const std::vector<ToolBarRow> &rows)
{
    QStringList out;
    for (const ToolBarRow &r : rows)
        out << r.name;
    return out;
}

// The default layout's names in table order: the expected order of hidden rows and the full list
// for the round trip.
QStringList defaultNames()
{
    QStringList out;
    for (const ToolBarItem &item : defaultToolBarLayout())
        out << item.name;
    return out;
}
}

// The table holds 36 items with distinct names, and the separators sit at indices 4, 8 and 14.
TEST(ToolBarTable, ThirtySixItemsWithTheirHints)
{
    const auto &items = defaultToolBarLayout();
    ASSERT_EQ(items.size(), 36u);
    int separators = 0;
    QSet<QString> seen;
    for (const ToolBarItem &item : items) {
        separators += item.isSeparator();
        EXPECT_FALSE(seen.contains(item.name)) << item.name.toStdString();
        seen.insert(item.name);
        // toolBarItem returns the address of the table's own entry, so the pointers must be equal.
        EXPECT_EQ(toolBarItem(item.name), &item);
    }
    EXPECT_EQ(separators, 3);
    EXPECT_EQ(items[4].name, "Splitter 1");
    EXPECT_EQ(items[8].name, "Splitter 2");
    EXPECT_EQ(items[14].name, "Splitter 3");
    // The first eleven buttons take their commands' hints; the others have their own.
    const QStringList ownHints = {"Spell Check", "Analyze", "Full screen", "Import picture as text...", "Encode",
                                  "Decode", "Change font", "Change background color", "Combine lines",
                                  "Clip lines", "Generate word list", "Generate e-mail list",
                                  "Insert line numbers", "Keypress simulator", "Reverse line contents",
                                  "Reverse line sequence", "Sort lines", "Lowercase", "Uppercase",
                                  "Add date and time", "Delete empty lines", "Extract text..."};
    QStringList hints;
    int commandHints = 0;
    for (const ToolBarItem &item : items) {
        // Separators carry no hint. An empty hint marks a button that takes its command's hint,
        // and the other hints must appear in table order.
        if (item.isSeparator())
            continue;
        if (item.hint.isEmpty())
            ++commandHints;
        else
            hints << item.hint;
    }
    EXPECT_EQ(commandHints, 11);
    EXPECT_EQ(hints, ownHints);
    // Lookup is exact: a change of case or an extra space finds nothing.
    EXPECT_EQ(toolBarItem("find"), nullptr);
    EXPECT_EQ(toolBarItem("Find "), nullptr);
}

TEST(ToolBarFile, DecodesLinesWhateverTheBreaksAndMark)
{
    // CRLF, LF and CR all end a line, and a final break adds no empty line, yet "\r\n" alone gives
    // one empty line. A UTF-8 mark is dropped, FF FE bytes are read as UTF-16 little-endian, and
    // text that is not valid UTF-8 is read as ANSI.
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {"Find\r\nNew\r\n", {"Find", "New"}},
        {"Find\nNew", {"Find", "New"}},
        {"Find\rNew\r", {"Find", "New"}},
        {"\xEF\xBB\xBF" "Find\r\nNew\r\n", {"Find", "New"}},
        {QByteArray("\xFF\xFE" "F\0i\0n\0d\0\r\0\n\0", 14), {"Find"}},
        {"", {}},
        {"\r\n", {""}},
        {"Caf\xE9\r\n", {QString::fromUtf8("Caf\xC3\xA9")}},   // ANSI
    };
    for (const auto &[bytes, lines] : cases)
        EXPECT_EQ(decodeToolBarFile(bytes), lines) << bytes.toHex().toStdString();
}

TEST(ToolBarFile, ShownItemsSkipUnknownAndRepeatedNames)
{
    // Names must match a table entry exactly. Unknown names are dropped, and a repeated name keeps
    // only its first place. "Extract Text" is kept, while "Splitter3" without its space is
    // dropped.
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{"Find", "New"}, {"Find", "New"}},
        {{}, {}},
        {{"find", "NEW", "Bogus", "", " Find", "Find "}, {}},   // compared exactly
        {{"Find", "New", "Find", "New"}, {"Find", "New"}},        // first occurrence wins
        {{"Splitter 2", "Cut", "Splitter 2", "Splitter 1"}, {"Splitter 2", "Cut", "Splitter 1"}},
        {{"Bogus", "Extract Text", "Splitter3", "New"}, {"Extract Text", "New"}},
    };
    for (const auto &[lines, shown] : cases)
        EXPECT_EQ(shownToolBarItems(lines), shown) << lines.join('|').toStdString();
}

TEST(ToolBarFile, RowsListShownItemsFirstThenHiddenInDefaultOrder)
{
    // The shown names come first, in file order and visible. Every other default item follows,
    // hidden and in default order, so all 36 items are still listed.
    const std::vector<ToolBarRow> rows = toolBarRows({"Find", "Splitter 3", "New"});
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[0], (ToolBarRow{"Find", true}));
    EXPECT_EQ(rows[1], (ToolBarRow{"Splitter 3", true}));
    EXPECT_EQ(rows[2], (ToolBarRow{"New", true}));
    QStringList rest = defaultNames();
    rest.removeAll("Find");
    rest.removeAll("Splitter 3");
    rest.removeAll("New");
    EXPECT_EQ(names(rows).mid(3), rest);
    for (size_t i = 3; i < rows.size(); ++i)
        EXPECT_FALSE(rows[i].visible) << rows[i].name.toStdString();
    EXPECT_EQ(visibleToolBarNames(rows), QStringList({"Find", "Splitter 3", "New"}));

    // An empty file: every row hidden, default order.
    const std::vector<ToolBarRow> none = toolBarRows({});
    EXPECT_EQ(names(none), defaultNames());
    EXPECT_TRUE(visibleToolBarNames(none).isEmpty());
    // No file: every row shown.
    EXPECT_EQ(visibleToolBarNames(defaultToolBarRows()), defaultNames());
}

TEST(ToolBarFile, WritesNamesWithCrLfInAnsiAndReadsThemBack)
{
    // Each name is written followed by CRLF, and an empty list writes no bytes at all.
    EXPECT_EQ(encodeToolBarFile({"Find", "New"}), QByteArray("Find\r\nNew\r\n"));
    EXPECT_EQ(encodeToolBarFile({}), QByteArray());
    const QStringList all = defaultNames();
    // Writing every default name and reading the bytes back must give the same names in the same
    // order.
    EXPECT_EQ(shownToolBarItems(decodeToolBarFile(encodeToolBarFile(all))), all);
}
