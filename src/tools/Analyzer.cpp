#include "tools/Analyzer.h"

#include <QFileInfo>
#include <QHash>

#include <unicode/ucol.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>

namespace analyzer {

QString defaultAnalyzeLetters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

bool isPhraseSeparator(char16_t c)
{
    switch (c) {
    case u' ': case u'(': case u')': case u',': case u'-': case u'.': case u':': case u';':
    case u'<': case u'=': case u'>': case u'?': case u'[': case u']': case u'{': case u'}':
        return true;
    default:
        return false;
    }
}

static QStringView trimmedBlank(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

bool isBlankText(const QString &text)
{
    return trimmedBlank(text).isEmpty();
}

QLocale collationLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

namespace {

inline uint64_t mix64(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

inline char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
inline char16_t asciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

uint64_t hashExact(QStringView s)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const QChar c : s) {
        h ^= c.unicode();
        h *= 0x100000001b3ULL;
    }
    return mix64(h ^ uint64_t(s.size()));
}

uint64_t hashAsciiLower(QStringView s)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const QChar c : s) {
        h ^= asciiLower(c.unicode());
        h *= 0x100000001b3ULL;
    }
    return mix64(h ^ uint64_t(s.size()));
}

// Open-addressing table of strings with counts. Keys are views into storage
// that outlives the table (the analysed text, or strings the table owns), so
// a lookup never allocates.
class StringTable {
public:
    struct Entry {
        QStringView key;
        qint64 count;
    };
    std::vector<Entry> entries;

    template <class Eq, class Make>
    uint32_t findOrAdd(uint64_t h, Eq &&eq, Make &&makeKey)
    {
        if ((entries.size() + 1) * 10 > cells.size() * 7)
            grow();
        const uint64_t tag = h >> 32;
        size_t i = size_t(h) & mask;
        for (;;) {
            const uint64_t s = cells[i];
            if (s == 0)
                break;
            if ((s >> 32) == tag && eq(entries[uint32_t(s) - 1].key))
                return uint32_t(s) - 1;
            i = (i + 1) & mask;
        }
        entries.push_back({makeKey(), 0});
        hashes.push_back(h);
        cells[i] = (tag << 32) | uint64_t(entries.size());
        return uint32_t(entries.size() - 1);
    }

    QStringView own(QString s)
    {
        owned.push_back(std::move(s));
        return QStringView(owned.back());  // QString data stays put when the vector moves it
    }

    void clear()
    {
        entries = {};
        hashes = {};
        cells = {};
        owned = {};
        mask = 0;
    }

private:
    void grow()
    {
        const size_t n = std::max<size_t>(1024, cells.size() * 2);
        cells.assign(n, 0);
        mask = n - 1;
        for (size_t e = 0; e < entries.size(); ++e) {
            size_t i = size_t(hashes[e]) & mask;
            while (cells[i] != 0)
                i = (i + 1) & mask;
            cells[i] = ((hashes[e] >> 32) << 32) | uint64_t(e + 1);
        }
    }

    std::vector<uint64_t> hashes;
    std::vector<uint64_t> cells;  // high half: hash tag; low half: entry index + 1
    std::vector<QString> owned;
    size_t mask = 0;
};

// Bits needed to write v (at least 1).
inline int bitsFor(uint64_t v)
{
    int b = 1;
    while (b < 64 && (v >> b) != 0)
        ++b;
    return b;
}

// ICU collation of the locale ignoring case (secondary strength), with the
// settings QCollator uses; sort keys as bytes so they can be stored flat,
// compared by prefix and tested for equality.
class Collator {
public:
    explicit Collator(const QLocale &locale)
    {
        UErrorCode st = U_ZERO_ERROR;
        const QByteArray name = collationLocale(locale).bcp47Name().replace(u'-', u'_').toLatin1();
        m_coll = ucol_open(name.constData(), &st);
        if (U_FAILURE(st) || !m_coll) {
            st = U_ZERO_ERROR;
            m_coll = ucol_open("", &st);
        }
        st = U_ZERO_ERROR;
        ucol_setAttribute(m_coll, UCOL_NORMALIZATION_MODE, UCOL_ON, &st);
        ucol_setAttribute(m_coll, UCOL_STRENGTH, UCOL_SECONDARY, &st);
        ucol_setAttribute(m_coll, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &st);
    }
    ~Collator()
    {
        if (m_coll)
            ucol_close(m_coll);
    }
    Collator(const Collator &) = delete;
    Collator &operator=(const Collator &) = delete;

    // Appends the sort key of s (without its terminating zero) to out.
    void appendKey(QStringView s, std::vector<uint8_t> &out) const
    {
        const int32_t len = int32_t(std::min<qsizetype>(s.size(), INT32_MAX / 4));
        const auto *src = reinterpret_cast<const UChar *>(s.utf16());
        const size_t at = out.size();
        out.resize(at + size_t(len) * 2 + 32);
        int32_t n = ucol_getSortKey(m_coll, src, len, out.data() + at, int32_t(out.size() - at));
        if (n > int32_t(out.size() - at)) {
            out.resize(at + size_t(n));
            n = ucol_getSortKey(m_coll, src, len, out.data() + at, n);
        }
        if (n > 0 && out[at + size_t(n) - 1] == 0)
            --n;
        out.resize(at + size_t(std::max(n, 0)));
    }

private:
    UCollator *m_coll = nullptr;
};

