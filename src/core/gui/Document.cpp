// A document's state and its change announcements.
#include "core/gui/Document.h"

#include "core/gui/EditorEngine.h"

#include <QFile>
#include <sys/stat.h>

// Reads the file with POSIX stat; a path that cannot be read gives the default stamp, with size
// -1. The time is seconds times 10^9 plus nanoseconds, so 5 s and 250 ns give 5000000250.
FileStamp FileStamp::of(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, quint64(st.st_ino),
            quint64(st.st_dev)};
}

Document::Document(int tag) : m_tag(tag) {}

Document::~Document() { delete m_record.editor; }

// Returns whether the field really changed, so each setter emits changed only then: setting the
// same file name twice emits once.
template <typename T>
static bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void Document::setEditor(EditorEngine *editor)
{
    if (assign(m_record.editor, editor))
        Q_EMIT changed(TabField::Editor);
}

void Document::setFileName(const QString &fileName)
{
    if (assign(m_record.fileName, fileName))
        Q_EMIT changed(TabField::FileName);
}

void Document::setModified(bool modified)
{
    if (assign(m_record.modified, modified))
        Q_EMIT changed(TabField::Modified);
}

void Document::setSyntax(int syntax)
{
    if (assign(m_record.syntax, syntax))
        Q_EMIT changed(TabField::Syntax);
}

void Document::setFileDate(const QDateTime &date)
{
    if (assign(m_record.fileDate, date))
        Q_EMIT changed(TabField::FileDate);
}

void Document::setSaveEncoding(TextEncoding encoding)
{
    if (assign(m_record.encoding, encoding))
        Q_EMIT changed(TabField::Encoding);
}
