#pragma once
// Byte-level twins of a few line commands for scrivora-cli: they take the
// file's bytes and give the bytes the general path (decode, CR LF breaks, the
// command's own function, the file's line breaks, encode) writes, without the
// detour through UTF-16. Each returns std::nullopt when the input or an
// argument is one the twin does not cover (UTF-16, bytes that are not UTF-8,
// U+2028, an empty document, a text argument holding a line break, ...); the
// general path then runs. QtCore only.
#include "commands/FilterCommands.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A file that is UTF-8 throughout (mark optional) and breaks lines with CR
// and LF only: the body, the mark, and the break the general path writes.
struct Utf8Document {
    const char *data = nullptr;   // after the mark
    qsizetype size = 0;
    bool bom = false;
    QByteArrayView eol;           // "\r\n", "\n" or "\r", as the load detects it
    bool uniformBreaks = false;   // every break in the body is eol already
    bool hasCr = false, hasLf = false;
};
std::optional<Utf8Document> utf8Document(QByteArrayView file);

std::optional<QByteArray> reverseLineSequenceUtf8(QByteArrayView file);
std::optional<QByteArray> filterUsingTextUtf8(QByteArrayView file, FilterKind kind, const QString &needle,
                                              TextTest test, bool caseSensitive);
// The English alphabet's case mapping (A-Z only).
std::optional<QByteArray> asciiCaseUtf8(QByteArrayView file, bool upper);
std::optional<QByteArray> base64EncodeUtf8(QByteArrayView file);
std::optional<QByteArray> combineLinesUtf8(QByteArrayView file, const QString &between);
