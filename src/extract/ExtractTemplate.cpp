/*
 * Parses and runs the Extract Text template. parseTemplateLine picks a command from the first
 * opening in kOpenings that the line contains, then cuts out its arguments at fixed 1-based
 * columns with substringAt. runTemplate parses each template line again and appends one of three
 * things: the line itself, a page from the caller's PageSource, or a document line or part of one
 * chosen by partOfLine. A number or position that is not an integer throws ConversionError, and
 * the single catch in runTemplate ends the whole run with that error and no text. The remaining
 * functions write and read the template file and turn fetched page bytes into text.
 */
#include "extract/ExtractTemplate.h"
#include "commands/LineList.h"
#include "extract/WordLists.h"
#include "files/TextEncoding.h"

#include <QSet>
#include <QStringDecoder>

namespace {

struct Opening {
    const char16_t *text;
    TemplateCommand command;
};
// The first that a line contains decides.
constexpr Opening kOpenings[] = {
    {u"$GETURLWORDS[", TemplateCommand::UrlWords},
    {u"$GETURLREADABLE[", TemplateCommand::UrlReadable},
    {u"$GETURL[", TemplateCommand::Url},
    {u"$GETLINE[", TemplateCommand::Line},
    {u"$GETPARTOFLINE1[", TemplateCommand::PartOfLine1},
    {u"$GETPARTOFLINE2[", TemplateCommand::PartOfLine2},
    {u"$GETPARTOFLINE3[", TemplateCommand::PartOfLine3},
    {u"$GETPARTOFLINE4[", TemplateCommand::PartOfLine4},
};

// 1-based position of the first occurrence, 0 if none (or what is empty).
qsizetype pos(const QString &what, const QString &in)
{
    if (what.isEmpty())
        return 0;
    // indexOf gives -1 when the text is absent, so adding 1 gives 0, and a match at index 0 gives
    // position 1.
    return in.indexOf(what) + 1;
}

struct ConversionError {
    QString text;
};

qint64 integerOrThrow(const QString &s)
{
    // The conversion throws rather than returning, so a bad argument anywhere stops the whole run
    // in runTemplate.
    if (const auto v = templateInteger(s))
        return *v;
    throw ConversionError{QStringLiteral("'%1' is not a valid integer value").arg(s)};
}

struct Part {
    QString text;
    QStringList messages;
};

Part partOfLine(TemplateCommand c, const QString &l, const QString &first, const QString &second)
{
    Part p;
    const auto missing = [&p](const QString &t) { p.messages.append(t + QStringLiteral(" does not exist.")); };
    switch (c) {
    case TemplateCommand::PartOfLine1: {
        // For example, with l "abcSTARTxyzSTOP" and first "START", i is 4. The search for second
        // then starts one unit past the start text, so j 8 counts from the start text, and the cut
        // gives "STARTxyz", which ends just before the stop text.
        const qsizetype i = pos(first, l);
        if (i == 0) {
            missing(first);
            return p;
        }
        const qsizetype j = pos(second, l.mid(i));
        // A missing stop text makes j 0, so the cut is empty.
        if (j == 0)
            missing(second);
        p.text = substringAt(l, i, j);
        return p;
    }
    case TemplateCommand::PartOfLine2: {
        // Both numbers are read before any check, so a bad first or second throws before any
        // message is added.
        const qint64 a = integerOrThrow(first);
        const qint64 b = integerOrThrow(second);
        if (l.size() < a)
            p.messages.append(QStringLiteral("Start position is too big for that line."));
        if (l.size() < b)
            p.messages.append(QStringLiteral("Stop position is too big for that line."));
        if (b < a)
            p.messages.append(QStringLiteral("Stop position must be bigger than start position"));
        // The cut covers columns a up to b-1: with 10 and 20 it gives columns 10 to 19. If stop is
        // before start, the count is negative and the text is empty.
        p.text = substringAt(l, a, b - a);
        return p;
    }
    case TemplateCommand::PartOfLine3: {
        const qint64 a = integerOrThrow(first);
        const qsizetype k = pos(second, l);
        if (k == 0)
            missing(second);
        // The cut runs from column a to just before the first occurrence of second in the whole
        // line. A missing second makes k 0, so the count is negative and the text is empty.
        p.text = substringAt(l, a, k - a);
        return p;
    }
    case TemplateCommand::PartOfLine4: {
        const qint64 b = integerOrThrow(second);
        const qsizetype i = pos(first, l);
        if (i == 0)
            missing(first);
        // A missing start text makes i 0, which substringAt treats as column 1, so the cut then
        // covers columns 1 to b.
        p.text = substringAt(l, i, b - i);
        return p;
    }
    default:
        return p;
    }
}

} // namespace