// Sort keys of many strings in one buffer.
class KeyStore {
public:
    void clear()
    {
        m_bytes = {};
        m_offs.assign(1, 0);
    }
    void reserve(size_t n) { m_offs.reserve(n + 1); }
    void add(const Collator &c, QStringView s)
    {
        c.appendKey(s, m_bytes);
        m_offs.push_back(m_bytes.size());
    }
    size_t size() const { return m_offs.size() - 1; }
    // The first eight key bytes, big-endian: most comparisons end here.
    uint64_t prefix(size_t i) const
    {
        uint64_t p = 0;
        const size_t b = m_offs[i], e = std::min(m_offs[i + 1], b + 8);
        for (size_t k = b; k < b + 8; ++k)
            p = (p << 8) | (k < e ? m_bytes[k] : 0);
        return p;
    }
    int compare(size_t i, size_t j) const
    {
        const size_t li = m_offs[i + 1] - m_offs[i], lj = m_offs[j + 1] - m_offs[j];
        const int c = std::memcmp(m_bytes.data() + m_offs[i], m_bytes.data() + m_offs[j], std::min(li, lj));
        if (c != 0)
            return c;
        return li < lj ? -1 : li > lj ? 1 : 0;
    }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_offs{0};
};

struct SortItem {
    uint64_t prefix;
    uint32_t idx;
};

// Indices 0..keys.size()-1 in key order; `tie` orders equal keys.
template <class Tie>
std::vector<uint32_t> sortedOrder(const KeyStore &keys, Tie &&tie)
{
    std::vector<SortItem> items(keys.size());
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = SortItem{keys.prefix(i), uint32_t(i)};
    std::sort(items.begin(), items.end(), [&](const SortItem &a, const SortItem &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int c = keys.compare(a.idx, b.idx);
        if (c != 0)
            return c < 0;
        return tie(a.idx, b.idx);
    });
    std::vector<uint32_t> order(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].idx;
    return order;
}

// A merge sort of sort items run in slices: blocks sorted one at a time, then
// merge passes that stop and resume anywhere, so sorting a million rows never
// holds the window for long.
class ChunkedSorter {
public:
    void start(const KeyStore *keys, std::function<bool(uint32_t, uint32_t)> tie)
    {
        m_keys = keys;
        m_tie = std::move(tie);
        m_n = keys->size();
        m_a.resize(m_n);
        for (size_t i = 0; i < m_n; ++i)
            m_a[i] = SortItem{keys->prefix(i), uint32_t(i)};
        m_b.clear();
        m_stage = Blocks;
        m_cursor = 0;
        m_width = kBlock;
    }
    bool done() const { return m_stage == Done; }
    std::vector<uint32_t> order() const
    {
        std::vector<uint32_t> o(m_n);
        for (size_t i = 0; i < m_n; ++i)
            o[i] = m_a[i].idx;
        return o;
    }
    void clear()
    {
        m_a = {};
        m_b = {};
    }

    qint64 step(qint64 budget)
    {
        qint64 used = 0;
        const auto less = [this](const SortItem &x, const SortItem &y) { return lessThan(x, y); };
        while (used < budget && m_stage != Done) {
            if (m_stage == Blocks) {
                const size_t hi = std::min(m_cursor + kBlock, m_n);
                std::sort(m_a.begin() + qsizetype(m_cursor), m_a.begin() + qsizetype(hi), less);
                used += qint64(hi - m_cursor) * 8 + 1;
                m_cursor = hi;
                if (m_cursor >= m_n) {
                    if (m_n <= kBlock) {
                        m_stage = Done;
                    } else {
                        m_stage = Merge;
                        m_b.resize(m_n);
                        m_lo = 0;
                        beginPair();
                    }
                }
                continue;
            }
            // Merge: a into b, run pairs of m_width.
            while (used < budget && m_o < m_hi) {
                if (m_i < m_mid && (m_j >= m_hi || !lessThan(m_a[m_j], m_a[m_i])))
                    m_b[m_o++] = m_a[m_i++];
                else
                    m_b[m_o++] = m_a[m_j++];
                ++used;
            }
            if (m_o >= m_hi) {
                m_lo = m_hi;
                if (m_lo >= m_n) {
                    std::swap(m_a, m_b);
                    m_width *= 2;
                    if (m_width >= m_n) {
                        m_stage = Done;
                        m_b = {};
                        break;
                    }
                    m_lo = 0;
                }
                beginPair();
            }
        }
        return std::max<qint64>(used, 1);
    }

private:
    static constexpr size_t kBlock = 16384;
    enum Stage { Blocks, Merge, Done };

    bool lessThan(const SortItem &x, const SortItem &y) const
    {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        const int c = m_keys->compare(x.idx, y.idx);
        if (c != 0)
            return c < 0;
        return m_tie(x.idx, y.idx);
    }
    void beginPair()
    {
        m_mid = std::min(m_lo + m_width, m_n);
        m_hi = std::min(m_lo + 2 * m_width, m_n);
        m_i = m_lo;
        m_j = m_mid;
        m_o = m_lo;
    }

