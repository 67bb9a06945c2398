// Word, e-mail and URL lists, Extract Text templates, ID Transformer and the
// cipher, as text logic.
#include "extract/ExtractTemplate.h"
#include "extract/IdTransformer.h"
#include "extract/TextCipher.h"
#include "extract/WordLists.h"
#include "RandomUnits.h"
#include "files/TextEncoding.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <ostream>

// Googletest looks up a PrintTo overload for the value's type, so failing comparisons print
// QStrings as quoted text.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString t(const char *s) { return QString::fromUtf8(s); }
// A fixed locale is passed to the list functions, so the expected orders, such as ÷ before a×b, do
// not depend on the machine's locale.
const QLocale kEn(QLocale::English, QLocale::UnitedStates);

TEST(ExtractWordList, Cases)
{
    // Every case reports changed, even when no word is found, so the document is replaced by empty
    // text. café sorts before Ünïcode.
    const struct { const char *in; const char *out; } cases[] = {
        {"Hello, hello World! 42", "42\r\nhello\r\nworld\r\n"},
        // Only A-Z fold; Ü and ï are word characters, the dash is not.
        {"Ünïcode café", "café\r\nÜnïcode\r\n"},
        {"naïve—text", "naïve\r\ntext\r\n"},
        {"a×b ÷", "÷\r\na×b\r\n"},
        // Line ends end words; CR LF, lone CR and lone LF alike.
        {"ab\r\ncd\ref\ngh", "ab\r\ncd\r\nef\r\ngh\r\n"},
        {"!!! ...", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const CommandResult r = generateWordList(t(c.in), kEn);
        EXPECT_TRUE(r.changed) << c.in;
        EXPECT_EQ(r.text, t(c.out)) << c.in;
    }
}

TEST(ExtractEmailList, Cases)
{
    const struct { const char *in; const char *out; } cases[] = {
        // Mixed case lower-cased, a comma ends the address, a full stop stays.
        {"Write to John.Doe@Example.COM, or to me@x.org.", "john.doe@example.com\r\nme@x.org.\r\n"},
        // Back to back: the second starts with its "@".
        {"foo@bar.com@baz.com", "@baz.com\r\nfoo@bar.com\r\n"},
        {"a lone @ here", "@\r\n"},
        // First copies kept, then sorted.
        {"z@q.de b@q.de z@q.de\r\nZ@Q.DE", "b@q.de\r\nz@q.de\r\n"},
        // Brackets and line ends are no e-mail characters.
        {"<x_y+z@mail-host.io>\r\n(a@b.c)", "a@b.c\r\nx_y+z@mail-host.io\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(generateEmailList(t(c.in), kEn).text, t(c.out)) << c.in;
    // Text without an address is left unchanged and gives a message. Empty text gives no message
    // at all, its kind being None.
    const CommandResult none = generateEmailList(t("no address"), kEn);
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(none.message, t("E-mail not found!"));
    EXPECT_EQ(none.title, t("URL Processor"));
    EXPECT_FALSE(generateEmailList(QString(), kEn).changed);
    EXPECT_EQ(generateEmailList(QString(), kEn).kind, MessageKind::None);
}

TEST(ExtractErroneousEmails, FirstProblemOnly)
{
    // Only the first bad address is reported: nodot in the first case is also wrong but is not
    // named. The address and the reason are separated by two bare CRs.
    const struct { const char *in; MessageKind kind; const char *message; } cases[] = {
        {"ok@x.com\n-bad@x.com\nnodot", MessageKind::Error, "E-mail: -bad@x.com\r\rE-mail starts with hyphen."},
        {"nodot@x", MessageKind::Error, "E-mail: nodot@x\r\rE-mail does not include dot."},
        {".a@b.c", MessageKind::Error, "E-mail: .a@b.c\r\rE-mail starts with dot."},
        {"a@b.", MessageKind::Error, "E-mail: a@b.\r\rE-mail has no extension."},
        // The only dot before the "@" passes: no rule looks at the "@".
        {"first.last@host\n\n", MessageKind::Information, "No erroneous e-mail found."},
        {"", MessageKind::Information, "No erroneous e-mail found."},
    };
    for (const auto &c : cases) {
        const CommandResult r = findErroneousEmails(t(c.in));
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.kind, c.kind) << c.in;
        EXPECT_EQ(r.message, t(c.message)) << c.in;
        // The title follows the kind: Found! with an error, and E-mail Processor with the
        // information message.
        EXPECT_EQ(r.title, t(c.kind == MessageKind::Error ? "Found!" : "E-mail Processor"));
    }
}

TEST(ExtractUrlLists, UrlsHostsDomains)
{
    // bücher.de with its non-ASCII letters and the bracketed [::1] are not taken as URLs. The
    // upper-case HTTP scheme and the xn-- host are taken.
    const QString doc = t("See (http://www.Example.COM:8080/a?b=1). Then https://user:pw@Sub.Host.org/x?y#z\r\n"
                          "again http://www.Example.COM:8080/a?b=1 and HTTP://xn--bcher-kva.DE/ and "
                          "http://bücher.de/ and https://[::1]/ no");
    EXPECT_EQ(generateUrlList(doc).text,
              t("http://www.Example.COM:8080/a?b=1\r\nhttps://user:pw@Sub.Host.org/x?y#z\r\n"
                "http://www.Example.COM:8080/a?b=1\r\nHTTP://xn--bcher-kva.DE/\r\n"));
    // Hosts keep their case; ports and user info go.
    EXPECT_EQ(generateHostnameList(doc).text,
              t("www.Example.COM\r\nSub.Host.org\r\nwww.Example.COM\r\nxn--bcher-kva.DE\r\n"));
    // Domains keep the last two labels here, so Sub.Host.org gives Host.org.
    EXPECT_EQ(generateDomainNameList(doc).text,
              t("Example.COM\r\nHost.org\r\nExample.COM\r\nxn--bcher-kva.DE\r\n"));
    // A bracketed host keeps its brackets and loses the port. A port that is not a number leaves
    // no host at all.
    EXPECT_EQ(uriHost(t("http://[::1]:80/")), t("[::1]"));
    EXPECT_EQ(uriHost(t("http://a.b:8x/")), QString());
    EXPECT_EQ(domainOfHost(t("[::1]")), QString());

    for (auto fn : {generateUrlList, generateHostnameList, generateDomainNameList}) {
        const CommandResult r = fn(t("nothing here, www.example.com"));
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.message, t("URL not found!"));
        EXPECT_EQ(r.title, t("URL Processor"));
    }
    // URLs, but no host the domain pattern takes.
    EXPECT_EQ(generateDomainNameList(t("http://localhost.x/ http://[::1].com/")).message, t("URL not found!"));
}

// The command is found anywhere in the line, but its fields are read from fixed columns. For
// $GETLINE[ the number runs from column 9, the length of the name, to before the last character,
// so Total: $GETLINE[2] gives ETLINE[2.
TEST(ExtractTemplate, ParsesAtFixedColumns)
{
    // After $GETPARTOFLINE1[, the number runs to the first ;, the first string runs to the next
    // comma, and the second runs to the closing ]. That is why ; itself can be the second string.
    const TemplateLine p = parseTemplateLine(t("$GETPARTOFLINE1[12;name=,;]"));
    EXPECT_EQ(p.command, TemplateCommand::PartOfLine1);
    EXPECT_EQ(p.number, t("12"));
    EXPECT_EQ(p.first, t("name="));
    EXPECT_EQ(p.second, t(";"));
    EXPECT_EQ(parseTemplateLine(t("$GETURLWORDS[http://a/]")).address, t("http://a/"));
    EXPECT_EQ(parseTemplateLine(t("$GETURLREADABLE[http://a/]")).command, TemplateCommand::UrlReadable);
    // A command later in the line is still read from the first columns.
    EXPECT_EQ(parseTemplateLine(t("Total: $GETLINE[2]")).number, t("ETLINE[2"));
    // Only the three URL commands give addresses, in first-seen order. An address used twice, even
    // by different commands, is listed once.
    EXPECT_EQ(templateAddresses({t("$GETURL[a]"), t("x"), t("$GETURLWORDS[b]"), t("$GETURLREADABLE[a]")}),
              QStringList({t("a"), t("b")}));
}

TEST(ExtractTemplate, DocumentCommands)
{
    const QStringList doc = {t("name=John;age=42"), t("abcdefgh"), t("xy")};
    const struct { const char *line; const char *out; std::vector<const char *> messages; } cases[] = {
        {"$GETLINE[2]", "abcdefgh\r\n", {}},
        {"$GETLINE[0]", "UNKNOWN-LINE\r\n", {}},
        {"$GETLINE[9]", "UNKNOWN-LINE\r\n", {}},
        {"$GETPARTOFLINE1[1;name=,;]", "name=John\r\n", {}},
        {"$GETPARTOFLINE1[1;zz,;]", "", {"zz does not exist."}},
        {"$GETPARTOFLINE1[1;name=,#]", "", {"# does not exist."}},
        {"$GETPARTOFLINE2[2;3,6]", "cde\r\n", {}},
        {"$GETPARTOFLINE2[3;5,1]", "",
         {"Start position is too big for that line.", "Stop position must be bigger than start position"}},
        {"$GETPARTOFLINE3[2;2,fg]", "bcde\r\n", {}},
        {"$GETPARTOFLINE4[2;cd,7]", "cdef\r\n", {}},
        {"$GETPARTOFLINE4[2;qq,3]", "abc\r\n", {"qq does not exist."}},   // the first b units
        // n = 0: every line, no messages.
        {"$GETPARTOFLINE2[0;1,4]", "nam\r\nabc\r\nxy\r\n", {}},
        {"$GETPARTOFLINE2[7;1,4]", "UNKNOWN-LINE\r\n", {}},
    };
    for (const auto &c : cases) {
        // No pages are given here. A run without conversion errors is ok even when it shows
        // messages.
        const TemplateRun r = runTemplate({t(c.line)}, doc, {}, kEn);
        EXPECT_TRUE(r.ok) << c.line;
        EXPECT_EQ(r.text, t(c.out)) << c.line;
        QStringList want;
        for (const char *m : c.messages)
            want << t(m);
        EXPECT_EQ(r.messages, want) << c.line;
    }
}

TEST(ExtractTemplate, OutputTrimmedAndConversionErrors)
{
    const QStringList doc = {t("one"), t("two")};
    // Blank lines at both ends go, inside ones stay; an empty template empties.
    EXPECT_EQ(runTemplate({t(""), t("  "), t("a"), t(""), t("$GETLINE[1]"), t(" "), t("")}, doc, {}, kEn).text,
              t("a\r\n\r\none\r\n"));
    EXPECT_EQ(runTemplate({}, doc, {}, kEn).text, QString());
    // Each bad line follows one that only gives a message, so the check shows that messages raised
    // before the error are kept. The error quotes the field as read: 5;a,x fails on a although the
    // document has only two lines.
    const struct { const char *line; const char *error; } bad[] = {
        {"Total: $GETLINE[2]", "'ETLINE[2' is not a valid integer value"},
        {"$GETLINE[x]", "'x' is not a valid integer value"},
        {"$GETPARTOFLINE2[0;1,b]", "'b' is not a valid integer value"},
        {"$GETPARTOFLINE3[5;a,x]", "'a' is not a valid integer value"},
    };
    for (const auto &c : bad) {
        const TemplateRun r = runTemplate({t("$GETPARTOFLINE1[1;zz,x]"), t(c.line)}, doc, {}, kEn);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_EQ(r.error, t(c.error));
        EXPECT_EQ(r.messages, QStringList{t("zz does not exist.")});   // shown before the stop
    }
    // templateInteger accepts leading spaces, a sign, and $ for hexadecimal, so $1F is 31.
    // Trailing spaces and empty text give no value.
    EXPECT_EQ(templateInteger(t(" -12")), -12);
    EXPECT_EQ(templateInteger(t("$1F")), 31);
    EXPECT_FALSE(templateInteger(t("12 ")));
    EXPECT_FALSE(templateInteger(t("")));
}

TEST(ExtractTemplate, PagesThroughTheSource)
{
    // This source returns raw HTML for Raw, the same readable text for every other view, and
    // nothing for any other address.
    const PageSource pages = [](const QString &a, PageView v) {
        if (a != t("http://p/"))
            return QString();
        return v == PageView::Raw ? t("<p>Raw</p>\n") : t("Beta alpha\nALPHA");
    };
    const TemplateRun r = runTemplate({t("$GETURL[http://p/]"), t("$GETURLREADABLE[http://p/]"),
                                       t("$GETURLWORDS[http://p/]"), t("$GETURL[http://gone/]"), t("end")},
                                      {}, pages, kEn);
    // The raw page ends in its own line break, which gives an empty line. The readable text has
    // its LF turned into CR LF. The words view folds Beta alpha ALPHA into alpha and beta, plus an
    // empty line. The unknown address gives one empty line.
    EXPECT_EQ(r.text, t("<p>Raw</p>\r\n\r\nBeta alpha\r\nALPHA\r\nalpha\r\nbeta\r\n\r\n\r\nend\r\n"));
}

TEST(ExtractTemplate, FileAndPageDecoding)
{
    const QStringList lines = {t("één"), t("$GETLINE[1]")};
    // Template files are written as UTF-8 with a byte order mark and CR LF after every line, and
    // they read back to the same lines. A file without the mark is read as ANSI.
    const QByteArray bytes = templateFileBytes(lines);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(readTemplateFile(bytes), lines);
    EXPECT_EQ(readTemplateFile(QByteArray("caf\xE9\r\nx")), QStringList({t("café"), t("x")}));
    EXPECT_EQ(defaultTemplate().size(), 9);

    // Page bytes are taken as UTF-8 when they are valid. Otherwise the server's charset is tried,
    // then the meta tag, then ANSI.
    EXPECT_EQ(pageText(QByteArray("caf\xC3\xA9")), t("café"));
    // A legacy page: the server's charset, the page's meta tag, else ANSI.
    EXPECT_EQ(pageText(QByteArray("\xE0\xE1"), "text/html; charset=ISO-8859-5"), t("рс"));
    EXPECT_EQ(pageText(QByteArray("<meta charset=\"koi8-r\">\xC1"), {}), t("<meta charset=\"koi8-r\">а"));
    EXPECT_EQ(pageText(QByteArray("caf\xE9 \x80")), t("café €"));
    // The closing tag is matched without regard to case, and everything after it is cut.
    EXPECT_EQ(cutAfterHtmlEnd(t("<HTML>a</Html> tail")), t("<HTML>a</Html>"));
}

TEST(ExtractIdTransformer, Cases)
{
    // The two lists pair row by row: the n-th abbreviation maps to the n-th match.
    const QStringList abbr = {t("US"), t("EN"), t("TR"), t("FR")};
    const QStringList match = {t("United States"), t("England"), t("Turkey"), t("France")};
    // Matching is exact and case-sensitive, with no trimming, and each unmatched line gives an
    // empty line.
    EXPECT_EQ(idTransform(abbr, match, {t("TR"), t("XX"), t("us"), t("TR ")}),
              QStringList({t("Turkey"), QString(), QString(), QString()}));
    // A repeated abbreviation gives a line per row; an empty line matches an empty one.
    EXPECT_EQ(idTransform({t("A"), t(""), t("A")}, {t("1"), t("blank"), t("2")}, {t("A"), t(""), t("B")}),
              QStringList({t("1"), t("2"), t("blank"), QString()}));
    EXPECT_TRUE(idTransform(abbr, match, {}).isEmpty());
    EXPECT_EQ(lineCountLabel(5), t("5 lines"));
}

TEST(ExtractCipher, ShiftAndDigest)
{
    const QString key = t("ab");
    // Encoded text is the key digest, CR LF, then the body, with the text units shifted by the
    // key's units in turn.
    const CommandResult r = encodeText(t("xyz"), key);
    ASSERT_TRUE(r.changed);
    const QString digest = keyDigest(key);
    EXPECT_EQ(digest, t("187EF4436122D1CC2F40DC2B92F0EBA0"));   // MD5 of "ab"
    // Odd units shift by the key's first unit, even ones by its second.
    QString body;
    // x + a, y + b, z + a: the key's two units are used in turn and start again after the last.
    body += QChar(u'x' + u'a');
    body += QChar(u'y' + u'b');
    body += QChar(u'z' + u'a');
    EXPECT_EQ(r.text, digest + t("\r\n") + body);
    // Sums wrap around 65536.
    EXPECT_EQ(shiftByKey(QString(QChar(0xFFFF)), t("\x02"), false), QString(QChar(0x0001)));
    // Units above 127 hash as '?': such keys share a digest.
    EXPECT_EQ(keyDigest(t("kéy")), keyDigest(t("kÿy")));
    // k?y shares the digest as well, since é is hashed as ?.
    EXPECT_EQ(keyDigest(t("k?y")), keyDigest(t("kéy")));

    EXPECT_EQ(encodeText(t("x"), QString()).message, t("Key cannot be empty!"));
    EXPECT_EQ(encodeText(QString(), t("k")).message, t("Write something first!"));
    // Key ac gives a different digest than ab, so decoding fails as an error.
    EXPECT_EQ(decodeText(r.text, t("ac")).message, t("Wrong Key!"));
    EXPECT_EQ(decodeText(r.text, t("ac")).kind, MessageKind::Error);
    // Text whose first line is no digest fails the same way.
    EXPECT_EQ(decodeText(t("plain text\r\nmore"), key).message, t("Wrong Key!"));
    EXPECT_EQ(decodeText(r.text, key).text, t("xyz"));
}

TEST(ExtractCipher, DecodeInvertsEncodeForAnyUnits)
{
    // 300 rounds from a fixed seed. An empty random key is replaced, since empty keys are refused.
    QRandomGenerator g(20);
    for (int round = 0; round < 300; ++round) {
        const QString text = randomUnits(g, 60);
        QString key = randomUnits(g, 8);
        if (key.isEmpty())
            key = t("k");
        const CommandResult e = encodeText(text, key);
        // Empty text is refused rather than encoded, so only the changed flag is checked.
        if (text.isEmpty()) {
            EXPECT_FALSE(e.changed);
            continue;
        }
        ASSERT_TRUE(e.changed);
        // 34 is the 32 digest characters plus CR LF.
        EXPECT_EQ(e.text.size(), text.size() + 34);
        EXPECT_EQ(decodeText(e.text, key).text, text) << round;
    }
}

TEST(ExtractCipher, KeyFiles)
{
    // Marks select UTF-8 and UTF-16; without one the file is ANSI; saving keeps the encoding.
    const struct { QByteArray bytes; const char *text; } cases[] = {
        {QByteArray("\xEF\xBB\xBFk\xC3\xA9y\r\nz"), "kéy\r\nz"},
        {QByteArray("\xFF\xFEk\0\xE9\0", 6), "ké"},
        {QByteArray("\xFE\xFF\0k\0\xE9", 6), "ké"},
        {QByteArray("k\xE9"), "ké"},
    };
    for (const auto &c : cases) {
        // readKeyFile records the encoding it found, and writeKeyFile with that record reproduces
        // the original bytes, CR LF included.
        const KeyFileText k = readKeyFile(c.bytes);
        EXPECT_EQ(k.text, t(c.text));
        EXPECT_EQ(writeKeyFile(k.text, k), c.bytes);
    }
    qsizetype bad = 0;
    // With a default KeyFileText, only 中 is counted as a unit the output cannot hold; a is
    // written.
    writeKeyFile(t("a\u4E2D"), KeyFileText{}, &bad);
    EXPECT_EQ(bad, 1);
}

} // namespace
