// Export to HTML, Export to PDF and Print (into a PDF file) through the main
// window's menu on a generated document, the programmer's engine: time, the
// memory before the command and the peak during it. Each row runs in a process
// of its own, so that the peak belongs to that row.
//   bench_output [ROW] [LINES]     rows: html, pdf, print (default: all, 1,000,000 lines)
#include "core/gui/AppForm.h"
#include "output/gui/PdfExport.h"
#include "BenchWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {
QString makeDocument(int count)
{
    std::mt19937 rng(20261213);
    const char *words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "printing", "page", "line", "Καλημέρα", "мир"};
    QString text;
    text.reserve(qsizetype(count) * 40);
    for (int i = 0; i < count; ++i) {
        text += QString::number(i + 1);
        for (unsigned w = 0, n = 2 + rng() % 6; w < n; ++w) {
            text += u' ';
            text += QString::fromUtf8(words[rng() % 10]);
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

// A field of /proc/self/status in kB: VmRSS now, VmHWM the peak.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return 0;
}

// Processor time of this process so far (user and system), in seconds: steadier
// than the wall clock on a shared machine.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Starts the peak afresh, so that it belongs to the command measured.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

int runRow(const QString &row, int lines)
{
    BenchWindow bench;
    QTemporaryDir &data = bench.data;
    ScriptedDialogs *scripted = bench.dialogs;
    TAppForm &form = bench.form();
    form.MemoLinesTextSet(makeDocument(lines));

    const QString out = data.filePath(row == QLatin1String("html") ? "out.html" : "out.pdf");
    if (row == QLatin1String("print"))
        scripted->answer(QVariantMap{{QStringLiteral("pdf"), out}});
    else
        scripted->answer(QVariantMap{{QStringLiteral("fileName"), out}});
    const char *id = row == QLatin1String("html") ? "ExporttoHTML1" : row == QLatin1String("pdf") ? "ExporttoPDF1" : "Print1";

    const long before = statusKb("VmRSS:");
    resetPeak();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    form.action(QString::fromLatin1(id))->trigger();
    if (auto *job = form.findChild<PdfExportJob *>()) {
        QEventLoop loop;
        QObject::connect(job, &PdfExportJob::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    if (!scripted->messages().isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", id, qPrintable(scripted->messages().join(u'|')));
        return 1;
    }
    std::printf("%-6s %8d lines %8.2f s (processor %7.2f s)  memory before %5ld MB, peak %5ld MB  file %7lld KB\n",
                qPrintable(row), lines, seconds, cpu, before / 1024, statusKb("VmHWM:") / 1024, QFileInfo(out).size() / 1024);
    return 0;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString row = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int lines = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    if (!row.isEmpty())
        return runRow(row, lines);
    int failed = 0;
    for (const char *r : {"html", "pdf", "print"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(r), QString::number(lines)});
        child.waitForFinished(-1);
        failed += child.exitCode() != 0;
    }
    return failed;
}
