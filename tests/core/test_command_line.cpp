// The editor's command-line grammar: switches, caret line and column, paths.
#include "core/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, Grammar)
{
    struct C {
        const char *name;
        QStringList args;
        bool print;
        bool close;
        int line;
        int column;
        QStringList paths;
    } cases[] = {
        {"empty", {}, false, false, 0, 0, {}},
        {"switches", {"/p", "/close"}, true, true, 0, 0, {}},
        {"long switches", {"/print", "/c"}, true, true, 0, 0, {}},
        {"case-sensitive", {"/P", "/Close"}, false, false, 0, 0, {"/P", "/Close"}},
        {"near switches are paths", {"/pr", "/closed", "p", "-p"}, false, false, 0, 0, {"/pr", "/closed", "p", "-p"}},
        {"line and column", {"notes.txt", "12", "5"}, false, false, 12, 5, {"notes.txt"}},
        {"later numbers set the column", {"3", "4", "9"}, false, false, 3, 9, {}},
        {"not positive numbers are paths",
         {"0", "-3", "+4", "1e3", " 7", "99999999999"},
         false, false, 0, 0,
         {"0", "-3", "+4", "1e3", " 7", "99999999999"}},
        {"order kept", {"b.txt", "/p", "a.txt", "007"}, true, false, 7, 0, {"b.txt", "a.txt"}},
    };
    for (const C &c : cases) {
        const CommandLineRequest r = parseCommandLine(c.args);
        EXPECT_EQ(r.print, c.print) << c.name;
        EXPECT_EQ(r.close, c.close) << c.name;
        EXPECT_EQ(r.caretLine, c.line) << c.name;
        EXPECT_EQ(r.caretColumn, c.column) << c.name;
        // Joining with '|' compares the whole path list, order included, as one readable string.
        EXPECT_EQ(r.paths.join(u'|').toStdString(), c.paths.join(u'|').toStdString()) << c.name;
    }
}
