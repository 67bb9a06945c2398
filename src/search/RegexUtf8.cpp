#include "search/RegexUtf8.h"

#include "files/Utf8Scan.h"
#include "search/SearchRegex.h"

// This file alone uses the 8-bit library.
#undef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Room for a whole text: anonymous memory in huge pages where the kernel
// offers them, so that tens of megabytes take tens of page faults, not
// thousands (the faults, not the copying, dominate such a pass).
class Scratch : public ByteSink
{
public:
    explicit Scratch(qsizetype expected) { reserve(expected); }
    ~Scratch() override { release(); }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    void write(const char *bytes, qsizetype n) override { append(bytes, n); }
    void append(const char *bytes, qsizetype n)
    {
        if (n <= 0)
            return;
        if (m_size + n > m_capacity)
            reserve(std::max(m_capacity * 2, m_size + n));
        std::memcpy(m_data + m_size, bytes, size_t(n));
        m_size += n;
    }
    QByteArrayView view() const { return QByteArrayView(m_data, m_size); }

private:
    static constexpr qsizetype kHuge = qsizetype(2) << 20;

    void reserve(qsizetype capacity)
    {
        // Rounded to whole huge pages, on a huge-page boundary.
        capacity = (std::max<qsizetype>(capacity, 1) + kHuge - 1) / kHuge * kHuge;
        const size_t length = size_t(capacity + kHuge);
        void *map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            throw std::bad_alloc();
        char *aligned = reinterpret_cast<char *>((quintptr(map) + kHuge - 1) & ~quintptr(kHuge - 1));
        madvise(aligned, size_t(capacity), MADV_HUGEPAGE);
        if (m_size > 0)
            std::memcpy(aligned, m_data, size_t(m_size));
        release();
        m_map = map;
        m_length = length;
        m_data = aligned;
        m_capacity = capacity;
    }
    void release()
    {
        if (m_map)
            munmap(m_map, m_length);
        m_map = nullptr;
    }

    void *m_map = nullptr;
    size_t m_length = 0;
    char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// The 8-bit twin of SearchRegex's compiled pattern, with the same options and
// limits (no multiline: replace searches the whole text as one subject).
class Regex8
{
public:
    explicit Regex8(const QByteArray &pattern)
    {
        pcre2_compile_context *cc = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()), PCRE2_SIZE(pattern.size()),
                               PCRE2_UTF | PCRE2_NEVER_BACKSLASH_C, &errorCode, &errorOffset, cc);
        pcre2_compile_context_free(cc);
        if (!m_code)
            return;
        if (pcre2_jit_compile(m_code, PCRE2_JIT_COMPLETE) == 0)
            m_jitStack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
        m_data = pcre2_match_data_create_from_pattern(m_code, nullptr);
        m_context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(m_context, kRegexMatchLimit);
        pcre2_set_depth_limit(m_context, kRegexDepthLimit);
        if (m_jitStack)
            pcre2_jit_stack_assign(m_context, nullptr, m_jitStack);
    }
    ~Regex8()
    {
        pcre2_jit_stack_free(m_jitStack);
        pcre2_match_context_free(m_context);
        pcre2_match_data_free(m_data);
        pcre2_code_free(m_code);
    }
    Regex8(const Regex8 &) = delete;
    Regex8 &operator=(const Regex8 &) = delete;

    bool isValid() const { return m_code != nullptr; }

    // As pcre2_match: 1 or more on a match, PCRE2_ERROR_NOMATCH, or an error.
    // The subject was validated once; PCRE2 need not check it on every call.
    int match(const char *s, qsizetype n, qsizetype offset, bool notEmptyAtStart)
    {
        return pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(s), PCRE2_SIZE(n), PCRE2_SIZE(offset),
                           PCRE2_NO_UTF_CHECK | (notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0), m_data, m_context);
    }
    const PCRE2_SIZE *ovector() const { return pcre2_get_ovector_pointer(m_data); }
    // The shortest subject a match needs, as PCRE2 works it out (0: unknown,
    // or an empty match is possible).
    quint32 minLength() const
    {
        uint32_t n = 0;
        return pcre2_pattern_info(m_code, PCRE2_INFO_MINLENGTH, &n) == 0 ? n : 0;
    }

private:
    pcre2_code *m_code = nullptr;
    pcre2_match_data *m_data = nullptr;
    pcre2_match_context *m_context = nullptr;
    pcre2_jit_stack *m_jitStack = nullptr;
};

// A replacement part in UTF-8: a literal, or a group number (literal empty).
struct Part8 {
    QByteArray literal;
    int group = -1;
};

// The UTF-8 of s, when it has one (no lone surrogate).
std::optional<QByteArray> utf8Of(const QString &s)
{
    QByteArray b = s.toUtf8();
    if (QString::fromUtf8(b) != s)
        return std::nullopt;
    return b;
}

// Whether the pattern's matches never hold a line break, never depend on
// one and are never empty (the last asked of the compiled pattern): no
// escape, '.', anchor, "(?" or "(*" group, negated or POSIX class, or control
// character. It then finds the same matches in each line whatever the breaks.
bool lineLocalPattern(const QString &pattern)
{
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c.unicode() < 0x20 || c == u'\\')
            return false;
        if (inClass) {
            if (c == u'[')
                return false;
            inClass = c != u']';
            continue;
        }
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c == u'.' || c == u'^' || c == u'$' || (c == u'(' && (next == u'?' || next == u'*')))
            return false;
        if (c == u'[') {
            if (next == u'^')
                return false;
            inClass = true;
            if (next == u']')   // a ']' first in the class is a member
                ++i;
        }
    }
    return !inClass;
}

} // namespace

