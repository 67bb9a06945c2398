#pragma once
// How an editor engine turns a file's bytes into text for a given encoding:
// the mark of that encoding is skipped, the bytes are decoded strictly, and the
// programmer's engine adds its own rules (UTF-8 sniffing for ANSI, the
// write-BOM flag, the line-break style). QtCore only.
#include "files/TextEncoding.h"

#include <QString>
#include <optional>

struct EngineLoadResult {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;   // recorded on the line list
    bool writeBom = false;
    LineBreakStyle lineBreaks = LineBreakStyle::CrLf;
};


// Returns std::nullopt when strict decoding fails (the caller retries as ANSI).
std::optional<EngineLoadResult> engineDecode(const QByteArray &bytes, TextEncoding given,
                                             bool programmersEngine);

// The shared-read path for a file another process holds: a BOM found at the
// start overrides the given encoding, otherwise the given encoding decodes
// (invalid UTF-8 is replaced, never refused).
EngineLoadResult sharedReadDecode(const QByteArray &bytes, TextEncoding given);
