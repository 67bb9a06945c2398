#pragma once
// Handlers of the Delete commands: unnecessary lines, spaces, strings and
// character classes, text after or before a marker, even and odd lines. Their
// menu rows are registered in DeleteCommands.cpp.
class TAppForm;

// Which of the two the Delete Chars window performs; set by the Delete After
// and Delete Before items, read by the window when its OK is pressed.
extern bool DeleteAfterMode;

void DeleteEmptyLines1Click(TAppForm &f);
void rulyEmptyLines1Click(TAppForm &f);
void DeleteSameLines1Click(TAppForm &f);
void DuplicateLinesQuickSort1Click(TAppForm &f);
void DeleteAllSpaces1Click(TAppForm &f);
void DeleteExtraSpaces1Click(TAppForm &f);
void DeleteFirstChar1Click(TAppForm &f);
void DeleteNumbers1Click(TAppForm &f);
void DeleteAlphabetic1Click(TAppForm &f);
void DeleteNonAlphabetic1Click(TAppForm &f);
void DeleteAlphanumeric1Click(TAppForm &f);
void Deletenonalphanumeric1Click(TAppForm &f);
void DeleteAfter1Click(TAppForm &f);
void DeleteBefore1Click(TAppForm &f);
void CopyEvenLines1Click(TAppForm &f);
void DeleteEvenLines1Click(TAppForm &f);
void CopyOddLines1Click(TAppForm &f);
void DeleteOddLines1Click(TAppForm &f);
