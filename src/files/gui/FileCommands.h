#pragma once
// Menu commands of opening and saving: File > Open..., Save, Save As...
class QString;
class TAppForm;

void OpenDialogAc(TAppForm &f);
void FileSave1Execute(TAppForm &f);
void SaveAs(TAppForm &f);

// File > Save for the active tab tag, which has a file name. False when nothing
// was written: the user declined the question about characters the encoding
// cannot hold (*failure empty), or writing failed (*failure says why).
bool saveToOwnFile(TAppForm &f, int tag, QString *failure);
// The box that reports a failed save of file.
void showSaveFailure(TAppForm &f, const QString &file, const QString &reason);
