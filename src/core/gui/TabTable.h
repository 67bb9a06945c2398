#pragma once
// The open documents, indexed by their tab's tag (1..kMaxTabs-1, never reused
// in a run), behind one table that passes on every document's changes. The
// status bar, the window title, the tab strip and the Encoding menu listen to
// it instead of being set from wherever the state changes.
#include "core/gui/Document.h"

#include <memory>
#include <vector>

constexpr int kMaxTabs = 10000;

class TabTable : public QObject
{
    Q_OBJECT
public:
    TabTable();
    ~TabTable() override;

    static bool validTag(int tag) { return tag > 0 && tag < kMaxTabs; }
    // The record of a tag; an invalid or free tag reads as an empty record.
    const TabRecord &operator[](int tag) const;
    // The document of a tag; null when none is open under it.
    Document *document(int tag) const;

    // A fresh document under tag (a new tab); an old one there is closed first.
    Document *create(int tag);
    // Closes the document of tag: closing(), then it and its editor are freed.
    void remove(int tag);

    void setEditor(int tag, EditorEngine *editor);
    void setFileName(int tag, const QString &fileName);
    void setModified(int tag, bool modified);
    void setSyntax(int tag, int syntax);
    void setFileDate(int tag, const QDateTime &date);
    void setEncoding(int tag, TextEncoding encoding);

Q_SIGNALS:
    void changed(int tag, TabField field);

private:
    std::vector<std::unique_ptr<Document>> m_documents;
};
