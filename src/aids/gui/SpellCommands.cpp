// Menu rows, start-up and tab steps, and the editor's context-menu part of
// spell checking.
#include "aids/gui/SpellCommands.h"
#include "aids/gui/SpellChecker.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/EditorContextMenu.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace {

// The submenu path shared by the fill, the choice and the click. If no menu is found at this path,
// languageItems is empty and the fill returns at once.
const QString kLanguageMenu = QStringLiteral("Tools/Spell Checker/Select Language");
// The tag stored and passed for no checking. It is compared with tags, never with captions, so a
// translated "None" caption does not change it.
const QString kNone = QStringLiteral("None");

// Captions may carry '&' access-key marks; "en-&US" compares as "en-US". Language items are
// matched against tags by this text.
QString plainCaption(const QAction *a) { return a->text().remove(u'&'); }

// The radio items of "Select Language": "None" first, then one per language.
QList<QAction *> languageItems(TAppForm &f)
{
    // Only checkable actions count, so separators and other rows of the submenu are left out.
    QList<QAction *> out;
    if (QMenu *m = f.menu(kLanguageMenu))
        for (QAction *a : m->actions())
            if (a->isCheckable())
                out.append(a);
    return out;
}

void checkOnly(TAppForm &f, QAction *chosen)
{
    // With a null chosen, every item ends up unchecked.
    for (QAction *a : languageItems(f))
        a->setChecked(a == chosen);
}

// The checker on the active editor; false when there is nothing to check.
SpellChecker *attachedChecker(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!f.isProgrammersEngine() || !e)
        return nullptr;
    SpellChecker &c = spellCheckerOf(f);
    // Attaching to a different editor is followed by checkAll so that its marks are rebuilt. When
    // the editor is already attached, queued work is left as it is.
    if (c.editor() != e) {
        c.attach(e);
        c.checkAll();
    }
    return &c;
}

// F7 and the "Spell Check" tool button run the same code as the menu row.
void ToolButtonSpellCheckClick(TAppForm &f) { pmiMisspellingClick(f); }

const CommandRegistrar spellRows({
    menuItem("N_Spell1", "Tools", "-", nullptr, 200, nullptr, nullptr, true),
    menuItem("NextMisspelling1", "Tools/Spell Checker", "Find Next Misspelling", ToolButtonSpellCheckClick, 201,
             "F7", "Spell Check", true),
    menuItem("N_Spell2", "Tools/Spell Checker", "-", nullptr, 202, nullptr, nullptr, true),
    menuItem("AddDictionary1", "Tools/Spell Checker", "Add Dictionary...", AddDictionary1Click, 203, nullptr,
             nullptr, true),
    [] {
        // menuItem gives no checkable flag, so the lambda sets it on the copy. The object name
        // None2 is how every function below tells this row from the language items.
        CommandRow r = menuItem("None2", "Tools/Spell Checker/Select Language", "None", None2Click, 204, nullptr,
                                nullptr, true);
        r.checkable = true;
        return r;
    }(),
});

// Radio from the start, and the whole submenu hidden with the classic engine.
const LifecycleRegistrar prepareSpellMenu(LifecycleStage::WindowCreating, 140, [](TAppForm &f, int) {
    // Ticking "None" at window creation gives the radio group a checked item before any language
    // is added.
    if (QAction *none = f.action(QStringLiteral("None2")))
        none->setChecked(true);
    if (QMenu *m = f.menu(QStringLiteral("Tools/Spell Checker")))
        m->menuAction()->setVisible(f.isProgrammersEngine());
    return true;
});

// The first tab became active before start-up: the checker starts on its editor.
const LifecycleRegistrar fillLanguages(LifecycleStage::SpellLanguages, 10, [](TAppForm &f, int) {
    if (!f.isProgrammersEngine())
        return true;
    // Attached before the fill, so a language set while filling checks this editor.
    spellCheckerOf(f).attach(f.currentEditor());
    SpellCheckerDesteklenenDilleriEkle(f);
    return true;
});

const LifecycleRegistrar followActiveTab(LifecycleStage::TabChanged, 30, [](TAppForm &f, int tag) {
    EditorEngine *e = f.editorOf(tag);
    if (!f.isProgrammersEngine() || !e)
        return true;
    SpellChecker &c = spellCheckerOf(f);
    // Unlike attachedChecker, this queues the whole text again even when the editor is already
    // attached.
    c.attach(e);
    e->view()->widget()->update();
    c.checkAll();
    return true;
});