    const KeyStore *m_keys = nullptr;
    std::function<bool(uint32_t, uint32_t)> m_tie;
    std::vector<SortItem> m_a, m_b;
    size_t m_n = 0, m_cursor = 0, m_width = kBlock;
    size_t m_lo = 0, m_mid = 0, m_hi = 0, m_i = 0, m_j = 0, m_o = 0;
    Stage m_stage = Done;
};

// Sorts rows case-insensitively by a locale in slices (collation keys, then
// the chunked sort); rows that collate equal keep the exact code order.
class RowSorter {
public:
    void start(std::vector<FrequencyRow> *rows, const Collator *collator)
    {
        m_rows = rows;
        m_collator = collator;
        m_keys.clear();
        m_keys.reserve(rows->size());
        m_sorting = false;
        m_sorted = false;
    }
    // Returns the units of work done; done() after the rows are in order.
    qint64 step(qint64 budget)
    {
        qint64 used = 0;
        while (m_keys.size() < m_rows->size() && used < budget) {
            const QString &t = (*m_rows)[m_keys.size()].text;
            m_keys.add(*m_collator, t);
            used += 16 + t.size();
        }
        if (m_keys.size() < m_rows->size() || m_sorted || used >= budget)
            return std::max<qint64>(used, 1);
        if (!m_sorting) {
            const auto *rows = m_rows;
            m_sorter.start(&m_keys, [rows](uint32_t a, uint32_t b) { return (*rows)[a].text < (*rows)[b].text; });
            m_sorting = true;
        }
        used += m_sorter.step(budget - used);
        if (m_sorter.done()) {
            const std::vector<uint32_t> order = m_sorter.order();
            m_sorter.clear();
            std::vector<FrequencyRow> sorted;
            sorted.reserve(order.size());
            for (uint32_t i : order)
                sorted.push_back(std::move((*m_rows)[i]));
            *m_rows = std::move(sorted);
            m_keys.clear();
            m_sorted = true;
            used += qint64(order.size());
        }
        return std::max<qint64>(used, 1);
    }
    bool done() const { return m_sorted; }
    int permille() const
    {
        return m_rows->empty() ? 1000 : int(qint64(m_keys.size()) * 1000 / qint64(m_rows->size()));
    }

private:
    std::vector<FrequencyRow> *m_rows = nullptr;
    const Collator *m_collator = nullptr;
    KeyStore m_keys;
    ChunkedSorter m_sorter;
    bool m_sorting = false;
    bool m_sorted = false;
};

} // namespace

enum class Phase {
    Chars,
    CharTable,
    Words,
    WordTable,
    Lines,
    LineTable,
    Phrases,
    PhraseWordKeys,
    PhraseGroups,
    PhraseTables,
    Done
};

struct TextAnalyzer::Impl {
    QString text;            // keeps the viewed storage alive
    QStringList lineStore;
    std::vector<QStringView> lines;
    qint64 totalUnits = 0;   // code units plus one per line end
    AnalyzerOptions opt;
    QLocale locale;
    Collator collator;
    std::vector<uint8_t> isLetter;

    Phase phase = Phase::Chars;
    size_t li = 0;           // current line
    qsizetype pos = 0;       // position in it
    qint64 unitsDone = 0;    // in the current scanning phase
    AnalysisResult res;

    // Characters.
    std::vector<qint64> bmp;
    QHash<char32_t, qint64> astral;
    // Words.
    StringTable words;
    qsizetype wordStart = -1;
    // Lines.
    StringTable lineTable;
    size_t rowCursor = 0;    // rows copied out of a finished count
    // Table sorting.
    RowSorter sorter;
    int sortingTable = 0;    // phrase table being sorted
    // Phrases: groups the phrases of one length (level 0: two words) by sorting
    // (group of the phrase one word shorter ending before, class of the last
    // word) keys with a stable radix sort, in slices.
    struct NgramGrouper {
        Impl *d = nullptr;
        int L = 0;
        enum Stage { Build, Hist, Scatter, Runs, Finished } stage = Finished;
        size_t cursor = 0;
        std::vector<uint64_t> keys, keys2;
        std::vector<uint32_t> pos, pos2;
        std::vector<uint32_t> gidPrev, gidCur;
        std::vector<size_t> hist;
        uint64_t maxKey = 0;
        int passes = 0, pass = 0;
        uint32_t groups = 0;
        static constexpr int kDigitBits = 11;
        static constexpr uint64_t kDigitMask = (uint64_t(1) << kDigitBits) - 1;

        // Next scatter pass, skipping digits that every key shares.
        void nextPass()
        {
            const size_t n = keys.size();
            while (pass < passes) {
                const size_t *h = hist.data() + (size_t(pass) << kDigitBits);
                bool single = false;
                for (size_t b = 0; b < (size_t(1) << kDigitBits); ++b) {
                    const size_t next = b + 1 < (size_t(1) << kDigitBits) ? h[b + 1] : n;
                    if (next - h[b] == n) {
                        single = true;
                        break;
                    }
                    if (next - h[b] != 0)
                        break;
                }
                if (!single)
                    break;
                ++pass;
            }
            if (pass >= passes) {
                keys2 = {};
                pos2 = {};
                hist = {};
                stage = Runs;
            } else {
                stage = Scatter;
            }
        }

