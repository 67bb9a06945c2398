/*
 * Wraps PCRE2's 16-bit library for searching QString text. SearchRegex compiles a pattern once,
 * with UTF and invalid-UTF tolerance and with JIT where available, and keeps one match-data block
 * that every match call reuses. Because of that, groupStart and groupEnd describe only the most
 * recent match. Errors from compiling or matching are stored in m_error. parseReplacement turns
 * $-syntax into literal and group parts, checked against the compiled pattern. regexReplace and
 * regexList drive forEachMatch over the whole subject or over one line at a time, and build the
 * output text.
 */
#include "search/SearchRegex.h"

#include <pcre2.h>
#include <variant>
#include <vector>

namespace {

QString pcreMessage(int code)
{
    // A negative result, for an unknown code or a message that does not fit the 256 units, falls
    // back to a generic text with the number.
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, 256);
    return n < 0 ? QStringLiteral("regular expression error %1").arg(code)
                 : QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n);
}

// PCRE2_SPTR here points to 16-bit units, so a QString's UTF-16 buffer is passed as it is, and
// lengths and offsets count UTF-16 units.
PCRE2_SPTR sptr(const char16_t *s) { return reinterpret_cast<PCRE2_SPTR>(s); }
PCRE2_SPTR sptr(const QString &s) { return reinterpret_cast<PCRE2_SPTR>(s.utf16()); }
const char16_t *units(const QString &s) { return reinterpret_cast<const char16_t *>(s.utf16()); }

} // namespace

