#pragma once
// The request a later start sends to the running editor: "SCV1", a big-endian
// 32-bit length of the UTF-8 path (0xFFFFFFFF when there is none), the path.
// The bytes come from another process, so the reader trusts nothing. QtCore only.
#include <QByteArray>
#include <QString>

inline constexpr quint32 kInstanceFrameMaxPath = 1u << 20;

// The frame for path; an empty path is sent as "no path".
QByteArray encodeInstanceFrame(const QString &path);

struct InstanceFrame {
    enum class Status {
        Incomplete,  // a valid start; more bytes must come
        Invalid,     // not ours, or a length above kInstanceFrameMaxPath
        Complete
    };
    Status status = Status::Incomplete;
    QString path;        // when Complete; empty for "no path"
    qsizetype size = 0;  // bytes of the complete frame
};

// Reads the frame at the start of the bytes received so far.
InstanceFrame readInstanceFrame(const QByteArray &received);
// How many bytes the reader needs to see at most.
inline constexpr qsizetype kInstanceFrameMaxSize = 8 + qsizetype(kInstanceFrameMaxPath);
