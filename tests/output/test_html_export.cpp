// The page Export to HTML writes.
#include "output/HtmlExport.h"

#include "../files/QtPrinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
// Starts with the UTF-8 byte order mark and ends every line with CRLF, the last one included. An
// empty list gives only the mark.
QByteArray crlfPage(std::initializer_list<const char *> lines)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}
}

// Only <, > and & change. Quotes, apostrophes, tabs and non-BMP characters pass unchanged, and
// entities already in the text are escaped again, so "&amp;" becomes "&amp;amp;".
TEST(HtmlExport, EscapesOnlyWhatWouldBecomeMarkup)
{
    struct Row {
        const char *name;
        QString text;
        QString escaped;
    };
    const Row rows[] = {
        {"plain text stays", QStringLiteral("plain \"quoted\" 'text'"), QStringLiteral("plain \"quoted\" 'text'")},
        {"a closing tag cannot end the block", QStringLiteral("</pre><script>alert(1)</script>"),
         QStringLiteral("&lt;/pre&gt;&lt;script&gt;alert(1)&lt;/script&gt;")},
        {"an entity shows as typed", QStringLiteral("&amp; & &#60;"), QStringLiteral("&amp;amp; &amp; &amp;#60;")},
        {"bold tag shows as text", QStringLiteral("<b>bold"), QStringLiteral("&lt;b&gt;bold")},
        {"tabs and non-BMP pass", QStringLiteral("a\tb \U0001F600 \u00e9"), QStringLiteral("a\tb \U0001F600 \u00e9")},
        {"empty", QString(), QString()},
    };
    for (const Row &r : rows)
        EXPECT_EQ(escapeHtmlText(r.text), r.escaped) << r.name;
}

TEST(HtmlExport, PageLinesInOrder)
{
    // The empty line stays as an empty output line, and the leading tab is kept. The size argument
    // becomes a px font size.
    const QByteArray page = htmlExportPage(QStringLiteral("New 1"), QStringLiteral("Consolas"), 12,
                                           {QStringLiteral("x < y && y > z"), QString(), QStringLiteral("\tend")});
    EXPECT_EQ(page, crlfPage({"<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">",
                              "<title>New 1 | Tessary Scrivora</title>", "</head>", "<body>",
                              "<pre style=\"font-family: Consolas; font-size: 12px;\">", "x &lt; y &amp;&amp; y &gt; z",
                              "", "\tend", "</pre>", "</body>", "</html>"}));
}

TEST(HtmlExport, EmptyDocumentClosesTheBlockAtOnce)
{
    // The title is escaped like the body text. With no lines, </pre> follows the opening line at
    // once.
    const QByteArray page = htmlExportPage(QStringLiteral("a<b>&c.txt"), QStringLiteral("DejaVu Sans Mono"), 10, {});
    EXPECT_EQ(page, crlfPage({"<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">",
                              "<title>a&lt;b&gt;&amp;c.txt | Tessary Scrivora</title>", "</head>", "<body>",
                              "<pre style=\"font-family: DejaVu Sans Mono; font-size: 10px;\">", "</pre>", "</body>",
                              "</html>"}));
}

TEST(HtmlExport, LongTextGoesOutWhole)
{
    // Several output chunks: every line arrives once, in order.
    QStringList lines;
    QByteArray body;
    // 100000 lines make the page long enough to be written in several chunks.
    for (int i = 0; i < 100000; ++i) {
        lines << QStringLiteral("line %1 <%1> & more text").arg(i);
        body += QStringLiteral("line %1 &lt;%1&gt; &amp; more text\r\n").arg(i).toUtf8();
    }
    const QByteArray page = htmlExportPage(QStringLiteral("big"), QStringLiteral("Mono"), 9, lines);
    const QByteArray start("<pre style=\"font-family: Mono; font-size: 9px;\">\r\n");
    const qsizetype at = page.indexOf(start) + start.size();
    // A missing opening line makes indexOf return -1, which gives at = size - 1; a match at index
    // 0 gives exactly size. Both cases fail this check.
    ASSERT_GT(at, start.size());
    EXPECT_EQ(page.mid(at), body + "</pre>\r\n</body>\r\n</html>\r\n");
}

TEST(HtmlExport, AFailedWriteIsReported)
{
    QBuffer closed;   // never opened: every write fails
    // One line is requested through the callback, and the write into the unopened buffer must
    // report false.
    EXPECT_FALSE(writeHtmlExport(closed, QStringLiteral("t"), QStringLiteral("Mono"), 9, 1,
                                 [](int) { return QStringLiteral("x"); }));
}
