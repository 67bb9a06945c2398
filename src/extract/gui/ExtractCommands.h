#pragma once
// Handlers of the Extract commands: word, e-mail and URL lists, Extract Text,
// ID Transformer and the cipher's Encode and Decode.
class TAppForm;

void GenerateWordList1Click(TAppForm &f);
void GenerateEmailList1Click(TAppForm &f);
void FindErroneousEmails1Click(TAppForm &f);
void GenerateDomainNameList1Click(TAppForm &f);
void GenerateHostnamelist1Click(TAppForm &f);
void GenerateURLList1Click(TAppForm &f);
void Extract1Click(TAppForm &f);
void IDTransformer1Click(TAppForm &f);
void Code1Click(TAppForm &f);
void Decode1Click(TAppForm &f);
