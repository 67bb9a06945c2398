/*
 * Spells an unsigned 64-bit number in English words by recursion. The largest scale not above n
 * splits n into a quotient, spelled before the scale word, and a remainder, spelled after it with
 * a space. What stays below one hundred takes a word from kSmall, or a tens word joined by a
 * hyphen to a nonzero unit; 1234 goes through Thousand (1 and 234), then Hundred (2 and 34), then
 * Thirty-Four.
 */
#include "commands/NumberWords.h"

#include <cmath>

namespace {

const char *const kSmall[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six",
                              "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve",
                              "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
                              "Eighteen", "Nineteen"};

struct Scale {
    quint64 value;
    const char *word;  // without the spaces around it
};
// Largest first, so the loop takes the biggest scale that fits. As 2^64 - 1 is under twenty
// quintillion, the top quotient is at most 18 and needs no larger scale.
const Scale kScales[] = {
    {1000000000000000000ULL, "Quintillion"}, {1000000000000000ULL, "Quadrillion"},
    {1000000000000ULL, "Trillion"}, {1000000000ULL, "Billion"}, {1000000ULL, "Million"},
    {1000ULL, "Thousand"}, {100ULL, "Hundred"},
};

void appendWords(QString &out, quint64 n)
{
    for (const Scale &s : kScales) {
        if (n >= s.value) {
            const quint64 q = n / s.value, r = n % s.value;
            appendWords(out, q);
            out += u' ';
            out += QLatin1String(s.word);
            if (r != 0) {
                out += u' ';
                appendWords(out, r);
            }
            return;
        }
    }
    const quint64 t = n / 10, u = n % 10;
    // A t of 0 or 1 means n is below 20, a direct kSmall index.
    if (t <= 1) {
        out += QLatin1String(kSmall[n]);
        return;
    }
    switch (t) {
    case 2: out += QLatin1String("Twenty"); break;
    case 3: out += QLatin1String("Thirty"); break;
    case 4: out += QLatin1String("Forty"); break;
    case 5: out += QLatin1String("Fifty"); break;
    case 8: out += QLatin1String("Eighty"); break;
    default:  // 6, 7, 9: Sixty, Seventy, Ninety
        out += QLatin1String(kSmall[t]);
        out += QLatin1String("ty");
        break;
    }
    if (u != 0) {
        out += u'-';
        out += QLatin1String(kSmall[u]);
    }
}

} // namespace

QString NumberToWords(quint64 n)
{
    QString out;
    appendWords(out, n);
    return out;
}


