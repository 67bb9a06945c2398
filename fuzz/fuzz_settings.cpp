// settings.ini: any bytes open or are refused; whatever is read writes back as
// text that reads the same; a written key reads back, also after a round trip.
#include "FuzzSupport.h"
#include "core/SettingsStore.h"
#include "files/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A section name, key or value the text form can hold.
bool storable(const QString &s)
{
    return !s.contains(u'\r') && !s.contains(u'\n');
}

bool storableName(const QString &s)
{
    return storable(s) && s == s.trimmed();
}

bool storableKey(const QString &s)
{
    return storableName(s) && !s.isEmpty() && !s.contains(u'=') && !s.startsWith(u';')
        && !s.startsWith(u'[');
}

QString tempFile()
{
    static QTemporaryDir dir(scratchTemplate("settings"));
    return dir.filePath(QStringLiteral("settings.ini"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const bool fromFile = in.pick(4) == 0;
    const QString section = in.text(), key = in.text(), value = in.text();
    const QByteArray body = in.rest();

    SettingsStore store;
    if (fromFile) {
        QFile f(tempFile());
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(body) == body.size());
        f.close();
        QString error;
        const bool ok = store.open(f.fileName(), &error);
        // Refused only for bytes that are not UTF-8, and then with a reason.
        const bool utf8 = decodeUtf8Strict(body).has_value();
        FUZZ_CHECK(ok == utf8);
        FUZZ_CHECK(ok || !error.isEmpty());
        FUZZ_CHECK(ok || store.toText().isEmpty());
    } else {
        store.parse(QString::fromUtf8(body));
    }

    // What was read writes back as text that reads the same.
    const QString text = store.toText();
    SettingsStore again;
    again.parse(text);
    FUZZ_CHECK(again.toText() == text);

    // A key written is read back, before and after the text round trip.
    if (storableName(section) && storableKey(key) && storable(value)) {
        store.WriteString(section, key, value);
        FUZZ_CHECK(store.ValueExists(section, key));
        FUZZ_CHECK(store.ReadString(section, key, QString()) == value);
        SettingsStore reread;
        reread.parse(store.toText());
        FUZZ_CHECK(reread.ReadString(section, key, QStringLiteral("\x01")) == value);
        int n = 0;
        FUZZ_CHECK(reread.ReadInteger(section, key, 7) == (parseIniInteger(value, &n) ? n : 7));
        store.DeleteKey(section, key);
        FUZZ_CHECK(!store.ValueExists(section, key));
    }

    // An integer the store reads reads the same in the form it writes.
    int v = 0, back = 0;
    if (parseIniInteger(value, &v)) {
        FUZZ_CHECK(parseIniInteger(QString::number(v), &back));
        FUZZ_CHECK(back == v);
    }
    return 0;
}
