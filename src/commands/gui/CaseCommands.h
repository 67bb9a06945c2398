#pragma once
// Handlers of the Case commands: upper, lower and capitalized case under the
// chosen alphabet, and the character conversions. Their menu rows are
// registered in CaseCommands.cpp.
class TAppForm;

// The Alphabet setting (English unless "NonEnglish"); also puts the checks of
// the Default Alphabet items right.
bool nonEnglishAlphabet(TAppForm &f);

void MakeUppercaseABC1Click(TAppForm &f);
void UppercaseFirstLettersOnly1Click(TAppForm &f);
void MakeLowercase1Click(TAppForm &f);
void English1Click(TAppForm &f);
void Turkish1Click(TAppForm &f);
void ConvertNonBreakingSpacetoSpace1Click(TAppForm &f);
void ConvertTurkishCharstoEnglishChars1Click(TAppForm &f);