        void start(Impl *impl, int level)
        {
            d = impl;
            L = level;
            stage = Build;
            cursor = 0;
            maxKey = 0;
            keys.clear();
            pos.clear();
            keys.reserve(d->seq.size());
            pos.reserve(d->seq.size());
            if (level > 0)
                std::swap(gidPrev, gidCur);
            gidCur.assign(d->seq.size(), 0);
            groups = 0;
        }
        int level() const { return L; }
        bool done() const { return stage == Finished; }
        void clear()
        {
            keys = {};
            keys2 = {};
            pos = {};
            pos2 = {};
            gidPrev = {};
            gidCur = {};
            hist = {};
        }

        qint64 step(qint64 budget)
        {
            const size_t n = stage == Build ? d->seq.size() : keys.size();
            const size_t end = std::min(n, cursor + size_t(std::max<qint64>(budget, 1)));
            const size_t from = cursor;
            switch (stage) {
            case Build: {
                const uint8_t need = uint8_t(L + 2);
                for (size_t i = cursor; i < end; ++i) {
                    if (d->runAt[i] < need)
                        continue;
                    const uint64_t head = L == 0 ? d->wordClass[d->seq[i - 1]] : gidPrev[i - 1];
                    const uint64_t key = (head << d->classBits) | d->wordClass[d->seq[i]];
                    keys.push_back(key);
                    pos.push_back(uint32_t(i));
                    maxKey = std::max(maxKey, key);
                }
                cursor = end;
                if (cursor == n) {
                    gidPrev = {};
                    passes = (bitsFor(maxKey) + kDigitBits - 1) / kDigitBits;
                    cursor = 0;
                    keys2.resize(keys.size());
                    pos2.resize(pos.size());
                    stage = keys.empty() ? Finished : Hist;
                }
                break;
            }
            case Hist:
                // One read gives the counts of every digit position.
                if (cursor == 0)
                    hist.assign(size_t(passes) << kDigitBits, 0);
                for (size_t i = cursor; i < end; ++i)
                    for (int p = 0; p < passes; ++p)
                        ++hist[(size_t(p) << kDigitBits) + ((keys[i] >> (p * kDigitBits)) & kDigitMask)];
                cursor = end;
                if (cursor == n) {
                    for (int p = 0; p < passes; ++p) {
                        size_t sum = 0;
                        for (size_t b = 0; b < (size_t(1) << kDigitBits); ++b) {
                            size_t &h = hist[(size_t(p) << kDigitBits) + b];
                            const size_t c = h;
                            h = sum;
                            sum += c;
                        }
                    }
                    cursor = 0;
                    pass = 0;
                    nextPass();
                }
                break;
            case Scatter: {
                size_t *h = hist.data() + (size_t(pass) << kDigitBits);
                const int sh = pass * kDigitBits;
                for (size_t i = cursor; i < end; ++i) {
                    const size_t o = h[(keys[i] >> sh) & kDigitMask]++;
                    keys2[o] = keys[i];
                    pos2[o] = pos[i];
                }
                cursor = end;
                if (cursor == n) {
                    std::swap(keys, keys2);
                    std::swap(pos, pos2);
                    cursor = 0;
                    ++pass;
                    nextPass();
                }
                break;
            }
            case Runs:
                // Runs of equal keys are the groups; the stable sort kept the
                // first occurrence first.
                while (cursor < end) {
                    size_t j = cursor + 1;
                    while (j < n && keys[j] == keys[cursor])
                        ++j;
                    const uint32_t g = groups++;
                    for (size_t k = cursor; k < j; ++k)
                        gidCur[pos[k]] = g;
                    if (j - cursor > 1)
                        d->res.phrases[L].push_back({d->phraseText(pos[cursor], L + 2), qint64(j - cursor)});
                    cursor = j;
                }
                if (cursor >= n) {
                    keys = {};
                    pos = {};
                    stage = Finished;
                }
                break;
            case Finished:
                break;
            }
            return std::max<qint64>(qint64(cursor > from ? cursor - from : end - from), 1);
        }
    };

    // The phrase words are recorded in order (ids of their exact forms, and
    // the run count at each, capped at 4). Afterwards words equal ignoring
    // case get one class id, and each phrase length is grouped by sorting
    // (previous-phrase group, word class) keys: memory-sequential work,
    // where hashing tens of millions of distinct phrases thrashes the cache.
    StringTable phraseWords;
    std::vector<uint32_t> seq;
    std::vector<uint8_t> runAt;
    int run = 0;
    KeyStore wordKeys;
    std::vector<uint32_t> wordClass;
    int classBits = 1;
    NgramGrouper grouper;

    Impl(const QLocale &loc, const AnalyzerOptions &o)
        : opt(o), locale(loc), collator(loc)
    {
        isLetter.assign(65536, 0);
        for (const QChar c : opt.letters)
            isLetter[c.unicode()] = 1;
    }

    void addLine(QStringView l)
    {
        lines.push_back(l);
        totalUnits += l.size() + 1;
        res.size += l.size() + 2;
        ++res.totalLines;
    }

