// The analyzer's counting of repeated 2- to 4-word phrases (see AnalyzerCounting.h).
#include "tools/AnalyzerCounting.h"
#include "tools/AnalyzerSort.h"

#include <algorithm>

namespace analyzer {

namespace {

// Bits needed to write v (at least 1).
int bitsFor(quint64 v)
{
    // Examples: bitsFor(0) = 1, bitsFor(5) = 3, bitsFor(2048) = 12.
    int b = 1;
    while (b < 64 && (v >> b) != 0)
        ++b;
    return b;
}

} // namespace

// Groups the phrases of one length (level 0: two words) by sorting (group of
// the phrase one word shorter ending before, class of the last word) keys
// with a stable radix sort, in slices.
struct PhraseCounter::Grouper {
    PhraseCounter *d = nullptr;
    int L = 0;
    enum Stage { Build, Hist, Scatter, Runs, Finished } stage = Finished;
    // This is the position in the current stage's input, so a stage can be spread over many step
    // calls.
    size_t cursor = 0;
    // keys[i] is the key of the phrase ending at word pos[i]. keys2 and pos2 are the scatter
    // targets, swapped in after every pass.
    std::vector<quint64> keys, keys2;
    std::vector<quint32> pos, pos2;
    // gidCur receives this level's group per end position in Runs. The next start turns it into
    // gidPrev.
    std::vector<quint32> gidPrev, gidCur;
    // There are passes × 2048 bucket counts, later turned into start offsets.
    std::vector<size_t> hist;
    quint64 maxKey = 0;
    int passes = 0, pass = 0;
    quint32 groups = 0;
    // Keys are sorted 11 bits at a time, so a 40-bit key needs ceil(40 / 11) = 4 passes.
    static constexpr int kDigitBits = 11;
    static constexpr quint64 kDigitMask = (quint64(1) << kDigitBits) - 1;

    // Next scatter pass, skipping digits that every key shares.
    void nextPass()
    {
        const size_t n = keys.size();
        // A pass whose digit is the same in every key would leave the order unchanged, so it is
        // skipped. The first non-empty bucket decides: if it holds all n keys, the digit is
        // shared; otherwise scattering is needed.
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
        // After the last pass only keys and pos are read, so the scratch arrays are dropped.
        if (pass >= passes) {
            keys2 = {};
            pos2 = {};
            hist = {};
            stage = Runs;
        } else {
            stage = Scatter;
        }
    }

    void start(PhraseCounter *counter, int level)
    {
        d = counter;
        L = level;
        stage = Build;
        cursor = 0;
        maxKey = 0;
        keys.clear();
        pos.clear();
        keys.reserve(d->m_seq.size());
        pos.reserve(d->m_seq.size());
        if (level > 0)
            std::swap(gidPrev, gidCur);
        gidCur.assign(d->m_seq.size(), 0);
        groups = 0;
    }
    bool done() const { return stage == Finished; }

