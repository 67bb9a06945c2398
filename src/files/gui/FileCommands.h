#pragma once
// Menu commands of opening and saving: File > Open..., Save, Save As...
class TAppForm;

void OpenDialogAc(TAppForm &f);
void FileSave1Execute(TAppForm &f);
void SaveAs(TAppForm &f);