// Every match of re in the document's own bytes replaced by parts, written
// to out; false, having written nothing, when a match stops at a limit.
bool replaceInPlace(Regex8 &re, const std::vector<Part8> &parts, const Utf8Document &doc, ByteSink &sink)
{
    const char *s = doc.data;
    const qsizetype n = doc.size;
    // Calls fn(start, end, ovector) for every match; false on a failed match.
    const auto eachMatch = [&](auto &&fn) {
        for (qsizetype at = 0; at < n;) {
            const int rc = re.match(s, n, at, false);
            if (rc == PCRE2_ERROR_NOMATCH)
                return true;
            if (rc < 0)
                return false;
            const PCRE2_SIZE *ov = re.ovector();
            if (qsizetype(ov[0]) < at || ov[1] <= ov[0])
                return false;
            fn(qsizetype(ov[0]), qsizetype(ov[1]), ov);
            at = qsizetype(ov[1]);
        }
        return true;
    };
    if (!eachMatch([](qsizetype, qsizetype, const PCRE2_SIZE *) {}))
        return false;
    ByteOutput out(sink, doc.bom);
    qsizetype copied = 0;
    eachMatch([&](qsizetype start, qsizetype end, const PCRE2_SIZE *ov) {
        out.put(s + copied, start - copied);
        for (const Part8 &p : parts) {
            if (p.group < 0)
                out.put(p.literal);
            else if (ov[2 * p.group] != PCRE2_UNSET && ov[2 * p.group + 1] >= ov[2 * p.group])
                out.put(s + ov[2 * p.group], qsizetype(ov[2 * p.group + 1] - ov[2 * p.group]));
        }
        copied = end;
    });
    out.put(s + copied, n - copied);
    // A last line without a break gets none; the general path writes none either.
    out.flush();
    return true;
}

bool regexReplaceUtf8(QByteArrayView file, const QString &pattern, const QString &replacement, ByteSink &out)
{
    const auto doc = utf8Document(file);
    if (!doc || doc->size == 0)
        return false;
    // The general path's pattern decides validity, group numbers and names.
    SearchRegex re16(pattern);
    std::vector<ReplacementPart> parts16;
    QString error;
    if (!re16.isValid() || !parseReplacement(replacement, re16, parts16, error))
        return false;
    const auto pattern8 = utf8Of(pattern);
    if (!pattern8)
        return false;
    Regex8 re(*pattern8);
    if (!re.isValid())
        return false;
    std::vector<Part8> parts;
    for (const ReplacementPart &p : parts16) {
        if (const QString *lit = std::get_if<QString>(&p)) {
            auto b = utf8Of(*lit);
            if (!b)
                return false;
            parts.push_back({*b, -1});
        } else {
            parts.push_back({{}, std::get<int>(p)});
        }
    }

    // A pattern confined to lines and a replacement without breaks: the
    // matches are the same in the file as in the CR LF text, so a file whose
    // breaks are already the ones written goes out straight, replaced as it
    // is read. A first pass makes sure no match stops at a limit.
    const bool breakFree = std::none_of(parts.begin(), parts.end(), [](const Part8 &p) {
        return p.literal.contains('\r') || p.literal.contains('\n');
    });
    if (doc->uniformBreaks && breakFree && lineLocalPattern(pattern) && re.minLength() > 0)
        return replaceInPlace(re, parts, *doc, out);

    // The subject as the general path's document holds it: every break CR LF
    // (at most twice the bytes; pages never written are never touched).
    QByteArrayView subject(doc->data, doc->size);
    std::optional<Scratch> crLfText;
    if (!(doc->uniformBreaks && doc->eol == QByteArrayView("\r\n"))) {
        crLfText.emplace(2 * doc->size);
        putWithLineBreaks(subject, "\r\n", false, *crLfText);
        subject = crLfText->view();
    }
    const char *s = subject.data();
    const qsizetype n = subject.size();

    // Matches left to right, never overlapping; after an empty match the
    // search refuses another empty one at the same place (forEachMatch).
    Scratch result(n + n / 8);
    qsizetype copied = 0, at = 0;
    bool notEmpty = false;
    while (at <= n) {
        const int rc = re.match(s, n, at, notEmpty);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0)
            return false;
        const PCRE2_SIZE *ov = re.ovector();
        const qsizetype start = qsizetype(ov[0]);
        const qsizetype end = std::max(start, qsizetype(ov[1]));
        if (start < copied)
            return false;
        result.append(s + copied, start - copied);
        for (const Part8 &p : parts) {
            if (p.group < 0) {
                result.append(p.literal.constData(), p.literal.size());
            } else if (ov[2 * p.group] != PCRE2_UNSET && ov[2 * p.group + 1] >= ov[2 * p.group]) {
                result.append(s + ov[2 * p.group], qsizetype(ov[2 * p.group + 1] - ov[2 * p.group]));
            }
        }
        copied = end;
        at = end;
        notEmpty = end == start;
    }
    result.append(s + copied, n - copied);
    crLfText.reset();
    putWithLineBreaks(result.view(), doc->eol, doc->bom, out);
    return true;
}
