#pragma once
// poppler's command-line tools on a PDF file: page count and size, the text,
// the boxes of its words, its fonts, and a page rendered to an image.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace pdf {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(300000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString info(const QString &file, const QString &field)
{
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return re.match(run(QStringLiteral("pdfinfo"), {file})).captured(1).trimmed();
}
inline int pages(const QString &file) { return info(file, QStringLiteral("Pages")).toInt(); }
inline bool isA4(const QString &file) { return info(file, QStringLiteral("Page size")).endsWith(QLatin1String("(A4)")); }

// The text lines of one page (0: all), blank lines dropped and runs of spaces
// made one, as text extraction spaces words by their distance.
inline QStringList lines(const QString &file, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << file << QStringLiteral("-");
    QStringList out;
    for (const QString &l : run(QStringLiteral("pdftotext"), args).split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
        const QString s = l.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

struct Word {
    int page = 0;
    double x = 0;   // left, in points from the page's left edge
    double y = 0;   // top, in points from the page's top edge
    QString text;
};
inline QList<Word> words(const QString &file)
{
    QList<Word> out;
    int page = 0;
    const QRegularExpression re(QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    auto it = re.globalMatch(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        out.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return out;
}

// The distinct tops of the text lines of each page, in order (index 0: page 1).
inline QList<QList<double>> lineTops(const QString &file)
{
    QList<QList<double>> out;
    for (const Word &w : words(file)) {
        while (out.size() < w.page)
            out.append(QList<double>());
        QList<double> &tops = out[w.page - 1];
        if (tops.isEmpty() || qAbs(tops.last() - w.y) > 0.5)
            tops.append(w.y);
    }
    return out;
}

// pdffonts' table: one row per font, e.g. "ABCDEF+DejaVuSansMono CID TrueType Identity-H yes yes yes 5 0".
inline QStringList fonts(const QString &file)
{
    QStringList rows = run(QStringLiteral("pdffonts"), {file}).split(u'\n', Qt::SkipEmptyParts);
    return rows.mid(2);
}

inline QImage render(const QString &file, int page, int dpi = 60)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                     QStringLiteral("-png"), file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The hues (in 30-degree steps) that at least a few clearly coloured pixels
// of the image carry: black, grey and white text has none.
inline int hueCount(const QImage &image)
{
    QHash<int, int> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.hsvSaturation() > 100 && c.value() > 60)
                ++pixels[c.hsvHue() / 30];
        }
    int n = 0;
    for (int count : std::as_const(pixels))
        if (count >= 10)
            ++n;
    return n;
}

// Pixels darker than mid grey: printed text.
inline int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace pdf
