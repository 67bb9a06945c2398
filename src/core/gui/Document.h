#pragma once
// TEMPORARY STUB until the document model lands on main.
#include <QObject>
#include <QPointer>
class EditorEngine;
class TAppForm;
class Document : public QObject
{
    Q_OBJECT
public:
    Document(int tag, EditorEngine *e) : m_tag(tag), m_editor(e) {}
    int tag() const { return m_tag; }
    EditorEngine *editor() const { return m_editor; }
Q_SIGNALS:
    void closing();
private:
    int m_tag;
    EditorEngine *m_editor;
};
using DocumentHandle = QPointer<Document>;
Document *stubCurrentDocument(TAppForm &f);
