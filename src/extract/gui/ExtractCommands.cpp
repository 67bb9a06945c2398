// Menu rows and handlers of the Extract commands.
#include "extract/gui/ExtractCommands.h"
#include "commands/gui/CommandSupport.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "extract/WordLists.h"
#include "extract/gui/CipherWindow.h"
#include "extract/gui/ExtractWindow.h"
#include "extract/gui/IdTransformerWindow.h"

#include <QApplication>

namespace {

// A namespace-scope object, so the registration runs during static initialization without any
// explicit call.
const CommandRegistrar extractRows({
    menuItem("GenerateWordList1", "Tools", "Generate Word List", GenerateWordList1Click, 125, nullptr,
             "Generate word list"),
    menuItem("GenerateEmailList1", "Tools/E-mail Processor", "Generate E-mail List", GenerateEmailList1Click, 130,
             nullptr, "Generate e-mail list"),
    menuItem("FindErroneousEmails1", "Tools/E-mail Processor", "Find Erroneous E-mails", FindErroneousEmails1Click, 131),
    menuItem("GenerateDomainNameList1", "Tools/URL Processor", "Generate Domain Name List",
             GenerateDomainNameList1Click, 140),
    menuItem("GenerateHostnamelist1", "Tools/URL Processor", "Generate Hostname List", GenerateHostnamelist1Click, 141),
    menuItem("GenerateURLList1", "Tools/URL Processor", "Generate URL List", GenerateURLList1Click, 142),
    menuItem("Extract1", "Tools", "Extract Text...", Extract1Click, 150, nullptr, "Extract text..."),
    menuItem("IDTransformer1", "Tools", "ID Transformer...", IDTransformer1Click, 160),
    menuItem("Encode1", "Tools/Encryption", "&Encode...", Code1Click, 170, nullptr, "Encode"),
    menuItem("Decode1", "Tools/Encryption", "&Decode...", Decode1Click, 171, nullptr, "Decode"),
});

// The URL commands show the busy cursor while they scan, whatever happens.
struct BusyCursor {
    // The paired constructor and destructor keep set and restore balanced, even when the command
    // throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

void runUrlCommand(TAppForm &f, CommandResult (*command)(const QString &))
{
    CommandResult r;
    {
        BusyCursor busy;
        r = command(f.MemoLinesTextGet());
    }
    applyWholeText(f, r);
}

} // namespace

void GenerateWordList1Click(TAppForm &f)
{
    // The word list is sorted by the user's locale, and the result replaces the whole document.
    applyWholeText(f, generateWordList(f.MemoLinesTextGet(), userLocale()));
}

void GenerateEmailList1Click(TAppForm &f)
{
    // An empty document returns without any message; generateEmailList alone would also give an
    // empty result for empty text.
    if (f.MemoLinesCount() == 0)
        return;
    applyWholeText(f, generateEmailList(f.MemoLinesTextGet(), userLocale()));
}

void FindErroneousEmails1Click(TAppForm &f)
{
    // Only the Error case bypasses reportResult; its title and message go to the dialog
    // untranslated.
    const CommandResult r = findErroneousEmails(f.MemoLinesTextGet());
    if (r.kind == MessageKind::Error)   // the report names the line: shown as it is
        f.ShowMessageDialog(r.message, DialogKind::Error, {DialogButton::OK}, r.title, {Translate("OK")});
    else
        reportResult(f, r);
}

// All three URL commands share runUrlCommand and differ only in the function that builds the list.
void GenerateDomainNameList1Click(TAppForm &f) { runUrlCommand(f, generateDomainNameList); }
void GenerateHostnamelist1Click(TAppForm &f) { runUrlCommand(f, generateHostnameList); }
void GenerateURLList1Click(TAppForm &f) { runUrlCommand(f, generateUrlList); }

void Extract1Click(TAppForm &f) { openToolWindow<TExtract>(f); }
void IDTransformer1Click(TAppForm &f) { openToolWindow<TIDTrans>(f); }

void Code1Click(TAppForm &f)
{
    // Each click creates a new window parented to the form; Encode and Decode differ only in the
    // mode passed.
    auto *w = new Tcrypt(f, Tcrypt::Mode::Encode);
    w->show();
    w->raise();
    w->activateWindow();
}

void Decode1Click(TAppForm &f)
{
    auto *w = new Tcrypt(f, Tcrypt::Mode::Decode);
    w->show();
    w->raise();
    w->activateWindow();
}
