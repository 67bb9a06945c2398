#include "files/gui/FileIO.h"

#include "core/gui/AppForm.h"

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

void TAppForm::loadIntoEditor(const QString &fileName, TextEncoding encoding, bool sniffUtf8)
{
    EditorEngine *e = currentEditor();
    if (!e)
        throw std::runtime_error("No editor in the active tab");
    // A file another process holds is read through a shared open, where a mark
    // found at the start overrides the given encoding.
    const bool locked = fileIsLocked(fileName);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(f.errorString().toStdString());
    f.close();

    TextEncoding given = encoding;
    if (locked) {
        switch (detectBom(bytes.left(3))) {
        case BomKind::Utf8: given = TextEncoding::Utf8; break;
        case BomKind::Utf16LE: given = TextEncoding::Utf16LE; break;
        case BomKind::Utf16BE: given = TextEncoding::Utf16BE; break;
        case BomKind::None: break;
        }
    }
    const std::optional<DecodedText> d = decodeWithEncoding(bytes, given, sniffUtf8 && !locked);
    if (!d)
        throw std::runtime_error(kNoMappingError);
    e->loadText(d->text);
    e->lineBreakStyle = d->lineBreaks;
    e->encoding = d->encoding;
    // Remembered by both engines: the encoding display keeps a UTF-8 mark.
    e->writeBom = d->hadBom;
    e->setCaretXY(1, 1);
}
