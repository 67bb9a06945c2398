#pragma once
// The text cipher: every UTF-16 unit shifted by the repeated key, behind a
// first line with the key's digest. QtCore only.
#include "core/InterfaceText.h"
#include "commands/LineList.h"

#include <QByteArray>

// MD5 of the key with every unit above 127 as '?', 32 upper-case hex digits.
QString keyDigest(const QString &key);
// Unit p (0-based) + key[p mod n], modulo 65536; the inverse with subtract.
QString shiftByKey(const QString &text, const QString &key, bool subtract);

// The document text becomes digest, CR LF, shifted text. Warnings: "Key cannot
// be empty!", "Write something first!" (no lines); title "Cipher".
CommandResult encodeText(const QString &text, const QString &key);
// The first line must be the key's digest ("Wrong Key!", an Error); the rest
// of the text is shifted back.
CommandResult decodeText(const QString &text, const QString &key);

// A key file's text: a byte-order mark selects UTF-8 or UTF-16, else ANSI.
struct KeyFileText {
    QString text;
    QByteArray bom;     // the mark found, written again by a save
    bool ansi = true;   // no mark: ANSI
};
KeyFileText readKeyFile(const QByteArray &bytes);
// The key in the encoding it was loaded with (ANSI when none). firstBad
// receives the offset of the first unit ANSI cannot hold, or -1.
QByteArray writeKeyFile(const QString &key, const KeyFileText &loadedAs, qsizetype *firstBad = nullptr);

inline const char *kCipherTitle = interfaceText("Cipher");
