/*
 * Encodes and parses the request frame a later start sends to the running editor.
 * encodeInstanceFrame writes the magic, a big-endian length and the UTF-8 path. readInstanceFrame
 * checks the same layout on a receive buffer that may still be growing, and reports Incomplete
 * until the whole frame is there.
 */
#include "core/InstanceFrame.h"

#include <QtEndian>

namespace {
constexpr char kMagic[4] = {'S', 'C', 'V', '1'};
constexpr quint32 kNoPath = 0xFFFFFFFFu;
}

QByteArray encodeInstanceFrame(const QString &path)
{
    QByteArray frame(kMagic, 4);
    const QByteArray utf8 = path.toUtf8();
    char lenBytes[4];
    // An empty path is sent as kNoPath rather than 0; either way the reader returns an empty path.
    qToBigEndian(path.isEmpty() ? kNoPath : quint32(utf8.size()), lenBytes);
    frame.append(lenBytes, 4);
    frame.append(utf8);
    return frame;
}

InstanceFrame readInstanceFrame(const QByteArray &received)
{
    InstanceFrame f;
    // Fewer than 8 bytes cannot yet show both the magic and the length, so the result stays
    // Incomplete even if the bytes are not ours.
    if (received.size() < 8)
        return f;
    if (!received.startsWith(QByteArrayView(kMagic, 4))) {
        f.status = InstanceFrame::Status::Invalid;
        return f;
    }
    const quint32 len = qFromBigEndian<quint32>(received.constData() + 4);
    // The length is capped before anything waits on it, so a peer can never make the reader need
    // more than kInstanceFrameMaxSize bytes.
    if (len != kNoPath && len > kInstanceFrameMaxPath) {
        f.status = InstanceFrame::Status::Invalid;
        return f;
    }
    // Example: a 3-byte path needs 11 bytes. With 10 received the result stays Incomplete; with 11
    // or more it is Complete with size 11, and any extra bytes are left to the caller.
    const qsizetype need = 8 + (len == kNoPath ? 0 : qsizetype(len));
    if (received.size() < need)
        return f;
    f.status = InstanceFrame::Status::Complete;
    f.size = need;
    if (len != kNoPath)
        f.path = QString::fromUtf8(received.constData() + 8, qsizetype(len));
    return f;
}