// Owns the four PCRE2 objects. The destructor frees them in the reverse order of their creation,
// and PCRE2's free functions accept null, so a pattern that failed to compile leaves nothing to
// leak.
struct SearchRegex::Impl {
    pcre2_code *code = nullptr;
    pcre2_match_data *data = nullptr;
    pcre2_match_context *context = nullptr;
    pcre2_jit_stack *jitStack = nullptr;
    ~Impl()
    {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

SearchRegex::SearchRegex(const QString &pattern, bool multiline) : d(std::make_unique<Impl>())
{
    pcre2_compile_context *cc = pcre2_compile_context_create(nullptr);
    // CR, LF and CR LF all count as line ends for '.', '^' and '$'.
    pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
    // Text from files may hold a lone surrogate: it never matches, and never
    // stops the search either.
    const uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | (multiline ? PCRE2_MULTILINE : 0);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    d->code = pcre2_compile(sptr(pattern), PCRE2_SIZE(pattern.size()), options, &errorCode, &errorOffset, cc);
    pcre2_compile_context_free(cc);
    if (!d->code) {
        // errorOffset counts UTF-16 units into the pattern.
        m_error = QStringLiteral("Invalid regular expression at offset %1: %2").arg(errorOffset).arg(pcreMessage(errorCode));
        return;
    }
    // JIT when the library has it; the interpreter otherwise (same results).
    if (pcre2_jit_compile(d->code, PCRE2_JIT_COMPLETE) == 0) {
        // The JIT stack starts at 32 KiB and may grow to 8 MiB.
        d->jitStack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
    }
    // Sized from the pattern, so the ovector has one pair for group 0 and one for each capture
    // group.
    d->data = pcre2_match_data_create_from_pattern(d->code, nullptr);
    d->context = pcre2_match_context_create(nullptr);
    // The limits turn runaway backtracking into an error from pcre2_match instead of a hang.
    pcre2_set_match_limit(d->context, kRegexMatchLimit);
    pcre2_set_depth_limit(d->context, kRegexDepthLimit);
    if (d->jitStack)
        pcre2_jit_stack_assign(d->context, nullptr, d->jitStack);
}

SearchRegex::~SearchRegex() = default;

bool SearchRegex::isValid() const { return d->code != nullptr; }

// Gives 0 for a pattern that did not compile.
int SearchRegex::groupCount() const
{
    uint32_t n = 0;
    if (d->code)
        pcre2_pattern_info(d->code, PCRE2_INFO_CAPTURECOUNT, &n);
    return int(n);
}

int SearchRegex::groupNumber(const QString &name) const
{
    if (!d->code)
        return -1;
    const int n = pcre2_substring_number_from_name(d->code, sptr(name));
    return n < 0 ? -1 : n;
}

bool SearchRegex::match(const char16_t *subject, qsizetype length, qsizetype offset, bool notEmptyAtStart,
                        RegexMatch &out)
{
    // Gives true both on a match and on no match, and false only on an error, with m_error set.
    out = {};
    if (!d->code)
        return false;
    const int rc = pcre2_match(d->code, sptr(subject), PCRE2_SIZE(length), PCRE2_SIZE(offset),
                               notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0, d->data, d->context);
    if (rc == PCRE2_ERROR_NOMATCH)
        return true;
    if (rc < 0) {
        switch (rc) {
        case PCRE2_ERROR_MATCHLIMIT:
        case PCRE2_ERROR_DEPTHLIMIT:
        case PCRE2_ERROR_HEAPLIMIT:
        case PCRE2_ERROR_JIT_STACKLIMIT:
            m_error = QStringLiteral("The regular expression was stopped: %1. The text is too complex for this "
                                     "pattern; try a more specific one.").arg(pcreMessage(rc));
            break;
        default:
            m_error = pcreMessage(rc);
        }
        return false;
    }
    const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(d->data);
    out.start = qsizetype(ov[0]);
    out.end = qsizetype(ov[1]);
    // \K in a lookahead can end a match before it starts; keep ranges sane.
    if (out.end < out.start)
        out.end = out.start;
    return true;
}

qsizetype SearchRegex::groupStart(int i) const
{
    // Indices outside the ovector, and groups left unset by the match, give -1, so callers can
    // skip them.
    if (!d->data || i < 0 || uint32_t(i) >= pcre2_get_ovector_count(d->data))
        return -1;
    const PCRE2_SIZE v = pcre2_get_ovector_pointer(d->data)[2 * i];
    return v == PCRE2_UNSET ? -1 : qsizetype(v);
}

qsizetype SearchRegex::groupEnd(int i) const
{
    if (!d->data || i < 0 || uint32_t(i) >= pcre2_get_ovector_count(d->data))
        return -1;
    const PCRE2_SIZE v = pcre2_get_ovector_pointer(d->data)[2 * i + 1];
    return v == PCRE2_UNSET ? -1 : qsizetype(v);
}

// ---------------------------------------------------------------- commands

bool parseReplacement(const QString &r, const SearchRegex &re, std::vector<ReplacementPart> &parts, QString &error)
{
    // Consecutive literal characters collect here and become one part. flush runs before each
    // group reference and at the end. parts is appended to, never cleared.
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            parts.emplace_back(std::exchange(literal, QString()));
    };
    auto group = [&](int n) {
        flush();
        parts.emplace_back(n);
    };
    const int groups = re.groupCount();
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        // A '$' at the very end stays literal.
        if (c != u'$' || i + 1 >= r.size()) {
            literal += c;
            continue;
        }
        const QChar n = r.at(i + 1);
        if (n == u'$') {
            literal += u'$';
            ++i;
        } else if (n == u'&') {
            group(0);
            ++i;
        } else if (n.isDigit() && n.unicode() < 128) {
            // $12 is group 12 when the pattern has that many, else group 1 and a "2".
            int g = n.digitValue();
            qsizetype used = 1;
            // With 3 groups, "$12" becomes group 1 followed by the literal "2", because 12 > 3.
            // With 12 groups it becomes group 12. With 3 groups, "$5" is an error.
            if (i + 2 < r.size() && r.at(i + 2).unicode() < 128 && r.at(i + 2).isDigit()
                && g * 10 + r.at(i + 2).digitValue() <= groups) {
                g = g * 10 + r.at(i + 2).digitValue();
                used = 2;
            }
            if (g > groups) {
                error = QStringLiteral("The replacement refers to group %1, but the pattern has %2.").arg(g).arg(groups);
                return false;
            }
            group(g);
            i += used;
        } else if (n == u'{') {
            const qsizetype close = r.indexOf(u'}', i + 2);
            // "${" without a closing brace keeps the '$', and the following characters are read as
            // literal text.
            if (close < 0) {
                literal += c;
                continue;
            }
            const QString name = r.mid(i + 2, close - i - 2);
            bool isNumber = false;
            const int number = name.toInt(&isNumber);
            // "${2}" names a group by number and "${word}" by name. A negative number, or a name
            // the pattern lacks, gives an error.
            const int g = isNumber ? number : re.groupNumber(name);
            if (g < 0 || g > groups) {
                error = QStringLiteral("The replacement refers to group ${%1}, which the pattern does not have.").arg(name);
                return false;
            }
            group(g);
            i = close;
        } else {
            literal += c;
        }
    }
    flush();
    return true;
}

