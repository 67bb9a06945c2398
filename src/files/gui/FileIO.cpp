#include "files/gui/FileIO.h"

#include "core/gui/AppForm.h"
#include "core/gui/EditorEngine.h"
#include "files/Utf8Scan.h"

#include <QFile>
#include <stdexcept>
#include <sys/file.h>

bool fileIsLocked(const QString &fileName)
{
    QFile f(fileName);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadWrite))
        return true;
    const bool locked = ::flock(f.handle(), LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        ::flock(f.handle(), LOCK_UN);
    return locked;
}

namespace {
// A UTF-8 load in two readings: one scan that validates and counts, then the
// parts straight into the engine. Neither the whole file nor a UTF-16 copy is
// ever held. False (nothing loaded) when the bytes are not UTF-8.
bool loadUtf8File(QFile &f, Document &doc)
{
    EditorEngine &e = *doc.editor();
    const std::optional<Utf8FileScan> scan = scanUtf8File(f);
    if (!scan)
        return false;
    e.storage()->beginUtf8Load(*scan);
    try {
        readUtf8Parts(f, *scan, [&e](QByteArrayView part) { e.storage()->appendUtf8Load(part); });
    } catch (...) {
        e.storage()->endUtf8Load();
        throw;
    }
    e.storage()->endUtf8Load();
    e.lineBreakStyle = lineBreakStyleOf(scan->counts);
    doc.setFileEncoding(TextEncoding::Utf8);
    doc.setWriteBom(scan->hadBom);
    return true;
}
}

void TAppForm::loadIntoEditor(const QString &fileName, TextEncoding encoding, bool sniffUtf8)
{
    Document *doc = currentDocument();
    EditorEngine *e = doc ? doc->editor() : nullptr;
    if (!e)
        throw std::runtime_error("No editor in the active tab");
    // A file another process holds is read through a shared open, where a mark
    // found at the start overrides the given encoding.
    const bool locked = fileIsLocked(fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());

    TextEncoding given = encoding;
    if (locked) {
        switch (detectBom(f.peek(3))) {
        case BomKind::Utf8: given = TextEncoding::Utf8; break;
        case BomKind::Utf16LE: given = TextEncoding::Utf16LE; break;
        case BomKind::Utf16BE: given = TextEncoding::Utf16BE; break;
        case BomKind::None: break;
        }
    }
    if (given == TextEncoding::Utf8 || given == TextEncoding::Utf8Bom) {
        if (!loadUtf8File(f, *doc))
            throw std::runtime_error(kNoMappingError);
        e->setCaretXY(1, 1);
        return;
    }

    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(f.errorString().toStdString());
    f.close();
    const std::optional<DecodedText> d = decodeWithEncoding(bytes, given, sniffUtf8 && !locked);
    if (!d)
        throw std::runtime_error(kNoMappingError);
    e->storage()->loadText(d->text);
    e->lineBreakStyle = d->lineBreaks;
    doc->setFileEncoding(d->encoding);
    // Remembered for both engines: the encoding display keeps a UTF-8 mark.
    doc->setWriteBom(d->hadBom);
    e->setCaretXY(1, 1);
}
