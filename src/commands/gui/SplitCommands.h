#pragma once
// Handlers of the Split commands: splitting, combining, clipping and trimming
// lines, numbers, and inserting text or the clipboard into every line. Their
// menu rows are registered in SplitCommands.cpp.
class TAppForm;

void InsertEmptylines1Click(TAppForm &f);
void SeparatebyChar1Click(TAppForm &f);
void SeparatebyString1Click(TAppForm &f);
void SeparateLongLines1Click(TAppForm &f);
void SeparateLongLinesKeepWords1Click(TAppForm &f);
void SeparateLines1Click(TAppForm &f);
void CropLines1Click(TAppForm &f);
void rimBoth1Click(TAppForm &f);
void rimLeft1Click(TAppForm &f);
void rimRight1Click(TAppForm &f);
void ToExistingLines1Click(TAppForm &f);
void InsertNumbers1Click(TAppForm &f);
void AddThousandSeparatortoNumbers1Click(TAppForm &f);
void BeginningofEachLine1Click(TAppForm &f);
void EndofEachLine1Click(TAppForm &f);
void BeginningOfLines1Click(TAppForm &f);
void EndOfLines1Click(TAppForm &f);
void Insertsametextmultipletimes1Click(TAppForm &f);
