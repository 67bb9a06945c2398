// Opens a generated 50 MB C++ file through the main window (offscreen) with
// code folding on, as File > Open does: the extension picks the C++
// highlighter and our fold scanner. Times the open, the first paint after it,
// a jump to the last line and its first paint, and the folds of the whole
// text; prints the peak resident memory.
//   bench_appearance [FILE]   (default bench/out/appearance-50mb.cpp, generated when missing)
#include "core/gui/AppForm.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {
void generate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937 rng(7);
    QByteArray chunk;
    int n = 0;
    while (f.size() + chunk.size() < 50'000'000) {
        const QByteArray id = QByteArray::number(n++);
        chunk += "/* block " + id + "\n   comment */\n#pragma region part" + id + "\nint f" + id
                 + "(int x)\n{\n    if (x > " + QByteArray::number(int(rng() % 100)) + ") {\n"
                 "        return g(\"{text}\", x); // note {\n    } else {\n        x += 1;\n    }\n"
                 "    return x;\n}\n#pragma endregion\n";
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

// Waits for the next paint of the widget; seconds from start.
double untilPainted(QWidget *w, const QElapsedTimer &since)
{
    struct Watch : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    w->installEventFilter(&watch);
    w->update();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    w->removeEventFilter(&watch);
    return since.nsecsElapsed() / 1e9;
}

long peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(SCRIVORA_BENCH_OUT "/appearance-50mb.cpp");
    if (!QFileInfo::exists(path))
        generate(path);
    QTemporaryDir data;
    QFile ini(data.filePath("settings.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Settings]\r\nTextEngine=syn\r\nCodeFolding=True\r\n");
    ini.close();
    AppFormOptions o;
    o.dataFolder = data.path();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs->answerButton(DialogButton::Yes);   // "The file is very large..."
    o.dialogs = std::move(dialogs);
    o.platform = std::make_unique<RecordingPlatform>();
    TAppForm form(std::move(o));
    form.resize(1200, 800);
    form.show();
    QCoreApplication::processEvents();
    const long before = peakMegabytes();

    QElapsedTimer t;
    t.start();
    form.DosyayiGuzelAc(path);
    const double open = t.nsecsElapsed() / 1e9;
    EditorEngine *e = form.currentEditor();
    QWidget *view = e->view()->widget()->findChild<QWidget *>(QStringLiteral("qt_scrollarea_viewport"));
    const double firstPaint = untilPainted(view, t);

    t.restart();
    const int lines = form.MemoLinesCount();
    form.MemoCaretYSet(lines);
    e->ensureCaretVisible();
    const double endPaint = untilPainted(view, t);

    t.restart();
    const qsizetype folds = e->view()->foldRanges().size();
    const double allFolds = t.nsecsElapsed() / 1e9;

    std::printf("file: %s (%.1f MB, %d lines), highlighter %s, folding %s\n", qPrintable(path),
                QFileInfo(path).size() / 1e6, lines, qPrintable(e->view()->highlighterName()), e->view()->folding() ? "on" : "off");
    std::printf("%-40s %8.3f s\n", "open (DosyayiGuzelAc)", open);
    std::printf("%-40s %8.3f s\n", "open until first paint", firstPaint);
    std::printf("%-40s %8.3f s\n", "jump to last line until painted", endPaint);
    std::printf("%-40s %8.3f s  (%lld folds)\n", "folds of the whole text", allFolds, qlonglong(folds));
    std::printf("%-40s %8ld MB (before open: %ld MB)\n", "peak resident memory", peakMegabytes(), before);
    return e->view()->highlighterName() == QLatin1String("cpp") && folds > 0 ? 0 : 1;
}
