// The per-tab records and their change announcements.
#include "core/gui/TabTable.h"

TabTable::TabTable() : m_records(kMaxTabs) {}

const TabRecord &TabTable::operator[](int tag) const
{
    static const TabRecord empty;
    return validTag(tag) ? m_records[size_t(tag)] : empty;
}

TabRecord *TabTable::writable(int tag)
{
    return validTag(tag) ? &m_records[size_t(tag)] : nullptr;
}

// Writes one field and announces it only when the value really changes, so
// that listeners run once per change of state, not once per keystroke.
template <typename T>
static bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

void TabTable::setEditor(int tag, EditorEngine *editor)
{
    if (TabRecord *r = writable(tag); r && assign(r->editor, editor))
        Q_EMIT changed(tag, TabField::Editor);
}

void TabTable::setFileName(int tag, const QString &fileName)
{
    if (TabRecord *r = writable(tag); r && assign(r->fileName, fileName))
        Q_EMIT changed(tag, TabField::FileName);
}

void TabTable::setModified(int tag, bool modified)
{
    if (TabRecord *r = writable(tag); r && assign(r->modified, modified))
        Q_EMIT changed(tag, TabField::Modified);
}

void TabTable::setSyntax(int tag, int syntax)
{
    if (TabRecord *r = writable(tag); r && assign(r->syntax, syntax))
        Q_EMIT changed(tag, TabField::Syntax);
}

void TabTable::setFileDate(int tag, const QDateTime &date)
{
    if (TabRecord *r = writable(tag); r && assign(r->fileDate, date))
        Q_EMIT changed(tag, TabField::FileDate);
}

void TabTable::setEncoding(int tag, TextEncoding encoding)
{
    if (TabRecord *r = writable(tag); r && assign(r->encoding, encoding))
        Q_EMIT changed(tag, TabField::Encoding);
}

void TabTable::reset(int tag)
{
    if (TabRecord *r = writable(tag)) {
        *r = TabRecord{};
        Q_EMIT changed(tag, TabField::All);
    }
}
