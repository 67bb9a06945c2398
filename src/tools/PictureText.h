#pragma once
// Picture to text: a picture's pixels, already shrunk, are reduced to a colour
// depth, turned grey, and every distinct shade gets a character of its own, so
// the picture becomes lines of text. Only the mapping lives here (QtCore);
// decoding and scaling the picture are the window's image operations.
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace picturetext {

// The choices of the "Grayscale Palette:" list, in order.
enum class Depth { Bits1, Bits4, Bits8, Bits24 };
// The choices of "Start with ASCII Char:".
inline constexpr char16_t kStartChars[] = {32, 48, 49, 65, 97};
inline constexpr int kDefaultMaxSize = 100;

// The whole-number factor a picture of w x h is shrunk by so that its larger
// side comes near maxSize (1: kept as it is).
int shrinkFactor(int width, int height, int maxSize);

// 0.3 red + 0.6 green + 0.1 blue, rounded to the nearest whole number, halves to even.
int greyOf(int red, int green, int blue);

// The colour the depth's palette holds nearest to rgb (0xRRGGBB); 24 bits keep it.
quint32 reduceColour(quint32 rgb, Depth depth);

// Hands out one character per distinct shade in the order met: the start
// character, then each next one; after "~" comes "!" again, so once the
// printable characters are used up several shades share one.
class ShadeChars
{
public:
    explicit ShadeChars(char16_t start) : m_next(start) {}
    QChar charFor(quint32 shade);
    int shades() const { return int(m_chars.size()); }

private:
    QHash<quint32, QChar> m_chars;
    char16_t m_next;
};

// The text of a picture of width x height pixels (0xRRGGBB, row by row): the
// colours reduced to the depth and made grey, every second row from the top
// turned into a line. *progress (when given) follows the rows, 0 to 100.
QStringList pictureLines(const std::vector<quint32> &pixels, int width, int height, Depth depth,
                         char16_t start, std::atomic<int> *progress = nullptr);

} // namespace picturetext
