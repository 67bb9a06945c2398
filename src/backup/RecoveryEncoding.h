#pragma once
// Which encoding the recovery copy is written in. The copy is read back by the
// ordinary open, which guesses the encoding from the bytes, so it must be
// written in an encoding that gives back every character. QtCore only.
#include "files/TextEncoding.h"

#include <optional>

// Whether opening text saved as se gives back the very same text.
bool readsBackUnchanged(const QString &text, const SaveEncoding &se);

// The save index for the recovery copy: -1 (the checked encoding, as Save
// writes it) when that reads back unchanged; otherwise UTF-8 with a mark (4),
// or UTF-16 LE (1) for a text holding half a surrogate pair, which no UTF-8
// can carry.
int recoveryEncodingIndex(const QString &text, std::optional<TextEncoding> checked);
