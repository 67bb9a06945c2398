// Picture to text (see PictureText.h).
#include "tools/PictureText.h"

#include <array>
#include <limits>

namespace picturetext {

int shrinkFactor(int width, int height, int maxSize)
{
    // 250 x 120 with a maximum of 100 gives 2, i.e. 125 x 60. Truncation means 199 x 50 gives 1
    // and stays unshrunk. A maxSize of 0 or less always gives 1.
    if (maxSize <= 0 || (width <= maxSize && height <= maxSize))
        return 1;
    return std::max(width, height) / maxSize;
}

int greyOf(int red, int green, int blue)
{
    const int tenths = 3 * red + 6 * green + blue;
    int g = tenths / 10;
    const int rest = tenths % 10;
    // Rounding is half to even. (5,0,0) gives 15 tenths, i.e. 1.5, rounded to 2. (1,0,2) gives 5
    // tenths, i.e. 0.5, rounded to 0.
    if (rest > 5 || (rest == 5 && g % 2 == 1))
        ++g;
    return g;
}

namespace {

using Palette = std::vector<quint32>;

// The 16 colours of the classic 4-bit display palette.
const Palette &palette16()
{
    static const Palette p = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return p;
}

// A 6 x 6 x 6 colour cube and 40 further greys.
const Palette &palette256()
{
    static const Palette p = [] {
        Palette out;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    out.push_back(quint32(r * 51) << 16 | quint32(g * 51) << 8 | quint32(b * 51));
        for (int i = 1; i <= 40; ++i) {
            // The greys range from 6 (i = 1) to 248 (i = 40), making 216 + 40 = 256 entries.
            const quint32 v = quint32(i * 255 / 41);
            out.push_back(v << 16 | v << 8 | v);
        }
        return out;
    }();
    return p;
}

quint32 nearest(quint32 rgb, const Palette &palette)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    quint32 best = palette.front();
    // Distance is squared RGB distance. The strict < keeps the earliest entry on a tie, and the
    // palette must not be empty.
    int bestDistance = std::numeric_limits<int>::max();
    for (const quint32 c : palette) {
        const int dr = r - int(c >> 16 & 0xFF), dg = g - int(c >> 8 & 0xFF), db = b - int(c & 0xFF);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

} // namespace

quint32 reduceColour(quint32 rgb, Depth depth)
{
    // Bits above the low 24 are dropped, so an alpha byte has no effect.
    rgb &= 0xFFFFFF;
    switch (depth) {
    case Depth::Bits1: {
        const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
        // Grey 128 scores 128000 and becomes white, while 127 becomes black.
        return (r * 299 + g * 587 + b * 114) >= 128 * 1000 ? 0xFFFFFF : 0x000000;
    }
    case Depth::Bits4: return nearest(rgb, palette16());
    case Depth::Bits8: return nearest(rgb, palette256());
    case Depth::Bits24: return rgb;
    }
    return rgb;
}

QChar ShadeChars::charFor(quint32 shade)
{
    const auto it = m_chars.constFind(shade);
    if (it != m_chars.constEnd())
        return it.value();
    const QChar c(m_next);
    m_chars.insert(shade, c);
    // After 126 the next character is 33, so a start below 33 is handed out only once.
    m_next = m_next >= 126 ? char16_t(33) : char16_t(m_next + 1);
    return c;
}

QStringList pictureLines(const std::vector<quint32> &pixels, int width, int height, Depth depth,
                         char16_t start, std::atomic<int> *progress)
{
    ShadeChars shades(start);
    // A picture holds few distinct colours next to its pixels: remember each one's shade.
    QHash<quint32, quint32> shadeOf;
    QStringList lines;
    // Stepping by two yields ceil(height/2) lines. A height of 5 uses rows 0, 2 and 4.
    for (int y = 0; y < height; y += 2) {
        QString line(width, Qt::Uninitialized);
        for (int x = 0; x < width; ++x) {
            // pixels must hold width*height entries, row by row.
            const quint32 rgb = pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
            auto it = shadeOf.constFind(rgb);
            if (it == shadeOf.constEnd()) {
                const quint32 reduced = reduceColour(rgb, depth);
                const quint32 g = quint32(greyOf(int(reduced >> 16 & 0xFF), int(reduced >> 8 & 0xFF),
                                                 int(reduced & 0xFF)));
                // The grey goes back into the depth's palette.
                it = shadeOf.insert(rgb, reduceColour(g << 16 | g << 8 | g, depth));
            }
            line[x] = shades.charFor(it.value());
        }
        // A width of 0 gives empty lines, which are left out, so the result is empty.
        if (!line.isEmpty())
            lines << line;
        if (progress)
            progress->store(100 * y / std::max(height, 1), std::memory_order_relaxed);
    }
    return lines;
}

} // namespace picturetext