RegexOutcome regexReplace(const QString &subject, const QString &pattern, const QString &replacement)
{
    RegexOutcome out;
    // Not multiline, so '^' and '$' match only at the ends of the whole subject, as one string.
    SearchRegex re(pattern);
    if (!re.isValid()) {
        out.error = re.errorMessage();
        return out;
    }
    std::vector<ReplacementPart> parts;
    if (!parseReplacement(replacement, re, parts, out.error))
        return out;
    const char16_t *s = units(subject);
    QString result;
    result.reserve(subject.size());
    qsizetype copied = 0;
    // Text between the previous match and this one is copied unchanged, then each part is added. A
    // group that the match left unset adds nothing.
    const bool ok = re.forEachMatch(s, subject.size(), [&](qsizetype start, qsizetype end) {
        result.append(QStringView(s + copied, start - copied));
        for (const ReplacementPart &p : parts) {
            if (const QString *lit = std::get_if<QString>(&p)) {
                result += *lit;
            } else {
                const int g = std::get<int>(p);
                const qsizetype gs = re.groupStart(g), ge = re.groupEnd(g);
                if (gs >= 0 && ge >= gs)
                    result.append(QStringView(s + gs, ge - gs));
            }
        }
        copied = end;
        ++out.count;
    });
    if (!ok) {
        out.error = re.errorMessage();
        return out;
    }
    // The text after the last match, or the whole subject when there was none.
    result.append(QStringView(s + copied, subject.size() - copied));
    out.ok = true;
    out.text = std::move(result);
    return out;
}

RegexOutcome regexList(const QString &text, const QString &pattern, bool finalEmptyLine)
{
    RegexOutcome out;
    SearchRegex re(pattern, true);
    if (!re.isValid()) {
        out.error = re.errorMessage();
        return out;
    }
    const char16_t *s = units(text);
    const qsizetype n = text.size();
    QString result;
    // Match offsets are relative to the line's start, hence s + from + start. Each match goes to
    // its own output line ending in CR LF.
    auto scanLine = [&](qsizetype from, qsizetype to) {
        // Each line alone is the subject, so ^, $ and lookarounds see no other line.
        return re.forEachMatch(s + from, to - from, [&](qsizetype start, qsizetype end) {
            result.append(QStringView(s + from + start, end - start));
            result += QLatin1String("\r\n");
            ++out.count;
        });
    };
    qsizetype lineStart = 0;
    bool ok = true;
    // CR LF is one break, and a lone CR or LF each end a line. For "a\r\nb\n", the lines [0,1) and
    // [3,4) are scanned, and lineStart ends at 5, the size. The first failed scan stops the loop.
    for (qsizetype i = 0; i < n && ok; ++i) {
        const char16_t c = s[i];
        if (c != u'\r' && c != u'\n')
            continue;
        ok = scanLine(lineStart, i);
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    // A last line without a break is always scanned. An empty line after a final break is scanned
    // only when finalEmptyLine is set.
    if (ok && (lineStart < n || finalEmptyLine))
        ok = scanLine(lineStart, n);
    if (!ok) {
        out.error = re.errorMessage();
        return out;
    }
    out.ok = true;
    out.text = std::move(result);
    return out;
}
