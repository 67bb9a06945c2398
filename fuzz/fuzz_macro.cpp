// Fuzz target: the macro file reader. Any bytes read without a crash, never
// more events than bytes, and what was read survives a save and a new read.
#include "aids/MacroFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const MacroFileRead first = readMacroFile(bytes);
    if (qsizetype(first.events.size()) > qsizetype(size))
        std::abort();
    if (first.problemOffset < 0 || first.problemOffset + first.skippedBytes > qint64(size))
        std::abort();
    const MacroFileRead again = readMacroFile(writeMacroFile(first.events));
    if (!again.whole() || again.events != first.events)
        std::abort();
    return 0;
}
