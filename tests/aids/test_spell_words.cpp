// The text side of spelling: which words a line offers, dictionary discovery,
// the personal word list and the next-misspelling search.
#include "aids/SpellWords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Turns each span back into its text, so cases can list words instead of offsets.
QStringList wordsOf(const QString &line)
{
    QStringList out;
    for (const WordSpan &w : spellingWords(line))
        out.append(line.mid(w.start, w.length));
    return out;
}
}

TEST(SpellWords, WhatALineOffers)
{
    struct C {
        const char *name;
        const char *line;
        QStringList words;
    } cases[] = {
        {"plain words and punctuation", "Helo, world! (again)", {"Helo", "world", "again"}},
        {"apostrophe inside a word", "don't 'quoted' it's", {"don't", "quoted", "it's"}},
        {"typographic apostrophe", "don\u2019t", {"don\u2019t"}},
        {"digits drop the word", "abc123 r2d2 7th plain", {"plain"}},
        {"hyphen splits", "well-known", {"well", "known"}},
        {"address, path, identifier skipped", "mail a@b.org /usr/bin C:\\x snake_case www.x.com end",
         {"mail", "end"}},
        {"sentence dot is no address", "End. Next", {"End", "Next"}},
        {"accents and marks", "caf\u00e9 nai\u0308ve", {"caf\u00e9", "nai\u0308ve"}},
        {"letters beyond the basic plane", "\U00010428\U00010429 x", {"\U00010428\U00010429", "x"}},
        {"nothing", "  \t 42 -- ", {}},
    };
    // The lines are UTF-8 literals, so fromUtf8 keeps the accents, the combining mark and the
    // surrogate pair intact. Digits, an address, a path or an underscore drop the whole token.
    // Inner apostrophes stay and outer quotes go.
    for (const C &c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf8(c.line)), c.words) << c.name;
}

TEST(SpellWords, SpansAreOffsetsIntoTheLine)
{
    // Spans are a start and a length in UTF-16 units of the line: "ab" starts at 2, and "cd" at 6,
    // after the comma and the space.
    EXPECT_EQ(spellingWords(u"  ab, cd"), (QList<WordSpan>{{2, 2}, {6, 2}}));
}

TEST(SpellWords, DictionariesByTag)
{
    QTemporaryDir a, b;
    // Creates an empty file; the lookup here depends only on the file names.
    auto put = [](const QTemporaryDir &d, const char *name) {
        QFile f(d.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    put(a, "en_US.dic");
    put(a, "en_US.aff");
    put(a, "de_DE.dic");   // no affix file: not a dictionary
    put(b, "en_US.dic");
    put(b, "en_US.aff");
    put(b, "de_AT.dic");
    put(b, "de_AT.aff");
    // The missing folder gives no entry. Results come sorted by tag, with the underscore turned
    // into a hyphen.
    const QList<DictionaryFiles> found = findDictionaries({a.path(), b.path(), a.filePath("missing")});
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].tag, "de-AT");
    EXPECT_EQ(found[1].tag, "en-US");
    EXPECT_EQ(found[1].wordFile, a.filePath("en_US.dic")) << "the first folder wins";
    EXPECT_EQ(found[1].affixFile, a.filePath("en_US.aff"));
    EXPECT_EQ(dictionaryTag("pt_BR"), "pt-BR");
}

TEST(SpellWords, PersonalWordList)
{
    // The byte order mark, CR LF endings, blank lines and surrounding spaces are removed, and the
    // repeated word is kept once. The rest decodes as UTF-8.
    EXPECT_EQ(parseWordList("\xEF\xBB\xBFScrivora\r\n\r\n  Tessary \r\nScrivora\nna\xC3\xAFve"),
              (QStringList{"Scrivora", "Tessary", QString::fromUtf8("na\u00efve")}));
    EXPECT_EQ(parseWordList(""), QStringList());
    const QStringList words{"one", QString::fromUtf8("\u00fcber")};
    EXPECT_EQ(parseWordList(encodeWordList(words)), words);
}

TEST(SpellWords, NextMisspelling)
{
    // Marks at 5..9, 20..24, 40..42.
    const QList<QPair<qint64, qint64>> marks{{5, 4}, {20, 4}, {40, 2}};
    struct C {
        const char *name;
        qint64 caret;
        int next;
    } cases[] = {
        {"before the first", 0, 0},
        {"on a mark's start skips it", 5, 1},
        {"inside a mark skips it", 7, 1},
        {"at a mark's end skips it", 9, 1},
        {"between marks", 12, 1},
        {"after the last wraps", 50, 0},
        {"on the last wraps", 41, 0},
    };
    // The result is the index of the first mark that starts after the caret, wrapping to 0 when
    // none does. A caret on a mark's start or inside a mark therefore skips that mark.
    for (const C &c : cases)
        EXPECT_EQ(nextMisspelling(marks, c.caret), c.next) << c.name;
    // Caret 4 lies inside the only mark, which starts at 3. No mark starts after it, so the search
    // wraps to index 0.
    EXPECT_EQ(nextMisspelling({{3, 4}}, 4), 0) << "one mark only: from inside it wraps to itself";
    EXPECT_EQ(nextMisspelling({}, 0), -1);
}