    void nextPhase(Phase p)
    {
        phase = p;
        li = 0;
        pos = 0;
        unitsDone = 0;
        wordStart = -1;
    }

    // ---- characters --------------------------------------------------------
    qint64 doChars(qint64 budget)
    {
        if (bmp.empty())
            bmp.assign(65536, 0);
        qint64 used = 0;
        while (li < lines.size() && used < budget) {
            const QStringView line = lines[li];
            const char16_t *p = line.utf16();
            const qsizetype n = line.size();
            const qsizetype end = std::min<qsizetype>(n, pos + (budget - used));
            const qsizetype from = pos;
            for (; pos < end; ++pos) {
                char16_t c = p[pos];
                if (QChar::isHighSurrogate(c) && pos + 1 < n && QChar::isLowSurrogate(p[pos + 1])) {
                    ++astral[QChar::surrogateToUcs4(c, p[pos + 1])];
                    ++pos;
                    continue;
                }
                c = asciiUpper(c);
                if (!opt.countControlChars && c <= 32)
                    continue;
                ++bmp[c];
            }
            used += pos - from;
            unitsDone += pos - from;
            if (pos >= n) {
                ++li;
                pos = 0;
                ++used;
                ++unitsDone;
            }
        }
        if (li >= lines.size()) {
            auto &rows = res.chars;
            for (size_t c = 0; c < bmp.size(); ++c)
                if (bmp[c] > 0)
                    rows.push_back({QString(QChar(char16_t(c))), bmp[c]});
            for (auto it = astral.cbegin(); it != astral.cend(); ++it)
                rows.push_back({QString::fromUcs4(&it.key(), 1), it.value()});
            for (const auto &r : rows)
                res.totalChars += r.count;
            bmp = {};
            astral.clear();
            sorter.start(&res.chars, &collator);
            nextPhase(Phase::CharTable);
        }
        return used;
    }

    // ---- words --------------------------------------------------------------
    void addWord(QStringView w)
    {
        const uint32_t idx = words.findOrAdd(
            hashAsciiLower(w),
            [w](QStringView k) {
                if (k.size() != w.size())
                    return false;
                for (qsizetype i = 0; i < k.size(); ++i)
                    if (k[i].unicode() != asciiLower(w[i].unicode()))
                        return false;
                return true;
            },
            [w, this]() {
                bool upper = false;
                for (const QChar c : w)
                    upper |= (c.unicode() >= u'A' && c.unicode() <= u'Z');
                if (!upper)
                    return w;
                QString s(w.size(), Qt::Uninitialized);
                for (qsizetype i = 0; i < w.size(); ++i)
                    s[i] = QChar(asciiLower(w[i].unicode()));
                return words.own(std::move(s));
            });
        ++words.entries[idx].count;
    }

    qint64 doWords(qint64 budget)
    {
        qint64 used = 0;
        while (li < lines.size() && used < budget) {
            const QStringView line = lines[li];
            const char16_t *p = line.utf16();
            const qsizetype n = line.size();
            const qsizetype end = std::min<qsizetype>(n, pos + (budget - used));
            const qsizetype from = pos;
            for (; pos < end; ++pos) {
                if (isLetter[p[pos]]) {
                    if (wordStart < 0)
                        wordStart = pos;
                } else if (wordStart >= 0) {
                    addWord(line.mid(wordStart, pos - wordStart));
                    wordStart = -1;
                }
            }
            used += pos - from;
            unitsDone += pos - from;
            if (pos >= n) {
                if (wordStart >= 0)
                    addWord(line.mid(wordStart, n - wordStart));
                wordStart = -1;
                ++li;
                pos = 0;
                ++used;
                ++unitsDone;
            }
        }
        if (li >= lines.size()) {
            // The rows are copied out in slices too: there may be millions.
            const auto &ents = words.entries;
            res.words.reserve(ents.size());
            for (; rowCursor < ents.size() && used < budget; ++rowCursor) {
                res.words.push_back({ents[rowCursor].key.toString(), ents[rowCursor].count});
                res.totalWords += ents[rowCursor].count;
                used += 8 + ents[rowCursor].key.size();
            }
            if (rowCursor >= ents.size()) {
                words.clear();
                rowCursor = 0;
                sorter.start(&res.words, &collator);
                nextPhase(Phase::WordTable);
            }
        }
        return used;
    }

    // ---- lines --------------------------------------------------------------
    qint64 doLines(qint64 budget)
    {
        qint64 used = 0;
        while (li < lines.size() && used < budget) {
            const QStringView line = lines[li];
            const uint32_t idx = lineTable.findOrAdd(
                hashExact(line), [line](QStringView k) { return k == line; },
                [line]() { return line; });
            ++lineTable.entries[idx].count;
            used += line.size() + 1;
            unitsDone += line.size() + 1;
            ++li;
        }
        if (li >= lines.size()) {
            const auto &ents = lineTable.entries;
            res.uniqueLines = qint64(ents.size());
            if (opt.countLineTable) {
                res.lines.reserve(ents.size());
                for (; rowCursor < ents.size() && used < budget; ++rowCursor) {
                    res.lines.push_back({ents[rowCursor].key.toString(), ents[rowCursor].count});
                    used += 8 + ents[rowCursor].key.size();
                }
                if (rowCursor < ents.size())
                    return used;
            }
            lineTable.clear();
            rowCursor = 0;
            if (opt.countLineTable) {
                sorter.start(&res.lines, &collator);
                nextPhase(Phase::LineTable);
            } else {
                startPhrases();
            }
        }
        return used;
    }

