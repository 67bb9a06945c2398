// scrivora-cli compare: the Text Compare grid of two files, one line per
// compare record, with the status bar's totals on standard error.
#include "cli/CliCommand.h"
#include "commands/LineList.h"
#include "commands/Utf8LineCommands.h"
#include "files/TextEncoding.h"
#include "textdiff/Diff.h"
#include "textdiff/HashUnit.h"
#include "textdiff/UnifiedDiff.h"
#include "tools/CompareSource.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A file decoded the way opening a document decodes it, cut into lines by
// the line list rule, with one hash per line.
struct LineTable {
    CompareSource source;
    std::vector<quint32> hashes;
};

LineTable readLines(const QString &path, bool ignoreCase, bool ignoreWhiteSpace,
                    const QLocale &locale)
{
    LineTable t;
    t.source = splitCompareSource(cli::decodeArgumentFile(cli::readArgumentFile(path), path).text);
    t.hashes = hashCompareSource(t.source, ignoreCase, ignoreWhiteSpace, locale);
    return t;
}

// read(0) and read(1) side by side: the two files are independent.
template <class Read>
auto readBoth(Read read) -> std::pair<decltype(read(0)), decltype(read(0))>
{
    auto second = std::async(std::launch::async, [&] { return read(1); });
    decltype(read(0)) first;
    try {
        first = read(0);
    } catch (...) {
        second.wait();
        throw;
    }
    return {std::move(first), second.get()};
}

const char *kindName(TChangeKind k)
{
    switch (k) {
    case ckNone: return "match";
    case ckAdd: return "add";
    case ckDelete: return "delete";
    case ckModify: return "modify";
    }
    return "";
}

qsizetype digits(qint64 v)
{
    qsizetype d = 1;
    while (v >= 10) {
        v /= 10;
        ++d;
    }
    return d;
}

char16_t *putNumber(char16_t *out, qint64 v)
{
    const qsizetype d = digits(v);
    for (qsizetype i = d - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + v % 10);
        v /= 10;
    }
    return out + d;
}

char16_t *putText(char16_t *out, QStringView s)
{
    std::copy(s.utf16(), s.utf16() + s.size(), out);
    return out + s.size();
}

// One line per record, as the grid shows it: kind, line number in text 1
// (none for an add), line number in text 2 (none for a delete), text 1, text 2.
QString gridText(const std::vector<TCompareRec> &rows, const CompareSource &t1, const CompareSource &t2)
{
    qsizetype size = 0;
    for (const TCompareRec &r : rows) {
        size += qsizetype(std::strlen(kindName(r.Kind))) + 5;
        if (r.Kind != ckAdd)
            size += digits(r.oldIndex1 + 1) + t1.lengths[size_t(r.oldIndex1)];
        if (r.Kind != ckDelete)
            size += digits(r.oldIndex2 + 1) + t2.lengths[size_t(r.oldIndex2)];
    }
    QString out(size, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const TCompareRec &r : rows) {
        for (const char *k = kindName(r.Kind); *k; ++k)
            *o++ = char16_t(*k);
        *o++ = u'\t';
        if (r.Kind != ckAdd)
            o = putNumber(o, qint64(r.oldIndex1) + 1);
        *o++ = u'\t';
        if (r.Kind != ckDelete)
            o = putNumber(o, qint64(r.oldIndex2) + 1);
        *o++ = u'\t';
        if (r.Kind != ckAdd)
            o = putText(o, t1.line(r.oldIndex1));
        *o++ = u'\t';
        if (r.Kind != ckDelete)
            o = putText(o, t2.line(r.oldIndex2));
        *o++ = u'\n';
    }
    Q_ASSERT(o == reinterpret_cast<char16_t *>(out.data()) + size);
    return out;
}

// A file for the unified form: its bytes cut as patch cuts them, one hash per
// line. UTF-16 has no bytes patch could cut at its line feeds, so its text is
// compared as UTF-8.
// Gives back the whole pages of a read-only file mapping below offset upTo:
// they drop out of the resident set and are read again if touched.
void releaseMappedPages(const char *map, qsizetype mapSize, qsizetype upTo)
{
    const qsizetype page = qsizetype(sysconf(_SC_PAGESIZE));
    const qsizetype end = std::min(upTo, mapSize) / page * page;
    if (map && end > 0)
        madvise(const_cast<char *>(map), size_t(end), MADV_DONTNEED);
}

