// The text logic of the look: the extension table, colour texts and font
// style codes, the C++ fold scanner and web addresses.
#include "appearance/CppFoldScanner.h"
#include "appearance/LookSettings.h"
#include "appearance/SyntaxTable.h"
#include "appearance/WebAddresses.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace cppfold;

// Each row pairs a syntax number with every extension that should select it. Every extension is
// checked both as written and upper-cased, so the lookup must ignore case: ".CPP" still gives 3.
TEST(SyntaxTable, EveryExtensionOfTheTable)
{
    const std::vector<std::pair<int, QStringList>> rows = {
        {3, {".c", ".cpp"}},
        {4, {".cs"}},
        {5, {".css"}},
        {6, {".f90", ".f95", ".f03", ".f15", ".f", ".for"}},
        {7, {".htm", ".html", ".dtml", ".xtml", ".hta"}},
        {8, {".java"}},
        {9, {".js"}},
        {10, {".json"}},
        {11, {".php", ".phtml", ".php3", ".php4", ".php5", ".phps"}},
        {12, {".pas", ".dpr", ".dfm"}},
        {13, {".pl", ".pm"}},
        {14, {".py"}},
        {15, {".rb"}},
        {16, {".sql"}},
        {17, {".vb", ".vbp", ".bas"}},
        {18, {".xml"}},
        {19, {".bat", ".cmd"}},
        {20, {".ini"}},
        {21, {".iss"}},
        {22, {".sh"}},
    };
    for (const auto &[number, extensions] : rows)
        for (const QString &ext : extensions) {
            EXPECT_EQ(syntaxForExtension(ext), number) << ext.toStdString();
            EXPECT_EQ(syntaxForExtension(ext.toUpper()), number) << "upper-case " << ext.toStdString();
        }
}

TEST(SyntaxTable, UnknownAndMissingExtensionsTakeTheDefault)
{
    // Each of these must fall back to kSyntaxDefault: an empty text, extensions absent from the
    // table such as ".h", a name without its leading dot ("cpp"), and ".cpp.bak". The last shows
    // that the whole text is matched, not only its start.
    for (const char *ext : {"", ".h", ".hpp", ".txt", "cpp", ".uc", ".cpp.bak"})
        EXPECT_EQ(syntaxForExtension(QString::fromLatin1(ext)), kSyntaxDefault) << ext;
}

// extensionOf keeps the dot and the case of the last suffix of the file's own name. A dot in a
// directory yields nothing, with either "/" or "\\" as separator. So "/home/a.d/Makefile" gives an
// empty string, and "notes.tar.gz" gives only ".gz".
TEST(SyntaxTable, ExtensionOfAFileName)
{
    EXPECT_EQ(extensionOf(QStringLiteral("/home/a/run.SH")), QStringLiteral(".SH"));
    EXPECT_EQ(extensionOf(QStringLiteral("/home/a.d/Makefile")), QString());
    EXPECT_EQ(extensionOf(QStringLiteral("C:\\src.d\\x")), QString());
    EXPECT_EQ(extensionOf(QStringLiteral("notes.tar.gz")), QStringLiteral(".gz"));
    // The result feeds straight into the lookup, and ".SH" maps to 22 just as ".sh" does.
    EXPECT_EQ(syntaxForExtension(extensionOf(QStringLiteral("/tmp/x/run.SH"))), 22);
}

TEST(SyntaxTable, HighlightsAfterOpen)
{
    // A known extension highlights even when the default syntax is "None". For any other file the
    // default decides: empty or "URL" highlights, and "None" does not.
    struct Row { const char *file; const char *defaultSyntax; bool highlights; };
    const Row rows[] = {
        {"/d/a.cpp", "None", true},          // the extension's highlighter
        {"/d/notes.txt", "", true},          // the URL highlighter by default
        {"/d/notes.txt", "URL", true},
        {"/d/notes.txt", "None", false},
        {"/d/README", "None", false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(highlightsAfterOpen(QString::fromLatin1(r.file), QString::fromLatin1(r.defaultSyntax)), r.highlights)
            << r.file << " / " << r.defaultSyntax;
}

// Only a language's highlighter lexes: the URL highlighter and "None" leave
// a text without style bytes.
TEST(SyntaxTable, LexesAfterOpen)
{
    struct Row { const char *file; bool lexes; };
    // lexesAfterOpen depends on the path alone. "/d.cpp/x.h" gives false because the ".cpp"
    // belongs to the directory, and ".h" is not in the table.
    const Row rows[] = {{"/d/a.cpp", true}, {"/d/run.SH", true}, {"/d/notes.txt", false}, {"/d/README", false},
                        {"/d.cpp/x.h", false}};
    for (const Row &r : rows)
        EXPECT_EQ(lexesAfterOpen(QString::fromLatin1(r.file)), r.lexes) << r.file;
}

TEST(SyntaxTable, MenuRowsInOrderWithoutNumberOne)
{
    // The menu rows are numbered 0, 2, 3, …, 23, and number 1 has no row. From index 2 on, rows[i]
    // holds number i + 1, so rows[22] holds 23.
    const auto &rows = syntaxRows();
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[0].number, 0);
    EXPECT_EQ(rows[1].number, 2);
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].number, int(i) + 1);
    // syntaxRow looks rows up by number, not by index, and returns nullptr for the absent number
    // 1.
    EXPECT_EQ(syntaxRow(1), nullptr);
    EXPECT_STREQ(syntaxRow(23)->caption, "Unreal Engine Script");
    EXPECT_TRUE(syntaxRow(19)->miscellaneous);
    EXPECT_FALSE(syntaxRow(18)->miscellaneous);
}