    // ---- phrases ------------------------------------------------------------
    void startPhrases()
    {
        if (!opt.countPhrases) {
            nextPhase(Phase::Done);
            return;
        }
        run = 0;
        nextPhase(Phase::Phrases);
    }

    void addPhraseWord(QStringView w)
    {
        const uint32_t id = phraseWords.findOrAdd(
            hashExact(w), [w](QStringView k) { return k == w; }, [w]() { return w; });
        run = std::min(run + 1, 4);
        seq.push_back(id);
        runAt.push_back(uint8_t(run));
    }

    qint64 doPhrases(qint64 budget)
    {
        qint64 used = 0;
        while (li < lines.size() && used < budget) {
            const QStringView t = trimmedBlank(lines[li]);
            const qsizetype n = t.size();
            const qsizetype from = pos;
            while (used + (pos - from) < budget) {
                while (pos < n && isPhraseSeparator(t[pos].unicode()))
                    ++pos;
                if (pos >= n)
                    break;
                const qsizetype start = pos;
                while (pos < n && !isPhraseSeparator(t[pos].unicode()))
                    ++pos;
                const char16_t delim = pos < n ? t[pos].unicode() : u' ';
                const QStringView w = t.mid(start, pos - start);
                if (pos < n)
                    ++pos;
                addPhraseWord(w);
                if (delim != u' ')
                    run = 0;
            }
            used += pos - from;
            unitsDone += pos - from;
            if (pos >= n) {
                const qint64 rest = lines[li].size() + 1 - n;  // trimmed ends and the line end
                used += rest;
                unitsDone += rest;
                ++li;
                pos = 0;
            }
        }
        if (li >= lines.size()) {
            wordKeys.clear();
            wordKeys.reserve(phraseWords.entries.size());
            nextPhase(Phase::PhraseWordKeys);
        }
        return std::max<qint64>(used, 1);
    }

    qint64 doPhraseWordKeys(qint64 budget)
    {
        qint64 used = 0;
        const auto &ents = phraseWords.entries;
        while (wordKeys.size() < ents.size() && used < budget) {
            const QStringView w = ents[wordKeys.size()].key;
            wordKeys.add(collator, w);
            used += 16 + w.size();
        }
        if (wordKeys.size() == ents.size()) {
            // Words that collate equal ignoring case form one class; a phrase is
            // identified by the classes of its words.
            const std::vector<uint32_t> order =
                    sortedOrder(wordKeys, [](uint32_t a, uint32_t b) { return a < b; });
            wordClass.assign(ents.size(), 0);
            uint32_t cls = 0;
            for (size_t i = 0; i < order.size(); ++i) {
                if (i > 0 && wordKeys.compare(order[i - 1], order[i]) != 0)
                    ++cls;
                wordClass[order[i]] = cls;
            }
            wordKeys.clear();
            classBits = bitsFor(cls);
            used += qint64(order.size());
            grouper.start(this, 0);
            nextPhase(Phase::PhraseGroups);
        }
        return std::max<qint64>(used, 1);
    }

    QString phraseText(size_t last, int words) const
    {
        QString s;
        for (size_t p = last + 1 - size_t(words); p <= last; ++p) {
            if (!s.isEmpty())
                s += u' ';
            s += phraseWords.entries[seq[p]].key;
        }
        return s;
    }

    qint64 doPhraseGroups(qint64 budget)
    {
        const qint64 used = grouper.step(budget);
        if (grouper.done()) {
            if (grouper.level() < 2) {
                grouper.start(this, grouper.level() + 1);
            } else {
                grouper.clear();
                seq = {};
                runAt = {};
                wordClass = {};
                phraseWords.clear();
                sortingTable = 0;
                sorter.start(&res.phrases[0], &collator);
                nextPhase(Phase::PhraseTables);
            }
        }
        return used;
    }

    qint64 doPhraseTables(qint64 budget)
    {
        const qint64 used = sorter.step(budget);
        if (sorter.done()) {
            if (++sortingTable == 3) {
                nextPhase(Phase::Done);
            } else {
                sorter.start(&res.phrases[sortingTable], &collator);
            }
        }
        return used;
    }

    qint64 doTable(qint64 budget, Phase next)
    {
        const qint64 used = sorter.step(budget);
        if (sorter.done()) {
            if (next == Phase::Phrases)
                startPhrases();
            else
                nextPhase(next);
        }
        return used;
    }

