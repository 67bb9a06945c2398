// Lines and hashes of one side of a comparison (see CompareSource.h).
#include "tools/CompareSource.h"

#include "commands/LineList.h"
#include "textdiff/HashUnit.h"

CompareSource splitCompareSource(QString text)
{
    CompareSource s;
    s.text = std::move(text);
    // p reads the text's UTF-16 units in place. starts and lengths are offsets into s.text and
    // stay valid only while it is unchanged.
    const char16_t *p = reinterpret_cast<const char16_t *>(s.text.constData());
    const qsizetype n = s.text.size();
    qsizetype start = 0;
    while (start < n) {
        const qsizetype end = findLineBreak(p, start, n);
        s.starts.push_back(start);
        s.lengths.push_back(end - start);
        start = end + 1;
        // A CR directly followed by LF counts as one break. "a\r\nb\n" gives "a" at (0,1) and "b"
        // at (3,1), and then start reaches 5 = n, so no empty line is added.
        if (end + 1 < n && p[end] == u'\r' && p[end + 1] == u'\n')
            ++start;
    }
    return s;
}

std::vector<quint32> hashCompareSource(const CompareSource &s, bool ignoreCase, bool ignoreWhiteSpace,
                                       const QLocale &locale, const std::atomic<bool> *cancel)
{
    std::vector<quint32> out;
    const qsizetype n = s.size();
    out.reserve(size_t(n));
    const bool plain = !ignoreCase && !ignoreWhiteSpace;
    for (qsizetype i = 0; i < n; ++i) {
        if (cancel && (i & 0xFFFF) == 0 && cancel->load(std::memory_order_relaxed))
            break;
        const QStringView line = s.line(i);
        // Without either ignore flag, TextCrc32 is used directly. Otherwise ComputeLineHash
        // applies the flags and the locale.
        out.push_back(plain ? TextCrc32(line) : ComputeLineHash(line, ignoreCase, ignoreWhiteSpace, locale));
    }
    return out;
}
