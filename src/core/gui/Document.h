#pragma once
// One open document: the text (held by its editor), where it came from and
// how it is saved. A document lives exactly as long as its tab; work that
// runs over time keeps a DocumentHandle to the document it started on, so a
// result lands there, or is dropped when the tab was closed, whatever tab is
// active by then.
#include "files/TextEncoding.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class EditorEngine;

// What a tab shows about its document; the status bar, the window title, the
// tab strip and the Encoding menu listen to its changes.
struct TabRecord {
    EditorEngine *editor = nullptr;   // the tab's editor (MyMemo)
    QString fileName;                 // empty for an unnamed document (TabFileName)
    bool modified = false;            // unsaved changes (TabModified)
    int syntax = 0;                   // highlighter number (TabSyntax)
    QDateTime fileDate;               // last-write time read at open or save (TabFileDate)
    TextEncoding encoding = TextEncoding::Utf8;   // the checked save encoding
    // As the last load or save left it: the file's own encoding, and whether
    // a save writes a byte-order mark.
    TextEncoding fileEncoding = TextEncoding::Utf8;
    bool writeBom = false;
};

// What a file on disk looked like when a document last read or wrote it:
// another program's change shows in its size, time or identity (a file
// replaced by rename is another file).
struct FileStamp {
    qint64 size = -1;          // -1: the file could not be looked at
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileStamp &) const = default;
    static FileStamp of(const QString &path);
};

enum class TabField { Editor, FileName, Modified, Syntax, FileDate, Encoding, All };

class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(int tag);
    // Frees the editor with the document.
    ~Document() override;

    int tag() const { return m_tag; }
    EditorEngine *editor() const { return m_record.editor; }
    const TabRecord &record() const { return m_record; }
    QString fileName() const { return m_record.fileName; }
    bool modified() const { return m_record.modified; }
    TextEncoding saveEncoding() const { return m_record.encoding; }
    TextEncoding fileEncoding() const { return m_record.fileEncoding; }
    bool writeBom() const { return m_record.writeBom; }

    // Each setter announces a real change only, so listeners run once per
    // change of state, not once per keystroke.
    void setEditor(EditorEngine *editor);
    void setFileName(const QString &fileName);
    void setModified(bool modified);
    void setSyntax(int syntax);
    void setFileDate(const QDateTime &date);
    void setSaveEncoding(TextEncoding encoding);
    void setFileEncoding(TextEncoding encoding) { m_record.fileEncoding = encoding; }
    void setWriteBom(bool on) { m_record.writeBom = on; }
    // The file as the last load or save left it.
    FileStamp diskStamp() const { return m_diskStamp; }
    void setDiskStamp(const FileStamp &stamp) { m_diskStamp = stamp; }
    // The session snapshot this document was last written to or restored
    // from ("a (2).txt"); empty when it has none.
    QString snapshotName() const { return m_snapshotName; }
    void setSnapshotName(const QString &name) { m_snapshotName = name; }

Q_SIGNALS:
    void changed(TabField field);
    // The tab is closing: the document and its editor go right after.
    void closing();

private:
    int m_tag;
    TabRecord m_record;
    QString m_snapshotName;
    FileStamp m_diskStamp;
};

using DocumentHandle = QPointer<Document>;
