// Fuzzes the language-file reader: the line split, the translators' entry, the
// lookup that the interface texts go through, and the LanguageCodes.csv reader.
#include "core/Languages.h"
#include "core/Translate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList entries = parseLanguageFile(bytes);
    translatorsOf(entries);
    setTranslationEntries(QStringLiteral("fuzz.lang.txt"), entries);
    for (const QString &line : entries.mid(0, 16)) {
        const qsizetype close = line.indexOf(u'}');
        if (line.startsWith(u'{') && close > 0)
            Translate(line.mid(1, close - 1));
        Translate(line);
    }
    setTranslationEntries({}, {});
    languageFileForCode(bytes, QStringLiteral("1031"));
    return 0;
}
