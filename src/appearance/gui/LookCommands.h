#pragma once
// Fonts, colours and looks: the Options font and colour items, View > Theme
// and Big Icons, and the three small windows they open.
class TAppForm;

void FixedPitchFontsOnly1Click(TAppForm &f);
void FontProperties1Click(TAppForm &f);
void IncreaseFontSize1Click(TAppForm &f);
void DecreaseFontSize1Click(TAppForm &f);
void ChangeActiveLineColor1Click(TAppForm &f);
void BackgroundColor1Click(TAppForm &f);
void ChangeTextColor1Click(TAppForm &f);
void ChangeLineSpacing1Click(TAppForm &f);
void ChangeMenuFont1Click(TAppForm &f);
void TabOptions1Click(TAppForm &f);
void ChangeTheme1Click(TAppForm &f);
void Auto1Click(TAppForm &f);
void Dark1Click(TAppForm &f);
void Light1Click(TAppForm &f);
void BigIcons1Click(TAppForm &f);
