// The list files of the data folder (reopen.txt and runwith.txt are both read
// by decodeStateLines): any bytes read; a list written reads back as it was;
// the strict reader keeps only complete lines of the valid UTF-8 prefix.
#include "FuzzSupport.h"
#include "files/StateFiles.h"
#include "files/TextEncoding.h"

#include <algorithm>

namespace {

bool wellFormed(const QString &s)
{
    return decodeUtf8Strict(s.toUtf8()) == s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QStringList lines = decodeStateLines(bytes);
    for (const QString &l : lines)
        FUZZ_CHECK(!l.contains(u'\r') && !l.contains(u'\n'));
    // What the list holds is written and read back unchanged (a UTF-16 file
    // may hold lone surrogates, which no UTF-8 file can).
    const QByteArray written = encodeStateLines(lines);
    FUZZ_CHECK(written.startsWith("\xEF\xBB\xBF"));
    if (std::all_of(lines.begin(), lines.end(), wellFormed)) {
        FUZZ_CHECK(decodeStateLines(written) == lines);
        FUZZ_CHECK(decodeCompleteUtf8Lines(written) == lines);
    }

    // The strict reader: complete lines of the longest valid UTF-8 prefix.
    const qsizetype valid = validUtf8Prefix(bytes);
    FUZZ_CHECK(valid >= 0 && valid <= bytes.size());
    const QByteArray prefix = bytes.first(valid);
    FUZZ_CHECK(decodeUtf8Strict(prefix).has_value());
    const QStringList strict = decodeCompleteUtf8Lines(bytes);
    FUZZ_CHECK(decodeCompleteUtf8Lines(prefix) == strict);
    FUZZ_CHECK(decodeCompleteUtf8Lines(encodeStateLines(strict)) == strict);
    // A cut anywhere gives a leading part of the lines.
    const qsizetype cut = size ? qsizetype(data[0]) * bytes.size() / 255 : 0;
    const QStringList part = decodeCompleteUtf8Lines(bytes.first(cut));
    FUZZ_CHECK(part == strict.first(std::min(part.size(), strict.size())) && part.size() <= strict.size());

    // The recent-file list: the newest path last, no duplicates, at most the limit.
    if (!lines.isEmpty()) {
        const int limit = 1 + data[0] % 12;
        const QStringList recent = addRecentPath(lines.mid(1), lines.first(), limit);
        FUZZ_CHECK(!recent.isEmpty() && recent.last() == lines.first());
        FUZZ_CHECK(recent.size() <= limit);
        FUZZ_CHECK(recent.count(lines.first()) == 1);
    }
    return 0;
}