TEST(LookSettings, FontStyleCodes)
{
    // Codes 0 to 7 are bit sets over FontStyle's three flags in declared order: 1 sets the first,
    // 2 the second, 4 the third, so 5 sets the first and third. Both directions are checked, so
    // each code and each style map one to one.
    const std::vector<std::pair<int, FontStyle>> cases = {
        {0, {}}, {1, {true, false, false}}, {2, {false, true, false}}, {3, {true, true, false}},
        {4, {false, false, true}}, {5, {true, false, true}}, {6, {false, true, true}}, {7, {true, true, true}},
    };
    for (const auto &[code, style] : cases) {
        EXPECT_EQ(fontStyleFromCode(code), style) << code;
        EXPECT_EQ(fontStyleCode(style), code);
    }
}

TEST(LookSettings, ColourTextsRoundTrip)
{
    EXPECT_EQ(colorToText(0x000000), QStringLiteral("clBlack"));
    EXPECT_EQ(colorToText(0x000080), QStringLiteral("clNavy"));
    // Blue-green-red order behind the "$".
    EXPECT_EQ(colorToText(0x191919), QStringLiteral("$00191919"));
    EXPECT_EQ(colorToText(0xE8E8FF), QStringLiteral("$00FFE8E8"));
    // Every value must come back unchanged from its own text, including values that become names
    // such as clBlack.
    for (Rgb c : {0x000000u, 0xFFFFFFu, 0x123456u, 0xE8E8FFu, 0x808080u, 0x010203u})
        EXPECT_EQ(colorFromText(colorToText(c)), c) << std::hex << c;
    // colorFromText also takes a plain decimal number ("255" gives the same value as "$000000FF")
    // and names in any case ("clwhite"). It yields no value for an empty text, an unknown name,
    // "$" alone, "$FF000000" or a negative number.
    EXPECT_EQ(colorFromText(QStringLiteral("$000000FF")), 0xFF0000u);
    EXPECT_EQ(colorFromText(QStringLiteral("255")), 0xFF0000u);
    EXPECT_EQ(colorFromText(QStringLiteral("clwhite")), 0xFFFFFFu);
    for (const char *bad : {"", "nonsense", "$", "$FF000000", "-1", "clNoSuch"})
        EXPECT_FALSE(colorFromText(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(LookSettings, KeySetsAndChoice)
{
    // The dark key set appends "Dark" to each light key name. Both sets share kDefaultFontSize,
    // but their colour defaults differ per key.
    EXPECT_EQ(settingKey(lookKeys(false).fontSize), QStringLiteral("Fontsize"));
    EXPECT_EQ(settingKey(lookKeys(true).fontSize), QStringLiteral("FontsizeDark"));
    EXPECT_EQ(settingKey(lookKeys(true).backgroundColor), QStringLiteral("BackgroundColorDark"));
    EXPECT_EQ(settingEntry(lookKeys(true).backgroundColor).number, 0x191919);
    EXPECT_EQ(settingEntry(lookKeys(false).activeLineColor).number, 0xE8E8FF);
    EXPECT_EQ(settingEntry(lookKeys(true).fontSize).number, kDefaultFontSize);
    EXPECT_EQ(lookChoiceFromText(QString(), false), LookChoice::Automatic);
    EXPECT_EQ(lookChoiceFromText(QStringLiteral("Auto"), true), LookChoice::Automatic);
    EXPECT_EQ(lookChoiceFromText(QStringLiteral("Dark"), true), LookChoice::Dark);
    EXPECT_EQ(lookChoiceFromText(QStringLiteral("Light"), true), LookChoice::Light);
    // The choice text is matched with case, so "dark" is Unknown rather than Dark.
    EXPECT_EQ(lookChoiceFromText(QStringLiteral("dark"), true), LookChoice::Unknown);
}

namespace {
// Reports of every line, as "S1", "E2", "-" (start, stop/end, none) + type.
QStringList folds(const QStringList &lines)
{
    // Each LineFold becomes one short token so a whole case compares as one list. Any report that
    // is neither None nor Start, including Stop, prints as "E".
    QStringList out;
    for (const LineFold &f : scanLines(lines))
        out << (f.report == Report::None ? QStringLiteral("-")
                                          : (f.report == Report::Start ? u'S' : u'E') + QString::number(f.type));
    return out;
}
}

TEST(CppFoldScanner, LineReports)
{
    struct Case { const char *name; QStringList lines; QStringList expected; };
    const std::vector<Case> cases = {
        {"nested braces", {"int f() {", "  if (x) {", "    y();", "  }", "}"}, {"S1", "S1", "-", "E1", "E1"}},
        {"brace on its own line", {"int f()", "{", "}"}, {"-", "S1", "E1"}},
        {"open and close on one line", {"int a[] = {1, 2};"}, {"-"}},
        {"else between braces", {"} else {"}, {"-"}},
        {"brace after a line comment", {"x(); // {"}, {"-"}},
        {"brace in a block comment, code brace after", {"/* { */ {"}, {"S1"}},
        {"brace inside a string counts", {"s = \"{\";"}, {"S1"}},
        {"comment marker inside a string is no comment", {"s = \"/*\"; {"}, {"S1"}},
        {"region, indented, lower case", {"  #pragma region Helpers", "x();", "\t#pragma endregion"},
         {"S99", "-", "E99"}},
        {"block comment over three lines", {"/* one", "two", "three */", "x();"}, {"S2", "-", "E2", "-"}},
        {"one-line block comment", {"/* one */ x();"}, {"-"}},
        {"comment closes, brace after", {"/* a", "b */ {"}, {"S2", "E2"}},
        {"escaped quote keeps the string open", {"s = \"\\\"/*\"; {"}, {"S1"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(folds(c.lines), c.expected) << c.name;
}

TEST(CppFoldScanner, CommentStateAtLineEnds)
{
    std::vector<bool> marks;
    EXPECT_EQ(scanComments(u"a /* b", 0, &marks), 1);
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_EQ(scanComments(u"b */ c", 1, &marks), 0);
    EXPECT_EQ(marks, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(scanComments(u"// /* not open", 0, &marks), 0);
    EXPECT_EQ(scanComments(u"'\"' /* x", 0, &marks), 1);
}

TEST(CppFoldScanner, StackClosesTheInnermostFoldOfItsType)
{
    FoldStack s;
    // -1 is the empty stack. apply returns a new node and leaves the old one usable, which the
    // last check relies on when it reuses n.
    FoldStack::Node n = -1;
    n = s.apply(n, {Report::Start, Region});
    n = s.apply(n, {Report::Start, BraceBlock});
    EXPECT_EQ(s.depth(n), 2);
    // A region end with a brace still open closes both.
    const FoldStack::Node closed = s.apply(n, {Report::Stop, Region});
    // Closing a Region also pops the brace block opened inside it, taking the depth from 2 to 0.
    EXPECT_EQ(s.depth(closed), 0);
    // A stop with nothing of its type open changes nothing.
    EXPECT_EQ(s.apply(n, {Report::Stop, MultiLineComment}), n);
}

TEST(WebAddresses, FoundAndOpenable)
{
    const QString text = QStringLiteral("see https://example.org/a?b=1, or www.example.com. mailto:a@b.c "
                                        "ftp://files.example.net/x file:///etc/passwd xhttp://no");
    QStringList found;
    for (const AddressSpan &s : findWebAddresses(text))
        found << text.mid(s.start, s.length);
    EXPECT_EQ(found, (QStringList{"https://example.org/a?b=1", "www.example.com", "mailto:a@b.c",
                                   "ftp://files.example.net/x", "file:///etc/passwd"}));
    EXPECT_EQ(openableAddress(QStringLiteral("www.example.com")), QStringLiteral("http://www.example.com"));
    EXPECT_EQ(openableAddress(QStringLiteral("HTTPS://example.org")), QStringLiteral("HTTPS://example.org"));
    EXPECT_EQ(openableAddress(QStringLiteral("mailto:a@b.c")), QStringLiteral("mailto:a@b.c"));
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "news:comp.lang", "smb://host/share"})
        EXPECT_TRUE(openableAddress(QString::fromLatin1(refused)).isEmpty()) << refused;
}
