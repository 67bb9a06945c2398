/*
 * Pulls words, e-mail addresses, URLs, host names and domain names out of the document text and
 * returns them as a replacement text, or as a refusal when nothing is found. URLs go through one
 * pipeline: urlList collects regex matches per line, uriHost takes each match's authority apart by
 * hand, and domainOfHost runs a second regex on the host. The regexes are PCRE2 patterns wrapped
 * in Pattern and compiled once in function-local statics. The word and e-mail lists are ordered
 * through collationOrder by the caller's locale.
 */
#include "extract/WordLists.h"
#include "commands/CollationKeys.h"
#include "commands/LineHashSet.h"

#include <QSet>

#include <pcre2.h>

#include <memory>

namespace {

bool isWordChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
           || (c >= 192 && c <= 255);
}

bool isEmailChar(char16_t c)
{
    // Upper-case letters are absent because the text goes through asciiLowered before it is
    // scanned.
    return c == u'+' || c == u'-' || c == u'.' || c == u'_' || (c >= u'0' && c <= u'9')
           || (c >= u'a' && c <= u'z');
}

QString asciiLowered(QString s)
{
    for (QChar &c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

QStringList sortedIgnoringCase(const QStringList &items, const QLocale &locale)
{
    // collationOrder yields indices into items, so the strings are copied out in that order rather
    // than sorted in place.
    const std::vector<qsizetype> order = collationOrder(items, locale, CollationOptions{}, true);
    QStringList out;
    out.reserve(items.size());
    for (qsizetype i : order)
        out.append(items.at(i));
    return out;
}

// A compiled case-insensitive pattern; text that is not valid UTF-16 (a lone
// surrogate) still matches around the bad units.
class Pattern
{
public:
    // The pattern is handed over as 16-bit units with a terminating zero, so the library is used
    // at its 16-bit code unit width and QString data passes straight in.
    explicit Pattern(const char16_t *pattern)
    {
        int err = 0;
        PCRE2_SIZE off = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                               PCRE2_CASELESS | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &err, &off, nullptr);
        // Match data sized from the pattern is made once and reused by every forEach call.
        m_data = pcre2_match_data_create_from_pattern(m_code, nullptr);
    }
    ~Pattern()
    {
        pcre2_match_data_free(m_data);
        pcre2_code_free(m_code);
    }
    Pattern(const Pattern &) = delete;
    Pattern &operator=(const Pattern &) = delete;

    // Every non-overlapping match, left to right.
    template <typename F>
    void forEach(const QString &s, F &&f) const
    {
        const auto *subject = reinterpret_cast<PCRE2_SPTR>(s.utf16());
        const PCRE2_SIZE n = PCRE2_SIZE(s.size());
        PCRE2_SIZE at = 0;
        // The bound is <= n so that an empty match at the very end can still be reported.
        while (at <= n) {
            const int rc = pcre2_match(m_code, subject, n, at, 0, m_data, nullptr);
            if (rc < 0)
                return;
            const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(m_data);
            f(s.mid(qsizetype(ov[0]), qsizetype(ov[1] - ov[0])));
            // After an empty match the search steps one unit on; restarting at the same offset
            // would find the same empty match forever.
            at = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
        }
    }

private:
    pcre2_code *m_code = nullptr;
    pcre2_match_data *m_data = nullptr;
};

const Pattern &urlPattern()
{
    // Compiled on first use only, then shared by every URL scan.
    static const Pattern p(u"https?:\\/\\/(www\\.)?[-a-zA-Z0-9@:%._\\+~#=]{1,256}\\.[a-zA-Z0-9()]{1,6}\\b"
                           u"([-a-zA-Z0-9()@:%_\\+.~#?&//=]*)");
    return p;
}

const Pattern &domainPattern()
{
    static const Pattern p(u"([a-z0-9][a-z0-9\\-]{1,63}\\.[a-z\\.]{2,6})$");
    return p;
}

CommandResult listOrNotFound(const QStringList &list)
{
    // Shared by the URL, host and domain commands, so each of them reports "URL not found!" when
    // its list is empty.
    if (list.isEmpty()) {
        CommandResult r = CommandResult::refused(QStringLiteral("URL not found!"));
        r.title = QString::fromLatin1(kUrlProcessor);
        return r;
    }
    return rewritten(joinLines(list));
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// reg-name of the generic syntax: unreserved, percent-encoded and sub-delims.
bool isRegName(QStringView h)
{
    for (qsizetype i = 0; i < h.size(); ++i) {
        const char16_t c = h.at(i).unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            continue;
        if (QStringView(u"-._~!$&'()*+,;=").contains(QChar(c)))
            continue;
        // A percent sign counts only with two hex digits after it, both inside the view; the loop
        // then skips over them.
        if (c == u'%' && i + 2 < h.size() + 0 && isHexDigit(h.at(i + 1)) && isHexDigit(h.at(i + 2))) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

QString GenerateWordList(const QStringList &lines, const QLocale &locale)
{
    // A word met again, in any ASCII case, is only looked up, never copied.
    LineHashSet seen(0, LineHashSet::Case::IgnoreAscii);
    for (const QString &line : lines) {
        const char16_t *p = reinterpret_cast<const char16_t *>(line.utf16());
        const qsizetype n = line.size();
        qsizetype start = -1;
        // Running to i == n lets the final pass close a word that ends the line.
        for (qsizetype i = 0; i <= n; ++i) {
            if (i < n && isWordChar(p[i])) {
                if (start < 0)
                    start = i;
                continue;
            }
            if (start >= 0) {
                // Any non-word unit, or the end of the line, closes a pending word; a run of
                // separators closes nothing.
                seen.insert(QStringView(p + start, i - start));
                start = -1;
            }
        }
    }
    // The set keeps its entries lower-cased, in the order first met.
    QStringList words;
    words.reserve(seen.size());
    for (qsizetype i = 0; i < seen.size(); ++i)
        words.append(seen.at(i).toString());
    return joinLines(sortedIgnoringCase(words, locale));
}

CommandResult generateWordList(const QString &text, const QLocale &locale)
{
    return rewritten(GenerateWordList(splitLinesShared(text), locale));
}

CommandResult generateEmailList(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return {};
    // The working text has one blank in front that no address may take.
    const QString w = u' ' + asciiLowered(text);
    QStringList found;
    QSet<QString> seen;
    qsizetype from = 1;
    for (qsizetype p; (p = w.indexOf(u'@', from)) >= 0;) {
        qsizetype s = p;
        // The backward scan stops at from, so a local part never reaches into the previous address
        // or the leading blank.
        while (s - 1 >= from && isEmailChar(w.at(s - 1).unicode()))
            --s;
        qsizetype e = p + 1;
        while (e < w.size() && isEmailChar(w.at(e).unicode()))
            ++e;
        QString candidate = w.mid(s, e - s);
        if (!seen.contains(candidate)) {
            seen.insert(candidate);
            found.append(std::move(candidate));
        }
        // The address leaves the working text, so the next one starts after it.
        from = e;
    }
    if (found.isEmpty()) {
        CommandResult r = CommandResult::refused(QStringLiteral("E-mail not found!"));
        r.title = QString::fromLatin1(kUrlProcessor);
        return r;
    }
    return rewritten(joinLines(sortedIgnoringCase(found, locale)));
}

CommandResult findErroneousEmails(const QString &text)
{
    CommandResult r;
    for (const QString &line : splitLinesShared(text)) {
        if (line.isEmpty())
            continue;
        // Only the first dot is tested, and the checks run in this order; "x@y." has its first dot
        // last, so it gets the no-extension report.
        const qsizetype dot = line.indexOf(u'.');
        const char *problem = nullptr;
        if (dot < 0)
            problem = "E-mail does not include dot.";
        else if (line.startsWith(u'.'))
            problem = "E-mail starts with dot.";
        else if (line.startsWith(u'-'))
            problem = "E-mail starts with hyphen.";
        else if (dot == line.size() - 1)
            problem = "E-mail has no extension.";
        // The first line with a problem ends the scan; later lines are not checked.
        if (problem) {
            r.kind = MessageKind::Error;
            r.title = QStringLiteral("Found!");
            r.message = QStringLiteral("E-mail: ") + line + QStringLiteral("\r\r") + QString::fromLatin1(problem);
            r.output = r.message + QStringLiteral("\r\n");
            return r;
        }
    }
    r.kind = MessageKind::Information;
    r.title = QString::fromLatin1(kEmailProcessor);
    r.message = QString::fromUtf8(interfaceText("No erroneous e-mail found."));
    r.output = r.message + QStringLiteral("\r\n");
    return r;
}

void URLfromString(const QString &line, QStringList &urls)
{
    urlPattern().forEach(line, [&urls](QString m) {
        if (m.endsWith(u'.'))
            m.chop(1);
        if (m.endsWith(u')'))
            m.chop(1);
        urls.append(m);
    });
}

QStringList urlList(const QString &text)
{
    QStringList urls;
    for (const QString &line : splitLinesShared(text))
        URLfromString(line, urls);
    return urls;
}

QString uriHost(const QString &url)
{
    const qsizetype colon = url.indexOf(u':');
    if (colon <= 0 || url.mid(colon + 1, 2) != QLatin1String("//"))
        return {};
    const qsizetype authStart = colon + 3;
    qsizetype authEnd = authStart;
    while (authEnd < url.size() && !QStringView(u"/?#").contains(url.at(authEnd)))
        ++authEnd;
    QStringView auth = QStringView(url).sliced(authStart, authEnd - authStart);
    // Userinfo ends at the last '@' of the authority and is dropped.
    const qsizetype at = auth.lastIndexOf(u'@');
    if (at >= 0)
        auth = auth.sliced(at + 1);
    QStringView host;
    QStringView rest;
    // A bracketed IP literal keeps its brackets and skips the reg-name check.
    if (auth.startsWith(u'[')) {
        const qsizetype close = auth.indexOf(u']');
        if (close < 0)
            return {};
        host = auth.first(close + 1);
        rest = auth.sliced(close + 1);
    } else {
        const qsizetype portColon = auth.indexOf(u':');
        host = portColon >= 0 ? auth.first(portColon) : auth;
        rest = portColon >= 0 ? auth.sliced(portColon) : QStringView();
        if (!isRegName(host))
            return {};
    }
    // A port is digits only.
    if (!rest.isEmpty()) {
        // rest begins with the unit after the host, a ':' in the reg-name case, and that unit is
        // skipped before the digits are checked.
        for (QChar c : rest.sliced(1))
            if (c < u'0' || c > u'9')
                return {};
    }
    return host.toString();
}

QString domainOfHost(const QString &host)
{
    QString found;
    domainPattern().forEach(host, [&found](QString m) {
        if (found.isEmpty())
            found = std::move(m);
    });
    return found;
}

CommandResult generateUrlList(const QString &text)
{
    return listOrNotFound(urlList(text));
}

CommandResult generateHostnameList(const QString &text)
{
    QStringList hosts;
    for (const QString &url : urlList(text)) {
        // URLs whose authority does not parse are left out rather than listed as empty lines.
        QString h = uriHost(url);
        if (!h.isEmpty())
            hosts.append(std::move(h));
    }
    return listOrNotFound(hosts);
}

CommandResult generateDomainNameList(const QString &text)
{
    QStringList domains;
    for (const QString &url : urlList(text)) {
        QString d = domainOfHost(uriHost(url));
        if (!d.isEmpty())
            domains.append(std::move(d));
    }
    return listOrNotFound(domains);
}
