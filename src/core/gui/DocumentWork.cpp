// Results of work that ran over time, applied to the document it started on.
#include "core/gui/DocumentWork.h"

#include "core/gui/AppForm.h"

Document *documentOrWarn(TAppForm &f, const DocumentHandle &doc)
{
    if (!doc)
        f.showWarning(Translate(kDocumentClosedMessage));
    return doc.data();
}

void replaceWholeText(EditorEngine &e, const QString &text)
{
    e.beginUpdate();
    e.selectAll();
    e.setSelText(text);
    e.endUpdate();
}
