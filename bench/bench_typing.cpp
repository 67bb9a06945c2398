// Typing into a 1,000,000-line (about 50 MB) document through the main window,
// in both engines, with the status bar live: 200 characters, one key event at
// a time, each followed by the event processing a real keystroke gets.
// Reports the mean, the median and the worst time per key; the first key also
// moves the engine's insertion gap to the caret, so it is shown on its own.
//   bench_typing [syn|memo]
#include "core/gui/AppForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static QString makeDocument()
{
    QString text;
    text.reserve(1000000 * 52);
    const QString line = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipisci %1\r\n");
    for (int i = 0; i < 1000000; ++i)
        text += line.arg(i, 7, 10, QLatin1Char('0'));
    return text;
}

static void typeInto(const char *engine, const QString &document)
{
    QTemporaryDir data;
    {
        QFile ini(data.filePath("settings.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QByteArray("[Settings]\r\nTextEngine=") + engine + "\r\n");
    }
    AppFormOptions o;
    o.dataFolder = data.path();
    o.deferredStart = false;
    TAppForm form(std::move(o));
    form.startup().setReady(true);
    form.show();
    form.MemoLinesTextSet(document);
    form.MemoCaretXYSet(10, 500000);
    QApplication::processEvents();
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = form.MemoHandle();

    QElapsedTimer total;
    std::vector<qint64> times;
    total.start();
    const QString typed = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer one;
        one.start();
        const QString ch(typed.at(i % typed.size()));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
        times.push_back(one.nsecsElapsed());
    }
    const double perKey = total.nsecsElapsed() / 200.0 / 1e6;
    const qint64 first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("%-5s 200 keys into 1,000,000 lines: mean %.3f ms per key, median %.3f ms, worst %.3f ms, "
                "first %.3f ms; %d lines after\n",
                engine, perKey, times[times.size() / 2] / 1e6, times.back() / 1e6, first / 1e6,
                form.MemoLinesCount());
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString document = makeDocument();
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const char *engine : {"syn", "memo"})
        if (only.isEmpty() || only == QLatin1String(engine))
            typeInto(engine, document);
    return 0;
}
