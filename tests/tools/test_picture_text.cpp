// Picture to text: shrinking, grey, the colour depths and the shade characters.
#include "tools/PictureText.h"

#include <gtest/gtest.h>

#include <set>

using namespace picturetext;

namespace {

// Fills a w by h picture with one 0xRRGGBB value; the size is multiplied as size_t, not int.
std::vector<quint32> uniform(int w, int h, quint32 rgb) { return std::vector<quint32>(size_t(w) * h, rgb); }

// By these rows the factor is the longer side divided by max, rounded down: 250/100 gives 2,
// 199/100 gives 1, 1999/100 gives 19, 5/1 gives 5.
TEST(PictureText, ShrinkFactor)
{
    struct Row {
        int w, h, max, factor;
    } rows[] = {{250, 100, 100, 2}, {100, 100, 100, 1}, {199, 10, 100, 1}, {10, 1999, 100, 19}, {5, 5, 1, 5}};
    for (const Row &r : rows)
        EXPECT_EQ(shrinkFactor(r.w, r.h, r.max), r.factor) << r.w << "x" << r.h << " / " << r.max;
}

// The expected values fit weights of 0.3, 0.6 and 0.1 for red, green and blue, e.g. 255 × 0.3 =
// 76.5; exact halves go to the even neighbour, so 76.5 gives 76 and 25.5 gives 26.
TEST(PictureText, GreyRoundsHalvesToEven)
{
    EXPECT_EQ(greyOf(255, 0, 0), 76);     // 76.5
    EXPECT_EQ(greyOf(0, 0, 255), 26);     // 25.5
    EXPECT_EQ(greyOf(0, 255, 0), 153);
    EXPECT_EQ(greyOf(128, 128, 128), 128);
    EXPECT_EQ(greyOf(255, 255, 255), 255);
}

// Ten rows come out as five lines, each as wide as the picture; the last argument is the first
// character handed out, a space at 32 and "A" at 65.
TEST(PictureText, OneColourGivesBlankLinesOfEveryOtherRow)
{
    const QStringList lines = pictureLines(uniform(10, 10, 0x336699), 10, 10, Depth::Bits4, 32);
    EXPECT_EQ(lines, QStringList(5, QString(10, u' ')));
    EXPECT_EQ(pictureLines(uniform(125, 50, 0), 125, 50, Depth::Bits24, 65), QStringList(25, QString(125, u'A')));
}

TEST(PictureText, ShadesGetCharactersInTheOrderMet)
{
    // Top-left first: black A, white B, then a new grey C.
    const std::vector<quint32> px = {0x000000, 0xFFFFFF, 0x000000, 0x808080};
    EXPECT_EQ(pictureLines(px, 4, 1, Depth::Bits24, 65), QStringList{"ABAC"});
    // Past "~" the characters start again at "!".
    ShadeChars s(125);
    EXPECT_EQ(s.charFor(1), QChar(u'}'));
    EXPECT_EQ(s.charFor(2), QChar(u'~'));
    EXPECT_EQ(s.charFor(3), QChar(u'!'));
    EXPECT_EQ(s.charFor(1), QChar(u'}'));
}

// Red rises, green falls and blue rises at half speed, so each pixel differs; each depth may merge
// shades but must keep at least two.
TEST(PictureText, DepthsLimitTheShades)
{
    std::vector<quint32> ramp;
    for (int i = 0; i < 256; ++i)
        ramp.push_back(quint32(i) << 16 | quint32(255 - i) << 8 | quint32(i / 2));
    struct Row {
        Depth depth;
        size_t most;
    } rows[] = {{Depth::Bits1, 2}, {Depth::Bits4, 16}, {Depth::Bits8, 256}};
    for (const Row &r : rows) {
        const QString line = pictureLines(ramp, 256, 1, r.depth, 32).value(0);
        const std::set<QChar> used(line.begin(), line.end());
        EXPECT_LE(used.size(), r.most);
        EXPECT_GE(used.size(), 2u);
    }
    // Every grey survives in 24 bits.
    std::vector<quint32> greys;
    for (quint32 g = 0; g < 256; ++g)
        greys.push_back(g << 16 | g << 8 | g);
    const QString line = pictureLines(greys, 256, 1, Depth::Bits24, 32).value(0);
    // 256 greys starting at 32 use each of the 95 codes 32 to 126; the wrap restarts at "!", so
    // the space is not handed out again.
    EXPECT_EQ(std::set<QChar>(line.begin(), line.end()).size(), 95u);   // 32..126, then "!" again
}

} // namespace
