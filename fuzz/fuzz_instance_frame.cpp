// The single-instance frame reader on bytes from another process: it reads a
// frame, waits for more or refuses, and its decision never changes as more
// bytes arrive; every path the sender can send arrives unchanged.
#include "FuzzSupport.h"
#include "core/InstanceFrame.h"

namespace {

void checkReceived(const QByteArray &bytes)
{
    const InstanceFrame f = readInstanceFrame(bytes);
    switch (f.status) {
    case InstanceFrame::Status::Complete: {
        FUZZ_CHECK(f.size >= 8 && f.size <= bytes.size() && f.size <= kInstanceFrameMaxSize);
        const QByteArray utf8 = bytes.mid(8, f.size - 8);
        FUZZ_CHECK(f.path == QString::fromUtf8(utf8));
        // A well-formed path is sent as these very bytes.
        if (!utf8.isEmpty() && f.path.toUtf8() == utf8)
            FUZZ_CHECK(encodeInstanceFrame(f.path) == bytes.first(f.size));
        // What follows the frame changes nothing.
        const InstanceFrame alone = readInstanceFrame(bytes.first(f.size));
        FUZZ_CHECK(alone.status == f.status && alone.size == f.size && alone.path == f.path);
        break;
    }
    case InstanceFrame::Status::Incomplete:
        FUZZ_CHECK(f.path.isEmpty() && f.size == 0);
        // Waiting is only ever for a frame that can still be valid.
        for (qsizetype n = 0; n < bytes.size(); ++n)
            FUZZ_CHECK(readInstanceFrame(bytes.first(n)).status == InstanceFrame::Status::Incomplete);
        break;
    case InstanceFrame::Status::Invalid:
        FUZZ_CHECK(bytes.size() >= 8);
        FUZZ_CHECK(readInstanceFrame(bytes + "more").status == InstanceFrame::Status::Invalid);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkReceived(bytes);

    // The bytes as a path the sender sends: it arrives whole, and not before its last byte.
    const QString path = QString::fromUtf8(bytes);
    const QByteArray frame = encodeInstanceFrame(path);
    const InstanceFrame f = readInstanceFrame(frame);
    FUZZ_CHECK(f.status == InstanceFrame::Status::Complete);
    FUZZ_CHECK(f.path == path && f.size == frame.size());
    FUZZ_CHECK(readInstanceFrame(frame.chopped(1)).status == InstanceFrame::Status::Incomplete);
    checkReceived(frame + bytes);
    return 0;
}