struct PatchSide {
    PatchLines lines;
    std::vector<quint32> hashes;
    // When lines.bytes are a mapping of the file: the file, and the offset
    // below which its pages were last given back.
    std::unique_ptr<QFile> mapped;
    qsizetype released = 0;

    // Gives back the pages before line i once a few megabytes have been passed.
    void releaseBefore(qsizetype i)
    {
        if (i < lines.count())
            releaseBelow(lines.starts[size_t(i)]);
    }
    void releaseBelow(qsizetype at)
    {
        if (mapped && at - released >= kReleaseStep) {
            releaseMappedPages(lines.bytes.constData(), lines.bytes.size(), at);
            released = at;
        }
    }
    // Whether bytes [from, end) are valid UTF-8, checked a few megabytes at a
    // time (cut after a line feed, which no sequence contains).
    bool validUtf8(qsizetype from)
    {
        const char *d = lines.bytes.constData();
        const qsizetype n = lines.bytes.size();
        bool valid = true;
        for (qsizetype at = from; valid && at < n;) {
            qsizetype end = std::min(n, at + kReleaseStep);
            if (const void *lf = end < n ? std::memchr(d + end, '\n', size_t(n - end)) : nullptr)
                end = static_cast<const char *>(lf) - d + 1;
            else
                end = n;
            valid = isValidUtf8(d + at, end - at);
            at = end;
            releaseBelow(at);
        }
        released = 0;
        return valid;
    }
    // Cuts the bytes into lines as splitPatchLines does, hashing each line
    // with patchLineHash if asked, in one pass that gives pages back behind it.
    void cut(bool hash)
    {
        const char *d = lines.bytes.constData();
        const qsizetype n = lines.bytes.size();
        lines.starts.assign(1, 0);
        for (qsizetype at = 0; at < n;) {
            const void *lf = std::memchr(d + at, '\n', size_t(n - at));
            const qsizetype next = lf ? static_cast<const char *>(lf) - d + 1 : n;
            if (hash)
                hashes.push_back(patchLineHash(QByteArrayView(d + at, next - at)));
            lines.starts.push_back(next);
            at = next;
            releaseBelow(at);
        }
        released = 0;
    }

    static constexpr qsizetype kReleaseStep = qsizetype(4) << 20;
};

// The file's bytes: a mapping where the file allows one, else read.
QByteArray fileBytes(const QString &path, std::unique_ptr<QFile> &mapped)
{
    auto f = std::make_unique<QFile>(path);
    if (f->open(QIODevice::ReadOnly) && !f->isSequential() && f->size() > 0) {
        if (const uchar *p = f->map(0, f->size())) {
            mapped = std::move(f);
            return QByteArray::fromRawData(reinterpret_cast<const char *>(p), qsizetype(mapped->size()));
        }
    }
    return cli::readArgumentFile(path);
}

PatchSide readPatchSide(const QString &path, bool ignoreCase, bool ignoreWhiteSpace, const QLocale &locale)
{
    PatchSide s;
    QByteArray bytes = fileBytes(path, s.mapped);
    // Only UTF-16 needs the decoded text; otherwise the bytes serve as they
    // are and the encoding (for the folding options) is whether they are UTF-8.
    const BomKind bom = detectBom(bytes);
    const bool utf16 = bom == BomKind::Utf16LE || bom == BomKind::Utf16BE;
    const bool exact = !ignoreCase && !ignoreWhiteSpace;
    TextEncoding encoding = TextEncoding::Utf16LE;
    if (utf16) {
        s.lines = splitPatchLines(cli::decodeArgumentFile(bytes, path).text.toUtf8());
        s.mapped.reset();
        if (exact)
            s.hashes = patchLineHashes(s.lines);
    } else {
        s.lines.bytes = std::move(bytes);
        const bool utf8 = s.validUtf8(bom == BomKind::Utf8 ? 3 : 0);
        if (!utf8 && bom == BomKind::Utf8)
            cli::decodeArgumentFile(s.lines.bytes, path);   // refuses a broken file behind a UTF-8 mark
        encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi;
        s.cut(exact);
    }
    if (exact)
        return s;
    const qsizetype n = s.lines.count();
    s.hashes.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        // The folding options compare the text of the lines, line breaks and
        // byte-order mark aside.
        QByteArrayView c = s.lines.content(i);
        if (i == 0 && c.startsWith("\xEF\xBB\xBF"))
            c = c.sliced(3);
        const QString text = encoding == TextEncoding::Ansi ? decodeAnsi(c.toByteArray()) : QString::fromUtf8(c);
        s.hashes.push_back(ComputeLineHash(text, ignoreCase, ignoreWhiteSpace, locale));
        s.releaseBefore(i);
    }
    s.released = 0;
    return s;
}