QString substringAt(const QString &s, qsizetype start, qsizetype count)
{
    if (start < 1)
        start = 1;
    // mid clips the count at the end, so substringAt("hello", 2, 10) gives "ello".
    if (count <= 0 || start > s.size())
        return {};
    return s.mid(start - 1, count);
}

std::optional<qint64> templateInteger(const QString &s)
{
    qsizetype i = 0;
    // Leading spaces and tabs are allowed, but trailing ones fail the digit check below.
    while (i < s.size() && (s.at(i) == u' ' || s.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+'))
        negative = s.at(i++) == u'-';
    int base = 10;
    // Hex is written as "$1F" or "0x1F", both 31. An empty remainder such as "$" or "-" is
    // rejected.
    if (i < s.size() && s.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s.at(i) == u'0' && (s.at(i + 1) == u'x' || s.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return std::nullopt;
    bool ok = false;
    const qint64 v = QStringView(s).sliced(i).toLongLong(&ok, base);
    // Digits only: toLongLong would take a sign or blanks of its own.
    for (QChar c : QStringView(s).sliced(i))
        if (!(c.isDigit() && c.unicode() < 128) && !(base == 16 && QStringView(u"abcdefABCDEF").contains(c)))
            return std::nullopt;
    // The cap is applied before the sign, so values run from -2147483647 to 2147483647.
    // "-2147483648" is rejected.
    if (!ok || v > 2147483647LL)
        return std::nullopt;
    return negative ? -v : v;
}

TemplateLine parseTemplateLine(const QString &s)
{
    TemplateLine t;
    for (const Opening &o : kOpenings) {
        if (s.contains(QStringView(o.text))) {
            t.command = o.command;
            break;
        }
    }
    // This is the first "]" anywhere in the line, not the one after the opening.
    const qsizetype close = pos(QStringLiteral("]"), s);
    switch (t.command) {
    case TemplateCommand::Text:
        break;
    case TemplateCommand::UrlWords:
        // Each start column is one past the opening's length when the opening begins the line. For
        // "$GETLINE[5]", close is 11, so the number is substringAt(s, 10, 1), which is "5".
        t.address = substringAt(s, 14, close - 14);
        break;
    case TemplateCommand::UrlReadable:
        t.address = substringAt(s, 17, close - 17);
        break;
    case TemplateCommand::Url:
        t.address = substringAt(s, 9, close - 9);
        break;
    case TemplateCommand::Line:
        t.number = substringAt(s, 10, close - 10);
        break;
    default: {
        const qsizetype semi = pos(QStringLiteral(";"), s);
        const qsizetype comma = pos(QStringLiteral(","), s);
        // For "$GETPARTOFLINE2[5;10,20]", semi is 18, comma 21 and close 24, which gives "5", "10"
        // and "20". Without a ';' the number comes out empty, and integerOrThrow then rejects it.
        t.number = substringAt(s, 17, semi - 17);
        t.first = substringAt(s, semi + 1, comma - semi - 1);
        t.second = substringAt(s, comma + 1, close - comma - 1);
        break;
    }
    }
    return t;
}

QStringList templateAddresses(const QStringList &templateLines)
{
    QStringList out;
    // The set catches repeats, while out keeps the order of first use.
    QSet<QString> seen;
    for (const QString &s : templateLines) {
        const TemplateLine t = parseTemplateLine(s);
        if (t.command == TemplateCommand::Url || t.command == TemplateCommand::UrlReadable
            || t.command == TemplateCommand::UrlWords) {
            if (!seen.contains(t.address)) {
                seen.insert(t.address);
                out.append(t.address);
            }
        }
    }
    return out;
}

TemplateRun runTemplate(const QStringList &templateLines, const QStringList &documentLines,
                        const PageSource &pages, const QLocale &locale)
{
    TemplateRun run;
    QStringList out;
    const qint64 count = documentLines.size();
    const auto lineAt = [&](qint64 n) -> const QString * {
        // Line numbers are 1-based. Zero, negative or past-the-end numbers give null.
        return n >= 1 && n <= count ? &documentLines.at(qsizetype(n - 1)) : nullptr;
    };
    try {
        for (const QString &s : templateLines) {
            const TemplateLine t = parseTemplateLine(s);
            switch (t.command) {
            case TemplateCommand::Text:
                out.append(s);
                break;
            case TemplateCommand::Url:
                // Without a PageSource, each page command yields an empty line.
                out.append(pages ? pages(t.address, PageView::Raw) : QString());
                break;
            case TemplateCommand::UrlReadable:
                out.append(pages ? pages(t.address, PageView::Readable) : QString());
                break;
            case TemplateCommand::UrlWords:
                out.append(GenerateWordList(splitLines(pages ? pages(t.address, PageView::Readable) : QString()),
                                            locale));
                break;
            case TemplateCommand::Line: {
                const QString *l = lineAt(integerOrThrow(t.number));
                // A number outside the document, including 0, yields the text UNKNOWN-LINE.
                out.append(l ? *l : QStringLiteral("UNKNOWN-LINE"));
                break;
            }
            default: {
                const qint64 n = integerOrThrow(t.number);
                // Number 0 applies the command to every document line, and the messages from these
                // lines are dropped.
                if (n == 0) {
                    for (const QString &l : documentLines)
                        out.append(partOfLine(t.command, l, t.first, t.second).text);
                    break;
                }
                const QString *l = lineAt(n);
                if (!l) {
                    // The positions are still read, so a bad one fails here too.
                    partOfLine(t.command, QString(), t.first, t.second);
                    out.append(QStringLiteral("UNKNOWN-LINE"));
                    break;
                }
                Part p = partOfLine(t.command, *l, t.first, t.second);
                // Messages are kept only from a command aimed at a single existing line.
                run.messages += p.messages;
                out.append(p.text);
                break;
            }
            }
        }
    } catch (const ConversionError &e) {
        // Output built so far is discarded, so run.text stays empty.
        run.ok = false;
        run.error = e.text;
        return run;
    }
    // Blank lines and blanks at both ends of the whole output go.
    QString joined = out.join(QLatin1String("\r\n"));
    qsizetype b = 0, e = joined.size();
    // Every code unit up to 32 counts as blank, so CR, LF, tabs and spaces are all trimmed.
    while (b < e && joined.at(b).unicode() <= 32)
        ++b;
    while (e > b && joined.at(e - 1).unicode() <= 32)
        --e;
    run.text = joinLines(splitLines(joined.mid(b, e - b)));
    return run;
}

QStringList defaultTemplate()
{
    const QString a = QString::fromLatin1(kDefaultTemplateAddress);
    return {
        QStringLiteral("This is an extraction sample"),
        QStringLiteral("$GETURL[") + a + u']',
        QStringLiteral("$GETURLREADABLE[") + a + u']',
        QStringLiteral("$GETURLWORDS[") + a + u']',
        QStringLiteral("$GETLINE[5]"),
        QStringLiteral("$GETPARTOFLINE1[5;starttext,stoptext]"),
        QStringLiteral("$GETPARTOFLINE2[5;10,20]"),
        QStringLiteral("$GETPARTOFLINE3[5;10,stoptext]"),
        QStringLiteral("$GETPARTOFLINE4[5;starttext,20]"),
    };
}

QByteArray templateFileBytes(const QStringList &lines)
{
    // The three bytes are the UTF-8 byte-order mark.
    return QByteArray("\xEF\xBB\xBF") + joinLines(lines).toUtf8();
}

QStringList readTemplateFile(const QByteArray &bytes)
{
    const bool utf8Mark = bytes.startsWith("\xEF\xBB\xBF");
    // If the bytes are not strict UTF-8, the whole buffer goes to decodeDocument, mark included.
    if (const auto t = decodeUtf8Strict(utf8Mark ? bytes.sliced(3) : bytes))
        return splitLines(*t);
    return splitLines(decodeDocument(bytes).text);
}

QString pageText(const QByteArray &bytes, const QByteArray &contentType)
{
    if (detectBom(bytes) != BomKind::None)
        return decodeDocument(bytes).text;
    if (const auto t = decodeUtf8Strict(bytes))
        return *t;
    // A legacy page: the charset the server names, else the page's own meta tag.
    QByteArray charset;
    // The search ignores case, but the name is taken from the original header. For example,
    // text/html; charset="ISO-8859-1" gives ISO-8859-1 once the cut at ';' and the quote removal
    // are done.
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0)
        charset = contentType.mid(at + 8).split(';').first().trimmed().replace('"', "");
    QStringDecoder decoder = charset.isEmpty() ? QStringDecoder::decoderForHtml(bytes)
                                               : QStringDecoder(charset.constData());
    // Strict UTF-8 has already failed by this point, so a decoder named for any UTF is skipped.
    // That, an unknown name, or a decode error all fall through to ANSI.
    if (decoder.isValid() && !QByteArray(decoder.name()).toLower().startsWith("utf")) {
        const QString t = decoder.decode(bytes);
        if (!decoder.hasError())
            return t;
    }
    return decodeAnsi(bytes);
}

QString cutAfterHtmlEnd(const QString &html)
{
    const qsizetype at = html.indexOf(QLatin1String("</html>"), 0, Qt::CaseInsensitive);
    // The 7 is the length of "</html>", so the tag itself is kept.
    return at < 0 ? html : html.left(at + 7);
}
