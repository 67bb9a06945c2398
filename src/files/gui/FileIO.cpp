#include "files/gui/FileIO.h"

#include "core/gui/AppForm.h"
#include "core/gui/ClassicEngine.h"
#include "core/gui/ProgrammersEngine.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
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

void putLoadedText(EditorEngine &e, const QString &text)
{
    auto *p = qobject_cast<ProgrammersEngine *>(&e);
    if (!p) {
        e.beginUpdate();
        e.textSet(text);    // a fresh document: no undo history
        e.endUpdate();
        return;
    }
    // Handed over with its length: a NUL character must not end the text.
    QsciScintilla *sci = p->editor();
    const QByteArray utf8 = toCrLfBreaks(text).toUtf8();
    p->beginUpdate();
    sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    sci->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                       utf8.constData());
    p->endUpdate();
    sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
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
    putLoadedText(*e, d->text);
    e->lineBreakStyle = d->lineBreaks;
    e->encoding = d->encoding;
    // Remembered by both engines: the encoding display keeps a UTF-8 mark.
    e->writeBom = d->hadBom;
    e->setCaretXY(1, 1);
}