// "NAME<TAB>modification time" as diff writes it.
QByteArray patchLabel(const QString &path)
{
    const QDateTime t = QFileInfo(path).lastModified();
    const int offset = t.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString stamp = t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QStringLiteral("000000 ")
            + (offset < 0 ? u'-' : u'+') + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QChar(u'0'))
                                                  .arg(minutes % 60, 2, 10, QChar(u'0'));
    return QFile::encodeName(path) + '\t' + stamp.toLatin1();
}

int runUnified(cli::Invocation &inv, TDiffAlgorithm algorithm, bool ignoreCase, bool ignoreWhiteSpace)
{
    int context = 3;
    const QString n = inv.opt(QStringLiteral("--unified"));
    if (!n.isEmpty())
        context = int(cli::boundedArg(n, "--unified", 0, cli::kInt32Max));
    auto sides = readBoth([&](int i) {
        return readPatchSide(inv.args.at(i), ignoreCase, ignoreWhiteSpace, inv.locale);
    });
    PatchSide &a = sides.first, &b = sides.second;
    // Only the matched pairs are kept, taken from the rows as they leave the
    // comparison; the pages of the lines they have passed are given back.
    const bool exact = !ignoreCase && !ignoreWhiteSpace;
    std::vector<LinePair> matches;
    TDiff diff;
    diff.SetRowSink([&](std::span<const TCompareRec> rows) {
        const size_t before = matches.size();
        appendMatchedLines(matches, rows, a.lines, b.lines, exact);
        if (matches.size() > before) {
            a.releaseBefore(matches.back().line1);
            b.releaseBefore(matches.back().line2);
        }
    });
    try {
        diff.Execute(a.hashes, b.hashes, algorithm);
    } catch (const EDiffError &e) {
        throw cli::IoError{QString::fromUtf8(e.what())};
    }
    inv.writesDocument = false;
    inv.outputIsBytes = true;
    a.released = b.released = 0;
    inv.outputBytes = unifiedDiff(a.lines, b.lines, matches, context, patchLabel(inv.args.at(0)),
                                  patchLabel(inv.args.at(1)), [&](qsizetype line1, qsizetype line2) {
                                      a.releaseBefore(line1);
                                      b.releaseBefore(line2);
                                  });
    inv.exitAfterOutput = inv.outputBytes.isEmpty() ? cli::ExitOk : cli::ExitRefused;
    return cli::ExitOk;
}

// A UTF-8 file (mark optional) read through a mapping and walked line by line
// on its bytes, twice: once for the hashes, once for the rows. Pages behind
// the walk are given back, so the text never stays resident as a whole.
class Utf8LineFile
{
public:
    // False when the file is not one: unreadable, UTF-16, not UTF-8, 4 GiB or more.
    bool open(const QString &path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly) || m_file.isSequential() || m_file.size() >= (qint64(1) << 32))
            return false;
        qsizetype n = qsizetype(m_file.size());
        const char *p = "";
        if (n > 0) {
            p = reinterpret_cast<const char *>(m_file.map(0, n));
            if (!p)
                return false;
            m_map = p;
            m_mapSize = n;
        }
        if (n >= 2 && (std::memcmp(p, "\xFF\xFE", 2) == 0 || std::memcmp(p, "\xFE\xFF", 2) == 0))
            return false;
        if (n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
            p += 3;
            n -= 3;
        }
        Utf8Scan scan;
        if (!isValidUtf8(p, n, &scan))
            return false;
        m_p = p;
        m_n = n;
        m_cr = scan.cr;
        release(m_mapSize);
        return true;
    }

    std::vector<quint32> hashes()
    {
        std::vector<quint32> h;
        rewind();
        while (const std::optional<QByteArrayView> l = next())
            h.push_back(Utf8TextCrc32(l->data(), l->size()));
        release(m_mapSize);
        return h;
    }

    void rewind()
    {
        m_at = 0;
        m_line = 0;
        m_released = 0;
    }
    qsizetype lineNumber() const { return m_line; }
    // The next line without its break, or nothing after the last line (a
    // final break adds no line). Breaks: CR LF, lone CR, lone LF.
    std::optional<QByteArrayView> next()
    {
        if (m_at >= m_n)
            return std::nullopt;
        const char *from = m_p + m_at;
        const qsizetype left = m_n - m_at;
        const char *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(left)));
        qsizetype end = lf ? lf - m_p : m_n;
        if (m_cr) {
            if (const void *cr = std::memchr(from, '\r', size_t(end - m_at)))
                end = static_cast<const char *>(cr) - m_p;
        }
        const QByteArrayView line(from, end - m_at);
        m_at = end + 1;
        if (end + 1 < m_n && m_p[end] == '\r' && m_p[end + 1] == '\n')
            ++m_at;
        ++m_line;
        if (m_at - m_released >= kReleaseEvery)
            release(m_p - m_map + m_at - kReleaseEvery / 2);   // keep the line just handed out
        return line;
    }

