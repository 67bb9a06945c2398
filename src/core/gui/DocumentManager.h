#pragma once
// The open documents of a main window: the table of documents by tab tag,
// the counters that name new tabs, and which document is the current one.
// The current document changes here only, when the user activates a tab or a
// new tab opens; work on any other document names it by its handle or tag.
#include "core/gui/TabTable.h"

class TAppForm;

class DocumentManager
{
public:
    TabTable &tabs() { return m_tabs; }
    const TabTable &tabs() const { return m_tabs; }

    int currentTag() const { return m_currentTag; }
    Document *current() const { return m_tabs.document(m_currentTag); }
    Document *document(int tag) const { return m_tabs.document(tag); }

    // The highest tag handed out in this run (tags are never reused).
    int tagCounter() const { return m_tagCounter; }
    // The next new tab's tag follows this one (tests reach the run's last tag).
    void continueTagsAfter(int tag) { m_tagCounter = qBound(0, tag, kMaxTabs - 1); }

private:
    friend class TAppForm;
    // A fresh document under the next tag; 0 when the run's tags are used up.
    int createDocument()
    {
        if (m_tagCounter + 1 >= kMaxTabs)
            return 0;
        const int tag = ++m_tagCounter;
        m_tabs.create(tag);
        return tag;
    }
    void makeCurrent(int tag) { m_currentTag = tag; }
    int nextNewTabNumber() { return ++m_newTabCounter; }
    // Closes every document (the window goes).
    void closeAll()
    {
        for (int tag = 1; tag <= m_tagCounter; ++tag)
            m_tabs.remove(tag);
    }

    TabTable m_tabs;
    int m_tagCounter = 0;
    int m_newTabCounter = 0;
    int m_currentTag = 0;
};
