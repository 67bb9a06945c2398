#pragma once
// Byte-level twins of a few line commands for scrivora-cli: they take the
// file's bytes and give the bytes the general path (decode, CR LF breaks, the
// command's own function, the file's line breaks, encode) writes, without the
// detour through UTF-16. Each returns std::nullopt when the input or an
// argument is one the twin does not cover (UTF-16, bytes that are not UTF-8,
// U+2028, an empty document, a text argument holding a line break, ...); the
// general path then runs. QtCore only.
#include "commands/FilterCommands.h"
#include "files/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <optional>
#include <vector>

// A file that is UTF-8 throughout (mark optional) and breaks lines with CR
// and LF only: the body, the mark, and the break the general path writes.
struct Utf8Document {
    const char *data = nullptr;   // after the mark
    qsizetype size = 0;
    bool bom = false;
    QByteArrayView eol;           // "\r\n", "\n" or "\r", as the load detects it
    bool uniformBreaks = false;   // every break in the body is eol already
    bool hasCr = false, hasLf = false;
};
std::optional<Utf8Document> utf8Document(QByteArrayView file);

// Offset of every line of valid UTF-8 bytes p[0, n) by the line-list rule
// (CR LF, lone CR, lone LF; no U+2028), then n; n must be below 4 GiB. scan
// is what isValidUtf8 found in the same bytes.
std::vector<quint32> utf8LineStarts(const char *p, qsizetype n, const Utf8Scan &scan);

// Where a twin writes the output file, piece by piece.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual void write(const char *bytes, qsizetype n) = 0;
};

// The output in pieces of a buffer that stays in the cache: no page of a
// whole-file copy to fault in, and the sink sees few, large writes.
class ByteOutput
{
public:
    static constexpr qsizetype kPiece = qsizetype(1) << 17;

    ByteOutput(ByteSink &sink, bool bom) : m_sink(sink), m_buf(kPiece, Qt::Uninitialized)
    {
        m_o = m_buf.data();
        if (bom)
            put("\xEF\xBB\xBF", 3);
    }
    // At least k bytes (k <= kPiece) to write into, then advance.
    char *room(qsizetype k)
    {
        if (m_buf.data() + kPiece - m_o < k)
            flush();
        return m_o;
    }
    void advance(qsizetype k) { m_o += k; }
    void put(const char *s, qsizetype k)
    {
        if (k > kPiece / 2) {
            flush();
            m_sink.write(s, k);
        } else if (k > 0) {
            std::memcpy(room(k), s, size_t(k));
            m_o += k;
        }
    }
    void put(QByteArrayView v) { put(v.data(), v.size()); }
    void flush()
    {
        if (m_o != m_buf.data())
            m_sink.write(m_buf.constData(), m_o - m_buf.constData());
        m_o = m_buf.data();
    }

private:
    ByteSink &m_sink;
    QByteArray m_buf;
    char *m_o = nullptr;
};

// Writes the mark when bom, then text with every break (CR LF, lone CR, lone
// LF) as eol, as withLineBreaks and the UTF-8 encoding write a document.
void putWithLineBreaks(QByteArrayView text, QByteArrayView eol, bool bom, ByteSink &out);

// Each returns false, having written nothing, when it leaves the input to the
// general path.
bool reverseLineSequenceUtf8(QByteArrayView file, ByteSink &out);
bool filterUsingTextUtf8(QByteArrayView file, FilterKind kind, const QString &needle, TextTest test,
                         bool caseSensitive, ByteSink &out);
// The English alphabet's case mapping (A-Z only).
bool asciiCaseUtf8(QByteArrayView file, bool upper, ByteSink &out);
bool base64EncodeUtf8(QByteArrayView file, ByteSink &out);
bool combineLinesUtf8(QByteArrayView file, const QString &between, ByteSink &out);
// Delete Empty Lines (lines of codes up to 32 only) or, with trulyEmpty,
// Delete Truly Empty Lines (lines of length 0); *deleted gets the count.
bool deleteEmptyLinesUtf8(QByteArrayView file, bool trulyEmpty, ByteSink &out, qint64 *deleted);

// The whole output of a twin in one array, or std::nullopt when it declines.
template <typename Twin>
std::optional<QByteArray> utf8Output(Twin twin)
{
    struct Collect : ByteSink {
        QByteArray bytes;
        void write(const char *b, qsizetype n) override { bytes.append(b, n); }
    } sink;
    if (!twin(static_cast<ByteSink &>(sink)))
        return std::nullopt;
    return sink.bytes;
}