    void step(qint64 budget)
    {
        qint64 left = std::max<qint64>(budget, 1);
        while (left > 0 && phase != Phase::Done) {
            qint64 used = 0;
            switch (phase) {
            case Phase::Chars: used = doChars(left); break;
            case Phase::CharTable: used = doTable(left, Phase::Words); break;
            case Phase::Words: used = doWords(left); break;
            case Phase::WordTable: used = doTable(left, Phase::Lines); break;
            case Phase::Lines: used = doLines(left); break;
            case Phase::LineTable: used = doTable(left, Phase::Phrases); break;
            case Phase::Phrases: used = doPhrases(left); break;
            case Phase::PhraseWordKeys: used = doPhraseWordKeys(left); break;
            case Phase::PhraseGroups: used = doPhraseGroups(left); break;
            case Phase::PhraseTables: used = doPhraseTables(left); break;
            case Phase::Done: break;
            }
            left -= std::max<qint64>(used, 1);
        }
    }

    int scanned(int base, int span) const
    {
        if (totalUnits == 0)
            return base;
        return base + int(std::min<qint64>(span - 1, unitsDone * span / totalUnits));
    }
    int sorted(int base, int span) const
    {
        return base + std::min(span - 1, sorter.permille() * span / 1000);
    }

    int percent() const
    {
        switch (phase) {
        case Phase::Chars: return scanned(0, 10);
        case Phase::CharTable: return 9;
        case Phase::Words: return scanned(10, 50);
        case Phase::WordTable: return sorted(60, 20);
        case Phase::Lines: return scanned(80, 10);
        case Phase::LineTable: return sorted(90, 5);
        case Phase::Phrases: return scanned(95, 3);
        case Phase::PhraseWordKeys: return 98;
        case Phase::PhraseGroups: return 98 + (grouper.level() >= 2 ? 1 : 0);
        case Phase::PhraseTables: return 99;
        case Phase::Done: return 100;
        }
        return 100;
    }
};

TextAnalyzer::TextAnalyzer(const QString &text, const QLocale &locale, const AnalyzerOptions &options)
    : d(std::make_unique<Impl>(locale, options))
{
    d->text = text;
    // The document's line rule: CR LF, LF or CR; a final break adds no line.
    const QStringView t(d->text);
    const char16_t *p = t.utf16();
    const qsizetype n = t.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            d->addLine(t.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        d->addLine(t.mid(start));
}

TextAnalyzer::TextAnalyzer(const QStringList &lines, const QLocale &locale, const AnalyzerOptions &options)
    : d(std::make_unique<Impl>(locale, options))
{
    d->lineStore = lines;
    d->lines.reserve(size_t(lines.size()));
    for (const QString &l : std::as_const(d->lineStore))
        d->addLine(QStringView(l));
}

TextAnalyzer::~TextAnalyzer() = default;

bool TextAnalyzer::step(qint64 budget)
{
    d->step(budget);
    return d->phase != Phase::Done;
}

bool TextAnalyzer::run(const std::function<bool(int)> &progress, qint64 budget)
{
    while (step(budget)) {
        if (progress && !progress(percent()))
            return false;
    }
    if (progress)
        progress(100);
    return true;
}

bool TextAnalyzer::finished() const { return d->phase == Phase::Done; }
int TextAnalyzer::percent() const { return d->percent(); }
const AnalysisResult &TextAnalyzer::result() const { return d->res; }
AnalysisResult TextAnalyzer::takeResult() { return std::move(d->res); }

AnalysisResult analyzeText(const QString &text, const QLocale &locale, const AnalyzerOptions &options)
{
    TextAnalyzer a(text, locale, options);
    a.run();
    return a.takeResult();
}

// ---- formats ----------------------------------------------------------------

QString formatCount(qint64 n, const QLocale &locale)
{
    QLocale l(locale);
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(n);
}

QString formatPercent(qint64 count, qint64 total, const QLocale &locale)
{
    if (total <= 0)
        return QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("00");
    // Hundredths of a percent, rounded half up, in exact integer arithmetic.
    const __int128 num = __int128(count) * 10000 * 2 + total;
    const qint64 h = qint64(num / (__int128(total) * 2));
    const qint64 whole = h / 100;
    const int frac = int(h % 100);
    if (whole == 0 && frac == 0)
        return QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("00");
    QString s = QString::number(whole);
    if (frac != 0) {
        s += locale.decimalPoint();
        s += QChar(u'0' + frac / 10);
        if (frac % 10)
            s += QChar(u'0' + frac % 10);
    }
    // Digits in the locale's own script, as the locale's formatter would give.
    const QString zero = locale.zeroDigit();
    if (zero != QLatin1String("0") && zero.size() == 1) {
        for (QChar &c : s)
            if (c >= u'0' && c <= u'9')
                c = QChar(zero.at(0).unicode() + (c.unicode() - u'0'));
    }
    return s;
}

// ---- tables -----------------------------------------------------------------

QString tableName(Table t)
{
    static const char *names[] = {"General", "Char", "Word", "Line", "2-Phrase", "3-Phrase", "4-Phrase"};
    return QString::fromLatin1(names[int(t)]);
}

QString tableOptionName(Table t)
{
    static const char *names[] = {"general", "chars", "words", "lines", "phrases2", "phrases3", "phrases4"};
    return QString::fromLatin1(names[int(t)]);
}

bool tableFromOptionName(const QString &name, Table *t)
{
    for (int i = 0; i < kTableCount; ++i) {
        if (tableOptionName(Table(i)) == name) {
            *t = Table(i);
            return true;
        }
    }
    return false;
}

QStringList generalLabels()
{
    return {QStringLiteral("Size:"), QStringLiteral("Total Chars:"), QStringLiteral("Unique Chars:"),
            QStringLiteral("Total Words:"), QStringLiteral("Unique Words:"),
            QStringLiteral("Total Lines:"), QStringLiteral("Unique Lines:")};
}

QStringList tableHeader(Table t)
{
    switch (t) {
    case Table::General: return {};
    case Table::Chars: return {QStringLiteral("Char"), QStringLiteral("Occurrence"), QStringLiteral("%")};
    case Table::Words: return {QStringLiteral("Word"), QStringLiteral("Occurrence"), QStringLiteral("%")};
    case Table::Lines: return {QStringLiteral("Line"), QStringLiteral("Occurrence"), QStringLiteral("%")};
    case Table::Phrases2: return {QStringLiteral("2 Word Phrase"), QStringLiteral("Occurrence")};
    case Table::Phrases3: return {QStringLiteral("3 Word Phrase"), QStringLiteral("Occurrence")};
    case Table::Phrases4: return {QStringLiteral("4 Word Phrase"), QStringLiteral("Occurrence")};
    }
    return {};
}

static const std::vector<FrequencyRow> *rowsOf(const AnalysisResult &r, Table t)
{
    switch (t) {
    case Table::General: return nullptr;
    case Table::Chars: return &r.chars;
    case Table::Words: return &r.words;
    case Table::Lines: return &r.lines;
    case Table::Phrases2: return &r.phrases[0];
    case Table::Phrases3: return &r.phrases[1];
    case Table::Phrases4: return &r.phrases[2];
    }
    return nullptr;
}

static qint64 totalOf(const AnalysisResult &r, Table t)
{
    switch (t) {
    case Table::Chars: return r.totalChars;
    case Table::Words: return r.totalWords;
    case Table::Lines: return r.totalLines;
    default: return 0;
    }
}

qsizetype tableRowCount(const AnalysisResult &r, Table t)
{
    if (t == Table::General)
        return 7;
    return qsizetype(rowsOf(r, t)->size());
}

QStringList tableRow(const AnalysisResult &r, Table t, qsizetype row, const QLocale &locale,
                     const TranslateFn &tr)
{
    if (t == Table::General) {
        const QString label = generalLabels().value(row);
        const QString shown = tr ? tr(label) : label;
        QString value;
        switch (row) {
        case 0: value = formatCount(r.size, locale) + QStringLiteral(" bytes"); break;
        case 1: value = formatCount(r.totalChars, locale); break;
        case 2: value = formatCount(qint64(r.chars.size()), locale); break;
        case 3: value = formatCount(r.totalWords, locale); break;
        case 4: value = formatCount(qint64(r.words.size()), locale); break;
        case 5: value = formatCount(r.totalLines, locale); break;
        case 6: value = formatCount(r.uniqueLines, locale); break;
        default: break;
        }
        return {shown, value};
    }
    const FrequencyRow &f = (*rowsOf(r, t))[size_t(row)];
    QStringList cells{f.text, QString::number(f.count)};
    if (t == Table::Chars || t == Table::Words || t == Table::Lines)
        cells << formatPercent(f.count, totalOf(r, t), locale);
    return cells;
}

QChar csvSeparatorFor(const QLocale &locale)
{
    const QString dp = locale.decimalPoint();
    return dp == QLatin1String(",") ? QChar(u';') : QChar(u',');
}

QString csvCell(const QString &cell, QChar separator)
{
    if (!cell.contains(separator) && !cell.contains(u'"'))
        return cell;
    QString s = cell;
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

static void appendCsvLine(QString &out, const QStringList &cells, QChar sep)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += sep;
        out += csvCell(cells[i], sep);
    }
    out += QLatin1String("\r\n");
}

