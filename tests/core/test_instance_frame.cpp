// The request frame a later start sends to the running editor, as the owner
// reads it from bytes that may come from anyone.
#include "core/InstanceFrame.h"

#include <gtest/gtest.h>

namespace {
// Builds a frame header: the four magic bytes, then the length as four big-endian bytes, so
// header(6) is 8 bytes and a frame with 6 path bytes has size 14.
QByteArray header(quint32 len)
{
    QByteArray h("SCV1");
    for (int shift = 24; shift >= 0; shift -= 8)
        h += char((len >> shift) & 0xFF);
    return h;
}
}

// Size counts the 8 header bytes plus the path bytes, so trailing data is left for the next read.
// A length of 0xFFFFFFFF means no path. A wrong magic or a length above kInstanceFrameMaxPath is
// Invalid, while an allowed length whose bytes have not all arrived is Incomplete.
TEST(InstanceFrame, Reading)
{
    using S = InstanceFrame::Status;
    struct C {
        const char *name;
        QByteArray bytes;
        S status;
        QString path;
        qsizetype size;
    } cases[] = {
        {"nothing yet", {}, S::Incomplete, {}, 0},
        {"header cut", QByteArray("SCV1\0\0", 6), S::Incomplete, {}, 0},
        {"path cut", header(5) + "ab", S::Incomplete, {}, 0},
        {"path", header(6) + "/a/\xC3\xA9.", S::Complete, QStringLiteral("/a/\u00E9."), 14},
        {"no path", header(0xFFFFFFFFu), S::Complete, {}, 8},
        {"empty path", header(0), S::Complete, {}, 8},
        {"bytes after the frame are left", header(1) + "xSCV1", S::Complete, QStringLiteral("x"), 9},
        {"wrong magic", QByteArray("SCV2\0\0\0\0", 8), S::Invalid, {}, 0},
        {"longest path allowed", header(kInstanceFrameMaxPath), S::Incomplete, {}, 0},
        {"too long", header(kInstanceFrameMaxPath + 1), S::Invalid, {}, 0},
        {"length just below no path", header(0xFFFFFFFEu), S::Invalid, {}, 0},
        {"broken UTF-8 is replaced", header(2) + "\xFF" "a", S::Complete, QStringLiteral("\uFFFDa"), 10},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.name);
        const InstanceFrame f = readInstanceFrame(c.bytes);
        EXPECT_EQ(f.status, c.status);
        EXPECT_EQ(f.path, c.path);
        EXPECT_EQ(f.size, c.size);
    }
}

TEST(InstanceFrame, WhatIsSentArrives)
{
    for (const QString &path : {QString(), QStringLiteral("/tmp/a b.txt"), QStringLiteral("/h/\U0001F600/\u00E7")}) {
        const QByteArray frame = encodeInstanceFrame(path);
        const InstanceFrame f = readInstanceFrame(frame);
        EXPECT_EQ(f.status, InstanceFrame::Status::Complete);
        EXPECT_EQ(f.path, path);
        EXPECT_EQ(f.size, frame.size());
        // Dropping one byte makes any frame Incomplete rather than Invalid, even one that is only
        // a header.
        EXPECT_EQ(readInstanceFrame(frame.chopped(1)).status, InstanceFrame::Status::Incomplete);
    }
}