    qint64 step(qint64 budget, std::vector<FrequencyRow> &table)
    {
        const size_t n = stage == Build ? d->m_seq.size() : keys.size();
        // At most budget items are handled, and at least one.
        const size_t end = std::min(n, cursor + size_t(std::max<qint64>(budget, 1)));
        const size_t from = cursor;
        switch (stage) {
        case Build: {
            // A phrase of L + 2 words ends at i only if the run ending there is that long. Runs
            // are capped at 4, so level 2 needs exactly 4.
            const quint8 need = quint8(L + 2);
            for (size_t i = cursor; i < end; ++i) {
                if (d->m_runAt[i] < need)
                    continue;
                const quint64 head = L == 0 ? d->m_wordClass[d->m_seq[i - 1]] : gidPrev[i - 1];
                // The last word's class fills the low m_classBits bits, so equal keys mean equal
                // phrases. For example, head 5 and class 2 with 3 bits give 42.
                const quint64 key = (head << d->m_classBits) | d->m_wordClass[d->m_seq[i]];
                keys.push_back(key);
                pos.push_back(quint32(i));
                maxKey = std::max(maxKey, key);
            }
            cursor = end;
            if (cursor == n) {
                gidPrev = {};
                // For example, maxKey 42 needs 6 bits, which is one pass.
                passes = (bitsFor(maxKey) + kDigitBits - 1) / kDigitBits;
                cursor = 0;
                keys2.resize(keys.size());
                pos2.resize(pos.size());
                // A length with no phrases ends at once, with no groups and no rows.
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
                // Prefix sums turn the counts into bucket starts; counts 3, 0, 2 become 0, 3, 3.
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
                // The post-increment keeps equal digits in input order. That makes the sort
                // stable, so tied keys stay in text order.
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
                const quint32 g = groups++;
                for (size_t k = cursor; k < j; ++k)
                    gidCur[pos[k]] = g;
                if (j - cursor > 1 && (d->m_tables >> L & 1))
                    table.push_back({d->phraseText(pos[cursor], L + 2), qint64(j - cursor)});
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
        // This returns at least 1, so a driver always sees progress.
        return std::max<qint64>(qint64(cursor > from ? cursor - from : end - from), 1);
    }
};

// Words are numbered case-sensitively, so each exact form keeps its spelling for phraseText.
// Case-insensitive matching comes only from the classes.
PhraseCounter::PhraseCounter(const QLocale &locale, int tables)
    : m_words(0, LineHashSet::Case::Sensitive),
      m_wordKeys(collationLocale(locale), kTableCollation),
      m_tables(tables),
      m_grouper(std::make_unique<Grouper>())
{
}

PhraseCounter::~PhraseCounter() = default;

int PhraseCounter::groupingWords() const
{
    return m_stage == Groups ? m_grouper->L + 2 : 0;
}

qint64 PhraseCounter::step(const LineViews &lines, ScanCursor &at, qint64 budget,
                           std::vector<FrequencyRow> *tables)
{
    switch (m_stage) {
    case Scan: return scan(lines, at, budget);
    // Each call runs only the current stage. Stages advance when one finishes, so a scan never
    // shares a call with keying.
    case WordKeys: return keyWords(budget);
    case Groups: return group(budget, tables);
    case Done: break;
    }
    return 1;
}

void PhraseCounter::addWord(QStringView w)
{
    // The number returned indexes m_words.at, which phraseText relies on.
    const qsizetype id = m_words.add(w);
    // m_run counts the words since the last break, capped at 4. m_runAt thus tells how far back a
    // phrase ending at a word may reach.
    m_run = std::min(m_run + 1, 4);
    m_seq.push_back(quint32(id));
    m_runAt.push_back(quint8(m_run));
}

qint64 PhraseCounter::scan(const LineViews &lines, ScanCursor &at, qint64 budget)
{
    qint64 used = 0;
    while (!at.atEnd(lines) && used < budget) {
        // Lines are trimmed first. A trimmed line's end counts as a space delimiter, so runs carry
        // on into the next line.
        const QStringView t = trimmedBlank(lines[at.line]);
        const qsizetype n = t.size();
        const qsizetype from = at.pos;
        qsizetype pos = at.pos;
        // The budget is checked before each word, so a line may be left midway and resumed at
        // at.pos.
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
            addWord(w);
            // A separator other than a space ends the run after this word, so no phrase crosses
            // it.
            if (delim != u' ')
                m_run = 0;
        }
        at.pos = pos;
        used += pos - from;
        at.units += pos - from;
        if (pos >= n) {
            // Charging the trimmed-off ends and the line end makes at.units advance by the line's
            // full size plus one.
            const qint64 rest = lines[at.line].size() + 1 - n;  // trimmed ends and the line end
            used += rest;
            at.units += rest;
            ++at.line;
            at.pos = 0;
        }
    }
    if (at.atEnd(lines)) {
        m_wordKeys.clear();
        m_wordKeys.reserve(m_words.size());
        m_stage = WordKeys;
    }
    return std::max<qint64>(used, 1);
}

qint64 PhraseCounter::keyWords(qint64 budget)
{
    qint64 used = 0;
    while (m_wordKeys.size() < m_words.size() && used < budget) {
        const QStringView w = m_words.at(m_wordKeys.size());
        m_wordKeys.add(w);
        // Each word costs 16 plus its length.
        used += 16 + w.size();
    }
    if (m_wordKeys.size() == m_words.size()) {
        // Words that collate equal ignoring case form one class; a phrase is
        // identified by the classes of its words.
        std::vector<bool> equalToPrevious;
        // Classes are numbered in collation order. For example, "cat", "The" and "the" give cat 0
        // and both forms of the word the class 1.
        const std::vector<quint32> order = m_wordKeys.order(true, &equalToPrevious);
        m_wordClass.assign(order.size(), 0);
        quint32 cls = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && !equalToPrevious[i])
                ++cls;
            m_wordClass[order[i]] = cls;
        }
        m_wordKeys.clear();
        // For example, class numbers up to 4 need 3 bits.
        m_classBits = bitsFor(cls);
        used += qint64(order.size());
        m_grouper->start(this, 0);
        m_stage = Groups;
    }
    return std::max<qint64>(used, 1);
}

QString PhraseCounter::phraseText(size_t last, int words) const
{
    QString s;
    // The words ending at `last` are joined with single spaces, so `last` must be at least words −
    // 1.
    for (size_t p = last + 1 - size_t(words); p <= last; ++p) {
        if (!s.isEmpty())
            s += u' ';
        s += m_words.at(m_seq[p]);
    }
    return s;
}

qint64 PhraseCounter::group(qint64 budget, std::vector<FrequencyRow> *tables)
{
    // tables is indexed by level, so the caller supplies three vectors.
    const qint64 used = m_grouper->step(budget, tables[m_grouper->L]);
    if (m_grouper->done()) {
        // Another level is grouped only if some longer table is wanted, because it needs this
        // level's groups. tables = 1 stops after two words; tables = 4 groups levels 0 and 1
        // without rows, then lists level 2.
        if (m_grouper->L < 2 && (m_tables >> (m_grouper->L + 1)) != 0) {
            m_grouper->start(this, m_grouper->L + 1);
        } else {
            // After the last level all working memory is released.
            m_grouper.reset();
            m_seq = {};
            m_runAt = {};
            m_wordClass = {};
            m_words.clear();
            m_stage = Done;
        }
    }
    return used;
}

} // namespace analyzer
