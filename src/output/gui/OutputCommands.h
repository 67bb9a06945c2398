#pragma once
// Handlers of the File menu's output commands: Export to HTML and PDF, Page
// Setup, Print Setup and Print. Their menu rows are registered in
// OutputCommands.cpp; printing itself is in Printing.h.
class TAppForm;

void ExporttoHTML1Click(TAppForm &f);
void ExporttoPDF1Click(TAppForm &f);
void PageSetup1Click(TAppForm &f);
void PrintSetup1Click(TAppForm &f);
void FilePrint1Execute(TAppForm &f);
