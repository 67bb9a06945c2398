// The open documents and their change announcements.
#include "core/gui/TabTable.h"

// Keeps one owned Document slot for each possible tag, kMaxTabs slots in all, with slot 0 never
// valid. Each document's changed signal is passed on as changed(tag, field). create and remove
// announce TabField::All so listeners rebind. The setters forward to the open document of a valid
// tag and do nothing otherwise.
TabTable::TabTable() : m_documents(kMaxTabs) {}

TabTable::~TabTable() = default;

const TabRecord &TabTable::operator[](int tag) const
{
    // This shared default record is returned for invalid or free tags, so callers can read fields
    // without checking for null.
    static const TabRecord empty;
    const Document *d = document(tag);
    return d ? d->record() : empty;
}

Document *TabTable::document(int tag) const
{
    return validTag(tag) ? m_documents[size_t(tag)].get() : nullptr;
}

Document *TabTable::create(int tag)
{
    if (!validTag(tag))
        return nullptr;
    // Reusing an occupied tag first closes the old document, which sends its closing() and change
    // announcements.
    remove(tag);
    auto *d = new Document(tag);
    m_documents[size_t(tag)].reset(d);
    connect(d, &Document::changed, this, [this, tag](TabField field) { Q_EMIT changed(tag, field); });
    Q_EMIT changed(tag, TabField::All);
    return d;
}

void TabTable::remove(int tag)
{
    if (!validTag(tag) || !m_documents[size_t(tag)])
        return;
    // Out of the table before anyone hears of it: a listener sees the tag free.
    std::unique_ptr<Document> d = std::move(m_documents[size_t(tag)]);
    Q_EMIT d->closing();
    d.reset();
    Q_EMIT changed(tag, TabField::All);
}

void TabTable::setEditor(int tag, EditorEngine *editor)
{
    if (Document *d = document(tag))
        d->setEditor(editor);
}

void TabTable::setFileName(int tag, const QString &fileName)
{
    if (Document *d = document(tag))
        d->setFileName(fileName);
}

void TabTable::setModified(int tag, bool modified)
{
    if (Document *d = document(tag))
        d->setModified(modified);
}

void TabTable::setSyntax(int tag, int syntax)
{
    if (Document *d = document(tag))
        d->setSyntax(syntax);
}

void TabTable::setFileDate(int tag, const QDateTime &date)
{
    if (Document *d = document(tag))
        d->setFileDate(date);
}

void TabTable::setEncoding(int tag, TextEncoding encoding)
{
    if (Document *d = document(tag))
        d->setSaveEncoding(encoding);
}
