#pragma once
// Handlers of the Codec commands: Base64, HTML and URL codecs, ordinal values,
// numbers to words, and the Unicode detector. Their menu rows are registered
// in CodecCommands.cpp.
class TAppForm;

void Base64Decode1Click(TAppForm &f);
void Base64Encode1Click(TAppForm &f);
void HTMLDecode1Click(TAppForm &f);
void HTMLEncode1Click(TAppForm &f);
void HTTPDecode1Click(TAppForm &f);
void HTTPEncode1Click(TAppForm &f);
void OrdinalValues1Click(TAppForm &f);
void ConvertNumberstoText1Click(TAppForm &f);
void UnicodeDetector1Click(TAppForm &f);
