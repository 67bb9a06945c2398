#pragma once
// Handlers of the Filter commands: filtering lines by a file, a text, characters
// or length, and Find Lines. Their menu rows are registered in FilterCommands.cpp.
class TAppForm;

void usingFile1Click(TAppForm &f);
void FilterLines1Click(TAppForm &f);
void FilterLinesbyCharacters1Click(TAppForm &f);
void FilterLinesbyLength1Click(TAppForm &f);
void FindLines1Click(TAppForm &f);
