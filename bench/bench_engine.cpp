// Loads a generated 50 MB, 1,000,000-line UTF-8 file into the programmer's
// engine (offscreen), then times one whole-text get and one select-all/replace
// round trip through the engine interface; then a load without a highlighter,
// the URL highlighter (which keeps the text without style bytes), the move
// into a styled document when a language is chosen, and marking addresses as
// the view jumps through a million lines.
//   bench_engine [FILE]   (default bench/out/engine-50mb.txt, generated when missing)
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

static void generate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937 rng(42);
    const char *words[] = {"alpha", "Beta", "gamma", "délta", "epsilon", "Zeta", "ēta", "theta", "iota", "kappa"};
    QByteArray line;
    for (int i = 0; i < 1000000; ++i) {
        line.clear();
        while (line.size() < 48)
            line += QByteArray(words[rng() % 10]) + ' ';
        line += QByteArray::number(i % 97) + '\n';
        f.write(line);
    }
}

// Jumps through a million lines with an address each under the URL
// highlighter, the window shown: each view is marked as it is painted.
// Returns the seconds per jump.
static double scrollThroughAddresses(TAppForm &form)
{
    QString text;
    text.reserve(45 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        text += QStringLiteral("%1 see https://example.org/%1 and more\n").arg(i);
    EditorEngine *e = form.currentEditor();
    e->view()->setHighlighter(QStringLiteral("url"));
    e->storage()->loadText(text);
    form.resize(1000, 800);
    form.show();
    QApplication::processEvents();
    const int pages = 2000, step = qMax(1, e->view()->visibleLineCount());
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= pages; ++i) {
        e->view()->setFirstVisibleLine(1 + i * step * 200 % 990000);
        static_cast<QAbstractScrollArea *>(e->view()->widget())->viewport()->repaint();
    }
    return t.nsecsElapsed() / 1e9 / pages;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SCRIVORA_BENCH_OUT "/engine-50mb.txt");
    if (!QFileInfo::exists(path))
        generate(path);
    QTemporaryDir data;
    QFile ini(data.filePath("settings.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Settings]\r\nTextEngine=syn\r\n");
    ini.close();
    AppFormOptions o;
    o.dataFolder = data.path();
    o.dialogs = std::make_unique<ScriptedDialogs>();
    o.platform = std::make_unique<RecordingPlatform>();
    TAppForm form(std::move(o));

    QElapsedTimer t;
    t.start();
    form.MemoLinesLoadFromFile2(path, TextEncoding::Utf8);
    const double load = t.nsecsElapsed() / 1e9;
    t.restart();
    const QString text = form.MemoLinesTextGet();
    const double get = t.nsecsElapsed() / 1e9;
    t.restart();
    const int lines = form.MemoLinesCount();
    const double count = t.nsecsElapsed() / 1e9;
    t.restart();
    form.MemoBeginUpdate();
    form.MemoSelectAll();
    form.MemoSelTextSet(text);
    form.MemoEndUpdate();
    const double replace = t.nsecsElapsed() / 1e9;
    t.restart();
    const QStringList list = form.MemoLines();
    const double linesGet = t.nsecsElapsed() / 1e9;
    // Without a highlighter the text keeps no style bytes; choosing one then
    // moves it into a styled document.
    form.currentEditor()->view()->setHighlighter(QString());
    t.restart();
    form.MemoLinesLoadFromFile2(path, TextEncoding::Utf8);
    const double plainLoad = t.nsecsElapsed() / 1e9;
    // The URL highlighter marks the lines shown and keeps the text where it is.
    t.restart();
    form.currentEditor()->view()->setHighlighter(QStringLiteral("url"));
    const double urls = t.nsecsElapsed() / 1e9;
    t.restart();
    form.currentEditor()->view()->setHighlighter(QStringLiteral("cpp"));
    const double restyle = t.nsecsElapsed() / 1e9;
    const double perPage = scrollThroughAddresses(form);
    std::printf("file: %s (%.1f MB, %d lines)\n", qPrintable(path), QFileInfo(path).size() / 1e6, lines);
    std::printf("%-34s %8.3f s\n", "load (MemoLinesLoadFromFile2)", load);
    std::printf("%-34s %8.3f s\n", "whole-text get (MemoLinesTextGet)", get);
    std::printf("%-34s %8.3f s\n", "line count (MemoLinesCount)", count);
    std::printf("%-34s %8.3f s\n", "select all + replace, one update", replace);
    std::printf("%-34s %8.3f s  (%lld lines)\n", "line list (MemoLines)", linesGet, qlonglong(list.size()));
    std::printf("%-34s %8.3f s\n", "load without a highlighter", plainLoad);
    std::printf("%-34s %8.3f s\n", "then the URL highlighter", urls);
    std::printf("%-34s %8.3f s\n", "then C++ (restyle)", restyle);
    std::printf("%-34s %8.3f ms\n", "URL marks: a jump, painted", perPage * 1e3);
    return form.MemoLinesTextGet() == text ? 0 : 1;
}
