#include "tools/Analyzer.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <numeric>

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

// Sorts rows case-insensitively by a locale, computing the collation keys in
// slices; rows that collate equal keep the exact code order.
class RowSorter {
public:
    void start(std::vector<FrequencyRow> *rows, QCollator *collator)
    {
        m_rows = rows;
        m_collator = collator;
        m_keys.clear();
        m_keys.reserve(rows->size());
    }
    // Returns the units of work done; done() after the final sort.
    qint64 step(qint64 budget)
    {
        qint64 used = 0;
        while (m_keys.size() < m_rows->size() && used < budget) {
            const QString &t = (*m_rows)[m_keys.size()].text;
            m_keys.push_back(m_collator->sortKey(t));
            used += 16 + t.size();
        }
        if (m_keys.size() == m_rows->size() && !m_sorted) {
            std::vector<uint32_t> order(m_rows->size());
            std::iota(order.begin(), order.end(), 0u);
            std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
                const int c = m_keys[a].compare(m_keys[b]);
                if (c != 0)
                    return c < 0;
                return (*m_rows)[a].text < (*m_rows)[b].text;
            });
            std::vector<FrequencyRow> sorted;
            sorted.reserve(order.size());
            for (uint32_t i : order)
                sorted.push_back(std::move((*m_rows)[i]));
            *m_rows = std::move(sorted);
            m_keys.clear();
            m_keys.shrink_to_fit();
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
    void reset() { m_sorted = false; }

private:
    std::vector<FrequencyRow> *m_rows = nullptr;
    QCollator *m_collator = nullptr;
    std::vector<QCollatorSortKey> m_keys;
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
    QCollator collator;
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
    // Table sorting.
    RowSorter sorter;
    int sortingTable = 0;    // phrase table being sorted
    // Phrases.
    // Groups the phrases of one length (level 0: two words) by sorting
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
        int shift = 0, keyBits = 0;
        uint32_t groups = 0;
        static constexpr int kDigitBits = 11;

        void start(Impl *impl, int level)
        {
            d = impl;
            L = level;
            stage = Build;
            cursor = 0;
            maxKey = 0;
            keys.clear();
            pos.clear();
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
                    keyBits = bitsFor(maxKey);
                    shift = 0;
                    cursor = 0;
                    keys2.resize(keys.size());
                    pos2.resize(pos.size());
                    stage = keys.empty() ? Finished : Hist;
                }
                break;
            }
            case Hist:
                if (cursor == 0)
                    hist.assign(size_t(1) << kDigitBits, 0);
                for (size_t i = cursor; i < end; ++i)
                    ++hist[(keys[i] >> shift) & ((1u << kDigitBits) - 1)];
                cursor = end;
                if (cursor == n) {
                    size_t sum = 0;
                    for (size_t &h : hist) {
                        const size_t c = h;
                        h = sum;
                        sum += c;
                    }
                    cursor = 0;
                    stage = Scatter;
                }
                break;
            case Scatter:
                for (size_t i = cursor; i < end; ++i) {
                    const size_t o = hist[(keys[i] >> shift) & ((1u << kDigitBits) - 1)]++;
                    keys2[o] = keys[i];
                    pos2[o] = pos[i];
                }
                cursor = end;
                if (cursor == n) {
                    std::swap(keys, keys2);
                    std::swap(pos, pos2);
                    shift += kDigitBits;
                    cursor = 0;
                    stage = shift >= keyBits ? Runs : Hist;
                    if (stage == Runs) {
                        keys2 = {};
                        pos2 = {};
                    }
                }
                break;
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
    std::vector<QCollatorSortKey> wordKeys;
    std::vector<uint32_t> wordClass;
    int classBits = 1;
    NgramGrouper grouper;

    Impl(const QLocale &loc, const AnalyzerOptions &o)
        : opt(o), locale(loc), collator(collationLocale(loc))
    {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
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
            res.words.reserve(words.entries.size());
            for (const auto &e : words.entries) {
                res.words.push_back({e.key.toString(), e.count});
                res.totalWords += e.count;
            }
            words.clear();
            sorter.start(&res.words, &collator);
            nextPhase(Phase::WordTable);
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
            res.uniqueLines = qint64(lineTable.entries.size());
            if (opt.countLineTable) {
                res.lines.reserve(lineTable.entries.size());
                for (const auto &e : lineTable.entries)
                    res.lines.push_back({e.key.toString(), e.count});
            }
            lineTable.clear();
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
            wordKeys.push_back(collator.sortKey(w.toString()));
            used += 16 + w.size();
        }
        if (wordKeys.size() == ents.size()) {
            // Words that collate equal ignoring case form one class; a phrase is
            // identified by the classes of its words.
            std::vector<uint32_t> order(ents.size());
            std::iota(order.begin(), order.end(), 0u);
            std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
                return wordKeys[a].compare(wordKeys[b]) < 0;
            });
            wordClass.assign(ents.size(), 0);
            uint32_t cls = 0;
            for (size_t i = 0; i < order.size(); ++i) {
                if (i > 0 && wordKeys[order[i - 1]].compare(wordKeys[order[i]]) != 0)
                    ++cls;
                wordClass[order[i]] = cls;
            }
            wordKeys = {};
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
                sorter.reset();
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
                sorter.reset();
                sorter.start(&res.phrases[sortingTable], &collator);
            }
        }
        return used;
    }

    qint64 doTable(qint64 budget, Phase next)
    {
        const qint64 used = sorter.step(budget);
        if (sorter.done()) {
            sorter.reset();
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
    const qsizetype n = tableRowCount(r, t);
    for (qsizetype i = 0; i < n; ++i)
        appendCsvLine(out, tableRow(r, t, i, locale, tr), separator);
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
