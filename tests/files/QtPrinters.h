/*
 * Gives gtest PrintTo overloads so failing checks show a QString quoted with escapes and a
 * QByteArray as space-separated hex bytes.
 */
#pragma once
// Readable gtest failure messages for Qt strings and bytes.
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"';
    for (QChar c : s) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            *os << char(c.unicode());
        else
            *os << "\\u" << std::hex << int(c.unicode()) << std::dec;
    }
    *os << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << b.toHex(' ').constData();
}
