// Menu rows and handlers of the Case commands.
#include "commands/gui/CaseCommands.h"
#include "commands/CaseCommands.h"
#include "commands/gui/CommandSupport.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/SettingChecks.h"

#include <QAction>

namespace {

// Builds the same row as menuItem, only marked checkable; the two Default Alphabet items use it so
// their marks can follow the NonEnglishAlphabet setting.
CommandRow checkItem(const char *id, const char *path, const char *caption, void (*handler)(TAppForm &), int order)
{
    CommandRow r = menuItem(id, path, caption, handler, order);
    r.checkable = true;
    return r;
}

// Orders in the Text menu: Uppercase and Lowercase 3xx, Convert 4xx.
const CommandRegistrar caseRows({
    menuItem("MakeUppercaseABC1", "Text/Uppercase and Lowercase", "UPPERCASE", MakeUppercaseABC1Click, 310, nullptr,
             "Uppercase"),
    menuItem("UppercaseFirstLettersOnly1", "Text/Uppercase and Lowercase", "Capitalize (First Letters Only)",
             UppercaseFirstLettersOnly1Click, 320),
    menuItem("MakeLowercase1", "Text/Uppercase and Lowercase", "lowercase", MakeLowercase1Click, 330, nullptr,
             "Lowercase"),
    checkItem("English1", "Text/Uppercase and Lowercase/Default Alphabet", "English", English1Click, 311),
    checkItem("Turkish1", "Text/Uppercase and Lowercase/Default Alphabet", "Non-English", Turkish1Click, 312),
    menuItem("ConvertNonBreakingSpacetoSpace1", "Text/Convert", "Convert Non-Breaking Spaces to Regular Space",
             ConvertNonBreakingSpacetoSpace1Click, 410),
    menuItem("ConvertTurkishCharstoEnglishChars1", "Text/Convert", "Convert Non-English Chars to English Chars",
             ConvertTurkishCharstoEnglishChars1Click, 420),
});

// Selection-or-all: the selection (or everything) is converted in place and
// the same range stays selected afterwards.
void convertSelection(TAppForm &f, CaseKind kind)
{
    // The alphabet is read from the setting on every conversion, so a choice made through the
    // Default Alphabet items applies to the next one.
    const Alphabet alphabet = nonEnglishAlphabet(f) ? Alphabet::NonEnglish : Alphabet::English;
    // With nothing selected, the whole text becomes the range to convert.
    if (f.MemoSelTextGet().isEmpty())
        f.MemoSelectAll();
    f.CursorHafizayaAl();
    const QString whole = f.MemoLinesTextGet();
    // Both ends are clamped into the text. With 10 characters and a start of 12, start becomes 10
    // and length 0, so the middle is empty and the text goes back unchanged.
    const qint64 start = qBound<qint64>(0, f.MemoSelStartGet(), whole.size());
    const qint64 length = qBound<qint64>(0, f.MemoSelLengthGet(), whole.size() - start);
    const QString middle = convertCase(whole.mid(start, length), kind, alphabet, userLocale());
    // The rebuilt text replaces everything through select-all rather than only the selection, so
    // left part, converted middle and right part go back as one replacement.
    f.MemoSelectAll();
    f.MemoSelTextSet(whole.left(start) + middle + whole.mid(start + length));
    f.CursorGeriYukle();
}

// Picking the item already chosen changes nothing but puts the checks right.
void chooseAlphabet(TAppForm &f, bool nonEnglish)
{
    // The setting and its file are touched only when the choice differs from the current one.
    if (nonEnglishAlphabet(f) != nonEnglish) {
        f.settings().setFlag(Setting::NonEnglishAlphabet, nonEnglish);
        f.settings().UpdateFile();
    }
    // Called only for its side effect, rebinding both marks from the setting; the value it returns
    // is dropped.
    nonEnglishAlphabet(f);
}

} // namespace

// Both items are rebound on every call, Turkish1 to the flag itself and English1 to its negation,
// so both marks come from the one flag.
bool nonEnglishAlphabet(TAppForm &f)
{
    // The marks from the entry again: a click on the item already chosen has
    // just taken its mark away.
    bindCheck(f, "Turkish1", Setting::NonEnglishAlphabet);
    bindCheck(f, "English1", {Setting::NonEnglishAlphabet},
              [&f] { return !f.settings().flag(Setting::NonEnglishAlphabet); });
    return f.settings().flag(Setting::NonEnglishAlphabet);
}

// The three case commands differ only in the CaseKind they hand to convertSelection.
void MakeUppercaseABC1Click(TAppForm &f) { convertSelection(f, CaseKind::Upper); }
void UppercaseFirstLettersOnly1Click(TAppForm &f) { convertSelection(f, CaseKind::Capitalize); }
void MakeLowercase1Click(TAppForm &f) { convertSelection(f, CaseKind::Lower); }
void English1Click(TAppForm &f) { chooseAlphabet(f, false); }
void Turkish1Click(TAppForm &f) { chooseAlphabet(f, true); }

void ConvertNonBreakingSpacetoSpace1Click(TAppForm &f)
{
    // Unlike the case commands, this ignores the selection: it converts the whole text and applies
    // it through applyWholeText as one edit.
    applyWholeText(f, rewritten(convertNonBreakingSpaces(f.MemoLinesTextGet())));
}

void ConvertTurkishCharstoEnglishChars1Click(TAppForm &f)
{
    // Same whole-text path, with ToPlainAscii as the conversion.
    applyWholeText(f, rewritten(ToPlainAscii(f.MemoLinesTextGet())));
}
