#pragma once
// The spelling commands of the main window: the language menu, the next
// misspelling, Add Dictionary and the "Spell Checker" part of the editor's
// context menu. Programmer's engine only.
#include <QString>

class TAppForm;
class SpellChecker;

// The window's spell checker (made on first use; it lives as long as the window).
SpellChecker &spellCheckerOf(TAppForm &f);

// Fills "Select Language" with the installed languages and applies DictionaryCode.
void SpellCheckerDesteklenenDilleriEkle(TAppForm &f);
// Stores and applies a language tag, or "None".
void SpellCheckerDilKoduSec(TAppForm &f, const QString &tag);
// Clicks the language item captioned with the tag (access-key marks ignored).
void SelectSpellCheckerLanguage(TAppForm &f, const QString &tag);
void None2Click(TAppForm &f);
void pmiMisspellingClick(TAppForm &f);
void AddDictionary1Click(TAppForm &f);

// Where "Add Dictionary..." sends the user: the dictionary packages to install.
inline constexpr const char *kAddDictionaryAddress = "https://packages.debian.org/search?keywords=hunspell-";
// The language checked when nothing else is chosen.
inline constexpr const char *kDefaultSpellLanguage = "en-US";
// The personal word list in the data folder.
inline constexpr const char *kPersonalWordList = "PersonalWordList.txt";