QString exportCsv(const AnalysisResult &r, Table t, const QLocale &locale, QChar separator,
                  const TranslateFn &tr)
{
    QString out;
    if (t == Table::Chars || t == Table::Words || t == Table::Lines) {
        QStringList header = tableHeader(t);
        if (tr)
            for (QString &h : header)
                h = tr(h);
        appendCsvLine(out, header, separator);
    }
    if (t == Table::General) {
        for (qsizetype i = 0; i < 7; ++i)
            appendCsvLine(out, tableRow(r, t, i, locale, tr), separator);
        return out;
    }
    // The frequency tables may have millions of rows: no per-row lists.
    const std::vector<FrequencyRow> &rows = *rowsOf(r, t);
    const bool percent = t == Table::Chars || t == Table::Words || t == Table::Lines;
    const qint64 total = totalOf(r, t);
    for (const FrequencyRow &f : rows) {
        out += csvCell(f.text, separator);
        out += separator;
        out += QString::number(f.count);
        if (percent) {
            out += separator;
            out += csvCell(formatPercent(f.count, total, locale), separator);
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

QString DosyaAdiTavsiye(const QString &tableName, const QString &sourceFile)
{
    if (!sourceFile.isEmpty()) {
        const QFileInfo fi(sourceFile);
        if (fi.isFile())
            return fi.completeBaseName() + QLatin1Char('_') + tableName + QStringLiteral(".csv");
    }
    return tableName + QStringLiteral(".csv");
}

} // namespace analyzer