private:
    static constexpr qsizetype kReleaseEvery = qsizetype(2) << 20;

    // Gives back the whole pages of the mapping below offset `upTo`.
    void release(qsizetype upTo)
    {
        releaseMappedPages(m_map, m_mapSize, upTo);
        m_released = std::max<qsizetype>(0, upTo - (m_p - m_map));
    }

    QFile m_file;
    const char *m_map = nullptr;
    qsizetype m_mapSize = 0;
    const char *m_p = "";
    qsizetype m_n = 0;
    bool m_cr = false;
    qsizetype m_at = 0;        // offset of the next line in m_p
    qsizetype m_line = 0;      // lines handed out
    qsizetype m_released = 0;  // offset in m_p below which the pages were given back
};

// Output in blocks of a fixed buffer.
class RowWriter
{
public:
    explicit RowWriter(ByteSink &sink) : m_sink(sink) {}
    ~RowWriter() = default;

    void put(QByteArrayView v)
    {
        if (m_used + v.size() > qsizetype(sizeof m_buf)) {
            flush();
            if (v.size() > qsizetype(sizeof m_buf) / 2) {
                m_sink.write(v.data(), v.size());
                return;
            }
        }
        std::memcpy(m_buf + m_used, v.data(), size_t(v.size()));
        m_used += v.size();
    }
    void put(char c)
    {
        if (m_used == qsizetype(sizeof m_buf))
            flush();
        m_buf[m_used++] = c;
    }
    void putNumber(qint64 v)
    {
        char number[24];
        char *e = number + sizeof number, *o = e;
        do {
            *--o = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        put(QByteArrayView(o, e - o));
    }
    void flush()
    {
        if (m_used > 0)
            m_sink.write(m_buf, m_used);
        m_used = 0;
    }

private:
    ByteSink &m_sink;
    char m_buf[1 << 17];
    qsizetype m_used = 0;
};

// The grid of two UTF-8 files written as the records come out of the
// comparison, the lines as the files hold them; false leaves them to runCompare.
bool compareUtf8(cli::Invocation &inv, ByteSink &sink)
{
    cli::rejectDocumentOutputOptions(inv);
    if (inv.has(QStringLiteral("--unified")) || inv.has(QStringLiteral("--ignore-case"))
        || inv.has(QStringLiteral("--ignore-whitespace")))
        return false;
    TDiffAlgorithm algorithm = algNP;
    const QString a = inv.opt(QStringLiteral("--algorithm"), QStringLiteral("np")).trimmed().toLower();
    if (a == QLatin1String("nd"))
        algorithm = algND;
    else if (a != QLatin1String("np"))
        return false;
    Utf8LineFile file1, file2;
    if (!file1.open(inv.args.at(0)) || !file2.open(inv.args.at(1)))
        return false;
    auto second = std::async(std::launch::async, [&] { return file2.hashes(); });
    const std::vector<quint32> hashes1 = file1.hashes();
    const std::vector<quint32> hashes2 = second.get();

    // Each file's lines come out in order (an add row takes none of text 1, a
    // delete row none of text 2), so both are read again from the start.
    file1.rewind();
    file2.rewind();
    auto out = std::make_unique<RowWriter>(sink);
    const auto lineOf = [](Utf8LineFile &f, qint32 index) {
        const std::optional<QByteArrayView> l = f.lineNumber() == index ? f.next() : std::nullopt;
        if (!l)
            throw EDiffError("oops!");
        return *l;
    };
    TDiff diff;
    diff.SetRowSink([&](std::span<const TCompareRec> rows) {
        for (const TCompareRec &r : rows) {
            out->put(QByteArrayView(kindName(r.Kind)));
            out->put('\t');
            if (r.Kind != ckAdd)
                out->putNumber(qint64(r.oldIndex1) + 1);
            out->put('\t');
            if (r.Kind != ckDelete)
                out->putNumber(qint64(r.oldIndex2) + 1);
            out->put('\t');
            if (r.Kind != ckAdd)
                out->put(lineOf(file1, r.oldIndex1));
            out->put('\t');
            if (r.Kind != ckDelete)
                out->put(lineOf(file2, r.oldIndex2));
            out->put('\n');
        }
    });
    try {
        diff.Execute(hashes1, hashes2, algorithm);
    } catch (const EDiffError &e) {
        throw cli::IoError{QString::fromUtf8(e.what())};
    }
    out->flush();

    const TDiffStats s = diff.DiffStats();
    inv.writesDocument = false;
    inv.messages << QStringLiteral("Matches: %1").arg(s.matches)
                 << QStringLiteral("Modifies: %1").arg(s.modifies)
                 << QStringLiteral("Adds: %1").arg(s.adds)
                 << QStringLiteral("Deletes: %1").arg(s.deletes);
    return true;
}

int runCompare(cli::Invocation &inv)
{
    cli::rejectDocumentOutputOptions(inv);
    TDiffAlgorithm algorithm = algNP;
    if (inv.has(QStringLiteral("--algorithm"))) {
        const QString a = inv.opt(QStringLiteral("--algorithm")).trimmed().toLower();
        if (a == QLatin1String("nd"))
            algorithm = algND;
        else if (a != QLatin1String("np"))
            throw cli::UsageError{
                QStringLiteral("--algorithm must be np or nd, not \"%1\"").arg(inv.opt(QStringLiteral("--algorithm")))};
    }
    const bool ignoreCase = inv.has(QStringLiteral("--ignore-case"));
    const bool ignoreWhiteSpace = inv.has(QStringLiteral("--ignore-whitespace"));
    if (inv.has(QStringLiteral("--unified")))
        return runUnified(inv, algorithm, ignoreCase, ignoreWhiteSpace);

    const auto sources = readBoth([&](int i) {
        return readLines(inv.args.at(i), ignoreCase, ignoreWhiteSpace, inv.locale);
    });
    const LineTable &source1 = sources.first, &source2 = sources.second;

    TDiff diff;
    try {
        diff.Execute(source1.hashes, source2.hashes, algorithm);
    } catch (const EDiffError &e) {
        throw cli::IoError{QString::fromUtf8(e.what())};
    }
    inv.writesDocument = false;
    inv.output = gridText(diff.CompareList(), source1.source, source2.source);

    const TDiffStats s = diff.DiffStats();
    inv.messages << QStringLiteral("Matches: %1").arg(s.matches)
                 << QStringLiteral("Modifies: %1").arg(s.modifies)
                 << QStringLiteral("Adds: %1").arg(s.adds)
                 << QStringLiteral("Deletes: %1").arg(s.deletes);
    return cli::ExitOk;
}

const cli::CliRegistrar registrar({
    {QStringLiteral("compare"),
     QStringLiteral("line-by-line comparison of two files, one row per line pair (Compare Side by Side...)"),
     QStringLiteral("FILE1 FILE2 [--algorithm np|nd] [--ignore-case] [--ignore-whitespace] [--unified[=N]]"),
     {{QStringLiteral("--algorithm"), true,
       QStringLiteral("np: sequence comparison (default); nd: difference algorithm (always a shortest script)")},
      {QStringLiteral("--ignore-case"), false, QStringLiteral("lines that differ only in letter case match")},
      {QStringLiteral("--ignore-whitespace"), false,
       QStringLiteral("lines that differ only in white space match")},
      {QStringLiteral("--unified"), false,
       QStringLiteral("the unified diff format with N lines of context (default 3), for patch; "
                      "exit status 1 when the files differ"),
       true}},
     2,
     runCompare,
     true,
     false,
     [](QByteArrayView, cli::Invocation &inv, ByteSink &out) { return compareUtf8(inv, out); }},
});

} // namespace
