#pragma once
// One record per tab, indexed by the tab's tag (1..kMaxTabs-1, never reused in
// a run), behind one table that announces every change. The status bar, the
// window title, the tab strip and the Encoding menu listen to it instead of
// being set from wherever the state changes.
#include "files/TextEncoding.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <vector>

class EditorEngine;

constexpr int kMaxTabs = 10000;

struct TabRecord {
    EditorEngine *editor = nullptr;   // the tab's editor (MyMemo)
    QString fileName;                 // empty for an unnamed document (TabFileName)
    bool modified = false;            // unsaved changes (TabModified)
    int syntax = 0;                   // highlighter number (TabSyntax)
    QDateTime fileDate;               // last-write time read at open or save (TabFileDate)
    TextEncoding encoding = TextEncoding::Utf8;   // the checked save encoding
};

enum class TabField { Editor, FileName, Modified, Syntax, FileDate, Encoding, All };

class TabTable : public QObject
{
    Q_OBJECT
public:
    TabTable();

    static bool validTag(int tag) { return tag > 0 && tag < kMaxTabs; }
    // The record of a tag; an invalid tag reads as an empty record.
    const TabRecord &operator[](int tag) const;

    void setEditor(int tag, EditorEngine *editor);
    void setFileName(int tag, const QString &fileName);
    void setModified(int tag, bool modified);
    void setSyntax(int tag, int syntax);
    void setFileDate(int tag, const QDateTime &date);
    void setEncoding(int tag, TextEncoding encoding);
    // Back to a fresh record (the caller owns and frees the editor).
    void reset(int tag);

Q_SIGNALS:
    void changed(int tag, TabField field);

private:
    TabRecord *writable(int tag);
    std::vector<TabRecord> m_records;
};
