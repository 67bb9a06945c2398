#pragma once
// Handlers of the Generator commands: random numbers and texts, sample texts,
// date and time, and the export of lines to files. Their menu rows are
// registered in GeneratorCommands.cpp.
class TAppForm;

void RandomNumberGenerator1Click(TAppForm &f);
void RandomTextGenerator1Click(TAppForm &f);
void Alphabet1Click(TAppForm &f);
void Numbers1Click(TAppForm &f);
void LoremIpsum1Click(TAppForm &f);
// Shows the current moment in the captions of the Date and Time items.
void AddDate1Click(TAppForm &f);
void N14Click(TAppForm &f);
void N11Click(TAppForm &f);
void N30Click(TAppForm &f);
void N8Click(TAppForm &f);
void N10Click(TAppForm &f);
void LinestoFiles1Click(TAppForm &f);
