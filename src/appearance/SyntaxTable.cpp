/*
 * Maps syntax numbers to Syntax menu rows and file extensions to syntax numbers, then combines the
 * two to decide what opening a file does. extensionOf cuts the extension off a name,
 * syntaxForExtension looks it up in a fixed table, and highlightsAfterOpen and lexesAfterOpen turn
 * that number into yes/no answers. For an extension the table does not know, highlighting falls
 * back to the DefaultSyntax text. Both tables are function-local statics, built once on first
 * call, so pointers returned by syntaxRow stay valid for the life of the program.
 */
#include "appearance/SyntaxTable.h"

#include <utility>

const std::vector<SyntaxRow> &syntaxRows()
{
    // Number 1 has no row, so syntaxRow(1) returns nullptr. The rows flagged true, 19 to 23, are
    // the ones placed in the Miscellaneous submenu.
    static const std::vector<SyntaxRow> rows = {
        {0, "None1", "None", "", false},
        {2, "URLOpener1", "URL Highlighter", "url", false},
        {3, "Cpp1", "C++", "cpp", false},
        {4, "Csharp1", "C#", "csharp", false},
        {5, "CSS1", "CSS", "css", false},
        {6, "Fortran1", "Fortran", "fortran", false},
        {7, "HTML1", "HTML", "html", false},
        {8, "Java1", "Java", "java", false},
        {9, "JavaScript1", "JavaScript", "javascript", false},
        {10, "JSON1", "JSON", "json", false},
        {11, "PHP1", "PHP", "php", false},
        {12, "PascalDelphi1", "Pascal / Delphi", "pascal", false},
        {13, "Perl1", "Perl", "perl", false},
        {14, "Python1", "Python", "python", false},
        {15, "Ruby1", "Ruby", "ruby", false},
        {16, "SQL1", "SQL", "sql", false},
        {17, "VisualBasic1", "Visual Basic", "vb", false},
        {18, "XML1", "XML", "xml", false},
        {19, "BAT1", "BAT", "batch", true},
        {20, "INI1", "INI", "ini", true},
        {21, "InnoSetup1", "Inno Setup Script", "inno", true},
        {22, "UnixShellScript1", "Unix Shell Script", "bash", true},
        {23, "UnrealEngineScript1", "Unreal Engine Script", "unreal", true},
    };
    return rows;
}

// Linear search over the static vector. The returned pointer points into that vector, not into a
// copy.
const SyntaxRow *syntaxRow(int number)
{
    for (const SyntaxRow &r : syntaxRows())
        if (r.number == number)
            return &r;
    return nullptr;
}

int syntaxForExtension(const QString &extension)
{
    // The input is lower-cased but these entries are not, so every entry must be written
    // lower-case with its dot to ever match. Numbers 0, 2 and 23 have no entry, so no extension
    // selects them.
    static const std::vector<std::pair<int, std::vector<const char *>>> table = {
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
    // Example: ".CPP" becomes ".cpp" and the loop returns 3. An empty string matches nothing and
    // gives kSyntaxDefault.
    const QString ext = extension.toLower();
    for (const auto &[number, extensions] : table)
        for (const char *e : extensions)
            if (ext == QLatin1String(e))
                return number;
    return kSyntaxDefault;
}

QString extensionOf(const QString &fileName)
{
    // The last dot of the name itself, not of a folder.
    const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    // slash is -1 when there is no separator. Example: "dir.v1/readme" has its dot at 3 and its
    // slash at 6, so it gives "". "a.tar.gz" gives ".gz", and a name without a dot gives ""
    // because -1 > -1 is false.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > slash ? fileName.mid(dot) : QString();
}

bool highlightsAfterOpen(const QString &fileName, const QString &defaultSyntax)
{
    const int number = syntaxForExtension(extensionOf(fileName));
    // An unknown extension defers to the setting, and only the exact text "None" turns
    // highlighting off.
    if (number == kSyntaxDefault)
        return defaultSyntax != QLatin1String("None");
    // A known extension highlights unless it maps to the None row.
    return number != kSyntaxNone;
}

bool lexesAfterOpen(const QString &fileName)
{
    // kSyntaxDefault (-1), None (0) and URL (2) all fail this test, so an unknown extension never
    // lexes even when the default highlighter is on.
    return syntaxForExtension(extensionOf(fileName)) >= kSyntaxCpp;
}
