// TEMPORARY STUB
#include "core/gui/Document.h"
#include "core/gui/AppForm.h"
#include "core/gui/Lifecycle.h"
namespace {
// The document is a child of the tab's editor. With make it is created on first use; a tag without
// an editor gives nullptr.
Document *docOf(TAppForm &f, int tag, bool make)
{
    EditorEngine *e = f.editorOf(tag);
    if (!e)
        return nullptr;
    if (auto *d = e->findChild<Document *>())
        return d;
    if (!make)
        return nullptr;
    auto *d = new Document(tag, e);
    d->setParent(e);
    return d;
}
// Passes false so that a closing tab never creates a document just to announce its closing.
const LifecycleRegistrar closingStub(LifecycleStage::TabClosing, [](TAppForm &f, int tag) {
    if (Document *d = docOf(f, tag, false))
        Q_EMIT d->closing();
    return true;
});
}
Document *stubCurrentDocument(TAppForm &f) { return docOf(f, f.CurrentTabTag, true); }
