#pragma once
// The Encoding menu's commands: the five save encodings of the active tab,
// the default encoding and the repair of misread UTF-8.
class TAppForm;

void ANSI1Click(TAppForm &f);
void UTF81Click(TAppForm &f);
void UTF8BOM1Click(TAppForm &f);
void UTF16LEBOM1Click(TAppForm &f);
void UTF16BEBOM1Click(TAppForm &f);
void SetasDefaultEncoding1Click(TAppForm &f);
void FixBrokenUTF8Encoding1Click(TAppForm &f);
