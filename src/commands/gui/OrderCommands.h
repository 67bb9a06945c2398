#pragma once
// Handlers of the Order commands: the sorts, the reversals, the shuffles and
// moving the caret line. Their menu rows are registered in OrderCommands.cpp.
class TAppForm;

void SortLines1Click(TAppForm &f);
void LineLength1Click(TAppForm &f);
void NaturalSort1Click(TAppForm &f);
void ReverseLines1Click(TAppForm &f);
void ReverseLineContents1Click(TAppForm &f);
void RandomizeLines1Click(TAppForm &f);
void RandomizeLineContents1Click(TAppForm &f);
void MoveUp1Click(TAppForm &f);
void MoveDown1Click(TAppForm &f);