const LifecycleRegistrar forgetClosingTab(LifecycleStage::TabClosing, 20, [](TAppForm &f, int tag) {
    // Detaches only when the closing tab's editor is the attached one. Other tabs closing leave
    // the checker as it is.
    if (f.isProgrammersEngine() && f.editorOf(tag) && spellCheckerOf(f).editor() == f.editorOf(tag))
        spellCheckerOf(f).attach(nullptr);
    return true;
});

// A large file loads with checking switched off.
const LifecycleRegistrar offForLargeFiles(LifecycleStage::SpellCheckTooLarge, 10, [](TAppForm &f, int) {
    // Goes through the full choice, so "None" is also written to the settings file and stays after
    // a restart.
    SpellCheckerDilKoduSec(f, kNone);
    return true;
});

// The editor's context menu: "Spell Checker" with the suggestions for the word
// under the caret, then Delete, Add, Ignore, Ignore Once and Clear Errors.
void addSpellMenu(TAppForm &f, EditorEngine &e, QMenu &menu)
{
    // Only the active editor gets the submenu.
    if (!f.isProgrammersEngine() || &e != f.currentEditor())
        return;
    SpellChecker &c = spellCheckerOf(f);
    QMenu *sub = menu.addMenu(Translate("Spell Checker"));
    sub->setObjectName(QStringLiteral("SpellChecker1"));
    // With no dictionary installed the submenu is still added, hidden, so its object name can be
    // found.
    if (!c.available()) {
        sub->menuAction()->setVisible(false);
        return;
    }
    SpellChecker *checker = attachedChecker(f);
    // Edits are checked first so that misspellingAt sees marks for the latest typing.
    if (checker)
        checker->checkEdits();
    const TextRange mark = checker ? checker->misspellingAt(e.selStart() + e.selLength()) : TextRange{};
    // Without a mark the word is empty, and only Clear Errors is added.
    const QString word = mark.found() ? e.textRange(mark.start, mark.start + mark.length) : QString();
    auto item = [&](const char *name, const QString &caption, std::function<void()> run) {
        QAction *a = sub->addAction(caption, sub, std::move(run));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // A mark's range means something only in the editor it was found in: the
    // checker may follow another tab before an item is chosen.
    const QPointer<EditorEngine> on(&e);
    // Called only inside the word branch, where checker is non-null. The QPointer turns null if
    // the editor is deleted.
    auto onSameEditor = [checker, on] { return on && checker->editor() == on; };
    if (!word.isEmpty()) {
        for (const QString &s : checker->suggestions(word))
            item("SpellSuggestion", s, [checker, mark, s, onSameEditor] {
                if (onSameEditor())
                    checker->replace(mark, s);
            })->setData(s);
        sub->addSeparator();
        item("SpellDelete1", Translate("Delete"), [checker, mark, onSameEditor] {
            if (onSameEditor())
                checker->remove(mark);
        });
        // Add and Ignore act on the word, not on a range, so they need no same-editor test.
        item("SpellAdd1", Translate("Add"), [&f, checker, word] {
            QString error;
            if (!checker->addWord(word, &error))
                f.showError(Translate("The word could not be added to the personal word list: %1").arg(error));
        });
        item("SpellIgnore1", Translate("Ignore"), [checker, word] { checker->ignoreWord(word); });
        item("SpellIgnoreOnce1", Translate("Ignore Once"), [checker, mark, onSameEditor] {
            if (onSameEditor())
                checker->ignoreOnce(mark);
        });
        sub->addSeparator();
    }
    // Always present. With no checker it does nothing.
    item("SpellClearErrors1", Translate("Clear Errors"), [checker] {
        if (checker)
            checker->clearErrors();
    });
}

const EditorMenuRegistrar spellMenu({10, addSpellMenu});

} // namespace

SpellChecker &spellCheckerOf(TAppForm &f)
{
    // Found as a direct child of the form. Made with the form as parent on first call, so later
    // calls find that same object.
    auto *c = f.findChild<SpellChecker *>(QString(), Qt::FindDirectChildrenOnly);
    if (!c)
        c = new SpellChecker(f.dataFolder() + QLatin1String(kPersonalWordList), &f);
    return *c;
}

