// Find, Find Next and Replace: a plain forward search from one shared position.
#include "search/gui/FindReplace.h"
#include "search/FindText.h"
#include "search/gui/SearchCommands.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

// ------------------------------------------------------------------ windows

TFindReplaceDialog::TFindReplaceDialog(TAppForm &form, bool replace) : QDialog(&form)
{
    // The object name differs between the two kinds, which lets each window be found by name.
    setObjectName(replace ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(Translate(replace ? "Replace" : "Find"));
    // Modeless: the editor stays usable while the window is open.
    setModal(false);
    auto *lay = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    m_findText = new QLineEdit(this);
    m_findText->setMinimumWidth(260);
    grid->addWidget(new QLabel(Translate("Find what:"), this), 0, 0);
    grid->addWidget(m_findText, 0, 1);
    // Only the Replace kind gets this field; in Find it stays null, and isReplace() tests exactly
    // that.
    if (replace) {
        m_replaceText = new QLineEdit(this);
        grid->addWidget(new QLabel(Translate("Replace with:"), this), 1, 0);
        grid->addWidget(m_replaceText, 1, 1);
    }
    lay->addLayout(grid);
    m_matchCase = new QCheckBox(Translate("Match case"), this);
    lay->addWidget(m_matchCase);
    auto *box = new QDialogButtonBox(this);
    m_findNext = box->addButton(Translate("Find Next"), QDialogButtonBox::ActionRole);
    // As the default button, Find Next also runs when Enter is pressed in a field.
    m_findNext->setDefault(true);
    if (replace) {
        m_replace = box->addButton(Translate("Replace"), QDialogButtonBox::ActionRole);
        m_replaceAll = box->addButton(Translate("Replace All"), QDialogButtonBox::ActionRole);
    }
    // QDialog::reject hides a modeless window rather than deleting it, so its texts and match case
    // remain for the next opening.
    connect(box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
            &QDialog::reject);
    lay->addWidget(box);
    // The window takes its layout's size and cannot be resized.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // The form is captured by reference; the dialog is the form's child, so it never outlives the
    // form. In the Replace window, Find Next searches with the Replace window's own texts.
    connect(m_findNext, &QPushButton::clicked, this, [&form, replace] {
        replace ? ReplaceDialog1Find(form) : FindDialog1Find(form);
    });
    if (replace) {
        connect(m_replace, &QPushButton::clicked, this, [&form] { ReplaceDialog1Replace(form, false); });
        connect(m_replaceAll, &QPushButton::clicked, this, [&form] { ReplaceDialog1Replace(form, true); });
    }
}

// ------------------------------------------------------------------ state

SearchState &SearchState::of(TAppForm &f)
{
    // Only direct children are searched; the first SearchState found is reused, so every caller
    // shares one position and one flag.
    if (auto *s = f.findChild<SearchState *>(QString(), Qt::FindDirectChildrenOnly))
        return *s;
    // Parented to the form, which owns and deletes it; the constructor itself sets that parent.
    return *new SearchState(f);
}

SearchState::SearchState(TAppForm &f) : QObject(&f), m_form(f)
{
    // Escape in any editor closes both windows.
    for (int i = 0; i < f.tabBar()->count(); ++i)
        watchEditor(f.editorOf(f.tagAt(i)));
    // Editors created later, or swapped into a tab, are hooked when the tab table reports a change
    // of the Editor field; other fields are ignored.
    connect(&f.tabs(), &TabTable::changed, this, [this](int tag, TabField field) {
        if (field == TabField::Editor)
            watchEditor(m_form.editorOf(tag));
    });
}

void SearchState::watchEditor(EditorEngine *e)
{
    // A tab without an editor has nothing to watch.
    if (!e)
        return;
    connect(e, &EditorEngine::keyPressed, this, [this](int key) {
        if (key != Qt::Key_Escape)
            return;
        // Either window may never have been made, or may have been destroyed, which leaves its
        // QPointer null; both cases are skipped.
        for (TFindReplaceDialog *d : {m_find.data(), m_replace.data()})
            if (d && d->isVisible())
                d->hide();
    });
}

TFindReplaceDialog *SearchState::dialog(bool replace)
{
    // A reference to the member, so assigning below stores the new window in the state.
    QPointer<TFindReplaceDialog> &d = replace ? m_replace : m_find;
    // QPointer reads null before the first use and after the window was destroyed; either way a
    // new window is made.
    if (!d)
        d = new TFindReplaceDialog(m_form, replace);
    return d;
}

// ------------------------------------------------------------------ search step

bool searchStep(TAppForm &f, const QString &what, bool matchCase, const char *caption, bool quiet)
{
    SearchState &s = SearchState::of(f);
    // Cleared first, so a failed search, or one with no editor, leaves no stale "match selected"
    // for Replace.
    s.matchSelected = false;
    EditorEngine *e = f.currentEditor();
    if (!e)
        return false;
    FindOptions options;
    options.matchCase = matchCase;
    // One step searches only from the shared position to the end; it never wraps inside a step.
    const TextRange hit = e->find(what, s.position, e->textLength(), options);
    if (!hit.found()) {
        if (!quiet)
            f.ShowMessageDialog(Translate("Text not found!"), DialogKind::Warning, {DialogButton::OK},
                                Translate(caption), {Translate("OK")});
        // The next search starts at the top. Searching "ab" in "ab ab" selects 0–2, then 3–5, then
        // fails and resets the position, so the following search selects 0–2 again.
        s.position = 0;
        return false;
    }
    // Focus moves to the editor so the selection is shown and the next keys go there.
    e->view()->widget()->setFocus();
    e->selectRange(hit.start, hit.length);
    s.matchSelected = true;
    // Continuing after the hit means overlapping matches are skipped: "aa" in "aaa" is found at
    // 0–2 only.
    s.position = hit.start + hit.length;
    return true;
}

// ------------------------------------------------------------------ handlers

namespace {

void openDialog(TAppForm &f, bool replace)
{
    TFindReplaceDialog *d = SearchState::of(f).dialog(replace);
    const QPoint corner = f.frameGeometry().topLeft();
    // Placed 100 px right and 150 px down from the main window's frame corner on every opening.
    d->move(corner.x() + 100, corner.y() + 150);
    // Preloads the current selection as the find text, or an empty text when no editor is active.
    d->findText()->setText(f.currentEditor() ? f.MemoSelTextGet() : QString());
    d->show();
    d->raise();
    d->activateWindow();
    d->findText()->setFocus();
    // Selecting the whole field lets typing replace the preloaded text.
    d->findText()->selectAll();
}

// The find text and match case of a window, or nothing when it was never opened.
void findWith(TAppForm &f, bool replace)
{
    // existingDialog does not create a window, so F3 before any window was opened searches with an
    // empty text and match case off.
    TFindReplaceDialog *d = SearchState::of(f).existingDialog(replace);
    searchStep(f, d ? d->findText()->text() : QString(), d && d->matchCase()->isChecked(),
               replace ? "Replace" : "Find", false);
}

void reportReplacements(TAppForm &f, qint64 count)
{
    // Zero, one and more each get their own wording: 3 gives "3 replacements made."
    const QString text = count == 0   ? Translate("No replacements made.")
                         : count == 1 ? QStringLiteral("1 replacement made.")
                                      : QString::number(count) + QStringLiteral(" replacements made.");
    // The caption stays English with the classic engine, as that engine's window always had it.
    const QString caption = f.isProgrammersEngine() ? Translate("Replace") : QStringLiteral("Replace");
    f.ShowMessageDialog(text, DialogKind::Information, {DialogButton::OK}, caption, {Translate("OK")});
}

} // namespace

void EditFind1Execute(TAppForm &f) { openDialog(f, false); }
void EditReplace1Execute(TAppForm &f) { openDialog(f, true); }
void FindNext1Click(TAppForm &f) { FindDialog1Find(f); }
void FindDialog1Find(TAppForm &f) { findWith(f, false); }
void ReplaceDialog1Find(TAppForm &f) { findWith(f, true); }

void ReplaceDialog1Replace(TAppForm &f, bool all)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    SearchState &s = SearchState::of(f);
    // Creates the Replace window if it is missing, so its fields can always be read.
    TFindReplaceDialog *d = s.dialog(true);
    const QString what = d->findText()->text();
    const QString with = d->replaceText()->text();
    const bool matchCase = d->matchCase()->isChecked();

    // The selection is replaced only while it still is the match a search
    // selected; otherwise search first, and replace only what was found.
    bool have = s.matchSelected && isOccurrence(e->selText(), what, matchCase);
    if (!have)
        have = searchStep(f, what, matchCase, "Replace", all);
    // Cleared because a replaced match is no longer a found match; the next Replace searches
    // again.
    s.matchSelected = false;
    if (!all) {
        if (have)
            e->setSelText(with);
        // Collapses the selection whether or not anything was replaced.
        e->setSelLength(0);
        return;
    }
    if (!have) {
        reportReplacements(f, 0);
        return;
    }
    // The first match and every later one, from just after it to the end, in
    // one edit: one redraw, one undo step. What was inserted is never searched.
    const qint64 start = e->selStart();
    // The text after the first match goes to replaceAllFrom from its start. The selection then
    // runs from the first match through r.lastEnd characters past it. For example, a first match
    // at 2–4 and r.lastEnd 3 give a selection of length 2 + 3 = 5, replaced by the replacement
    // followed by r.replaced.
    const qint64 firstEnd = start + e->selLength();
    const QString rest = e->textRange(firstEnd, e->textLength());
    const ReplaceAllResult r = replaceAllFrom(rest, 0, what, with, matchCase);
    // beginUpdate and endUpdate wrap both selection changes and the one SelText set.
    e->beginUpdate();
    e->setSelStart(start);
    e->setSelLength(firstEnd - start + r.lastEnd);
    e->setSelText(with + r.replaced);
    e->setSelLength(0);
    e->endUpdate();
    e->ensureCaretVisible();
    // The search that ended the run found nothing: the next one starts at the top.
    s.position = 0;
    // The 1 counts the first match, which was replaced outside replaceAllFrom.
    reportReplacements(f, 1 + r.count);
}
