#pragma once
// Shared pieces of the fuzz targets: a check that stays on in release builds,
// and a reader that cuts the fuzzer's bytes into the arguments of a call.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken rule is a crash, so libFuzzer keeps the input that shows it.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

// A surrogate without its partner: text no UTF-8 or UTF-32 form can hold.
inline bool hasLoneSurrogate(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (s.at(i).isSurrogate())
            return true;
    }
    return false;
}

// A scratch folder's template for a target that writes files on every input:
// in memory (/dev/shm) where there is one, so the disk does not set the pace.
inline QString scratchTemplate(const char *name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/scrivora-fuzz-%1-XXXXXX").arg(QLatin1String(name));
}

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data)), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    size_t remaining() const { return m_size - m_pos; }

    quint8 byte()
    {
        return empty() ? 0 : quint8(m_data[m_pos++]);
    }
    bool flag() { return byte() & 1; }
    // A value in [0, n); 0 when n is 0.
    unsigned pick(unsigned n) { return n ? byte() % n : 0; }
    qint64 int64()
    {
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return qint64(v);
    }
    // Small numbers most of the time, the extremes sometimes.
    qint64 count()
    {
        switch (pick(8)) {
        case 0: return int64();
        case 1: return -qint64(byte());
        default: return byte();
        }
    }
    // Bytes up to the next separator (or the end): one argument.
    QByteArray bytes(char separator = '\0')
    {
        const size_t start = m_pos;
        const void *nul = std::memchr(m_data + start, separator, m_size - start);
        const size_t end = nul ? size_t(static_cast<const char *>(nul) - m_data) : m_size;
        m_pos = nul ? end + 1 : end;
        return QByteArray(m_data + start, qsizetype(end - start));
    }
    QString text() { return QString::fromUtf8(bytes()); }
    // Everything not read yet.
    QByteArray rest()
    {
        const QByteArray r(m_data + m_pos, qsizetype(m_size - m_pos));
        m_pos = m_size;
        return r;
    }
    // The rest as UTF-16 code units (lone surrogates included).
    QString restUtf16()
    {
        const QByteArray r = rest();
        return QString(reinterpret_cast<const QChar *>(r.constData()), r.size() / 2);
    }

private:
    const char *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