void SpellCheckerDesteklenenDilleriEkle(TAppForm &f)
{
    QMenu *menu = f.menu(kLanguageMenu);
    if (!menu)
        return;
    SpellChecker &c = spellCheckerOf(f);
    // Every language item except None2 is deleted, so filling again adds no duplicates.
    for (QAction *a : languageItems(f))
        if (a->objectName() != QLatin1String("None2"))
            delete a;
    const QStringList tags = c.supportedLanguages();
    // The default tag is used unless the stored code is "None" or an installed tag. With a stored
    // "de-DE" not installed, "en-US" is tried. If the candidate is not installed either, no item
    // matches and None stays ticked.
    QString candidate = QLatin1String(kDefaultSpellLanguage);
    const QString stored = f.settings().text(Setting::DictionaryCode);
    if (stored == kNone)
        candidate.clear();
    else if (tags.contains(stored))
        candidate = stored;
    if (candidate.isEmpty())
        c.setLanguage(QString());
    QAction *chosen = f.action(QStringLiteral("None2"));
    for (const QString &tag : tags) {
        QAction *a = menu->addAction(tag);
        a->setObjectName(QStringLiteral("SpellLanguage_") + tag);
        a->setCheckable(true);
        QObject::connect(a, &QAction::triggered, &f, [&f, tag] { SpellCheckerDilKoduSec(f, tag); });
        if (tag == candidate) {
            chosen = a;
            // setLanguage checks the attached editor again, so it is called only when the language
            // or the checking state would change.
            if (c.language() != tag || !c.checking())
                c.setLanguage(tag);
        }
    }
    checkOnly(f, chosen);
}

void SpellCheckerDilKoduSec(TAppForm &f, const QString &tag)
{
    QAction *chosen = nullptr;
    for (QAction *a : languageItems(f))
        if (tag == kNone ? a->objectName() == QLatin1String("None2")
                         : a->objectName() != QLatin1String("None2") && plainCaption(a) == tag)
            chosen = a;
    checkOnly(f, chosen);
    // "None" is stored as such, whatever the item's translated caption.
    const bool none = tag == kNone;
    const QString code = none || !chosen ? tag : plainCaption(chosen);
    f.settings().setText(Setting::DictionaryCode, code);
    f.settings().UpdateFile();
    SpellChecker &c = spellCheckerOf(f);
    // The current editor is attached before setLanguage, so the recheck reaches it; the repaint
    // comes after.
    if (EditorEngine *e = f.currentEditor())
        c.attach(e);
    c.setLanguage(none ? QString() : code);
    if (EditorEngine *e = f.currentEditor())
        e->view()->widget()->update();
}

void SelectSpellCheckerLanguage(TAppForm &f, const QString &tag)
{
    for (QAction *a : languageItems(f))
        if (a->objectName() != QLatin1String("None2") && plainCaption(a) == tag) {
            // Goes through trigger, so the item's connection runs the full choice. Without a match
            // nothing happens.
            a->trigger();
            return;
        }
}

void None2Click(TAppForm &f) { SpellCheckerDilKoduSec(f, kNone); }

void pmiMisspellingClick(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!f.isProgrammersEngine() || !e)
        return;
    SpellChecker &c = spellCheckerOf(f);
    // With no language set, the default is tried; if it is not installed, the click above does
    // nothing.
    if (c.language().isEmpty())
        SelectSpellCheckerLanguage(f, QLatin1String(kDefaultSpellLanguage));
    if (!c.available())
        return;
    attachedChecker(f);
    // Queued work is done under a wait cursor, so every mark exists before the search.
    if (c.busy()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        c.finish();
        QApplication::restoreOverrideCursor();
    }
    QList<QPair<qint64, qint64>> marks;
    for (const TextRange &r : e->marks()->list(MarkKind::Misspelling))
        marks.append({r.start, r.length});
    // The pairs sort by start, then by length.
    std::sort(marks.begin(), marks.end());
    // nextMisspelling returns an index into the sorted list; a negative value means no misspelling
    // is found.
    const int next = nextMisspelling(marks, e->selStart() + e->selLength());
    if (next < 0) {
        f.showInfo(Translate("No misspellings found!"));
        return;
    }
    e->selectRange(marks[next].first, marks[next].second);
}

void AddDictionary1Click(TAppForm &f)
{
    f.platform().openUrl(QUrl(QString::fromLatin1(kAddDictionaryAddress)));
}
