#pragma once
// Random text of every kind of UTF-16 unit for the cipher's property tests:
// letters, CR, LF, NUL, U+2028, U+2029, U+FDD0, U+FDD1, lone and paired
// surrogates, anything else.
#include <QRandomGenerator>
#include <QString>

#include <string>

inline QString randomUnits(QRandomGenerator &g, int max)
{
    const int n = int(g.bounded(max + 1));
    QString s;
    for (int i = 0; i < n; ++i) {
        switch (g.bounded(6)) {
        case 0: s += QChar(char16_t(u'a' + g.bounded(26))); break;
        case 1: s += QChar(QStringView(u"\r\n\0\u2028\u2029\uFDD0\uFDD1").at(g.bounded(7))); break;
        case 2: s += QChar(char16_t(0xD800 + g.bounded(0x800))); break;
        case 3: s += QString::fromUcs4(std::u32string(1, char32_t(0x10000 + g.bounded(0xFFFFF))).data(), 1); break;
        default: s += QChar(char16_t(g.bounded(0x10000))); break;
        }
    }
    return s;
}
