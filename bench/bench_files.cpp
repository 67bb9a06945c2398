// Opens and saves a generated 1,000,000-line file through the main window
// (offscreen) in each engine and several encodings: the whole open path
// (DosyaAc: mark test, strict UTF-8 with ANSI fall-back, editor fill) and Save
// (Memo1Kaydet through an atomic write). Checks that the saved bytes equal the
// file's.
//   bench_files [memo|syn]   (default: both engines)
#include "core/gui/AppForm.h"
#include "files/gui/FileCommands.h"
#include "files/gui/FileIO.h"
#include "support/RecordingPlatform.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

QByteArray generateLines(bool ansiBytes, const char *eol = "\r\n")
{
    std::mt19937 rng(7);
    const char *words[] = {"alpha", "Beta", "gamma", "d\xC3\xA9lta", "epsilon", "Zeta", "\xC4\x93ta", "theta", "iota", "kappa"};
    QByteArray out;
    out.reserve(52 * 1000000);
    QByteArray line;
    for (int i = 0; i < 1000000; ++i) {
        line.clear();
        while (line.size() < 44)
            line += QByteArray(words[rng() % 10]) + ' ';
        if (ansiBytes && i == 900000)
            line += "caf\xE9";     // one invalid UTF-8 byte late in the file: the ANSI fall-back
        line += QByteArray::number(i % 97) + eol;
        out += line;
    }
    return out;
}

QByteArray toUtf16Le(const QByteArray &utf8)
{
    const QString s = QString::fromUtf8(utf8);
    QByteArray out("\xFF\xFE");
    out.append(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The classic engine writes CR LF whatever the file had.
QByteArray expectedAfterSave(const QString &engine, const QString &name, const QByteArray &bytes)
{
    return engine == QLatin1String("memo") && name.contains(QLatin1String("-lf-")) ? generateLines(false) : bytes;
}

int runEngine(const QString &engine, const QList<QPair<QString, QByteArray>> &files, QTemporaryDir &dir)
{
    QTemporaryDir data;
    QFile ini(data.filePath("settings.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Settings]\r\nTextEngine=" + engine.toUtf8() + "\r\n");
    ini.close();
    int failures = 0;
    for (const auto &[name, bytes] : files) {
        AppFormOptions o;
        o.dataFolder = data.path();
        auto dialogs = std::make_unique<ScriptedDialogs>();
        // The classic engine asks before files above 1 MiB.
        dialogs->answerButton(DialogButton::Yes);
        o.dialogs = std::move(dialogs);
        o.platform = std::make_unique<RecordingPlatform>();
        o.deferredStart = false;
        TAppForm form(std::move(o));
        const QString path = dir.filePath(name);
        writeFile(path, bytes);

        QElapsedTimer t;
        t.start();
        form.DosyaAc(path, 0);
        const double open = t.nsecsElapsed() / 1e9;
        t.restart();
        const QString text = form.currentEditor()->textForSave();
        const double read = t.nsecsElapsed() / 1e9;
        t.restart();
        const QByteArray encoded = encodeDocument(text, form.tabs()[form.currentTag()].encoding, form.currentDocument()->writeBom());
        const double encode = t.nsecsElapsed() / 1e9;
        std::printf("       text read %.3f s, encode %.3f s (%lld bytes)\n", read, encode, qlonglong(encoded.size()));
        QFile::remove(path);
        t.restart();
        FileSave1Execute(form);
        const double save = t.nsecsElapsed() / 1e9;
        const bool same = readFile(path) == expectedAfterSave(engine, name, bytes);
        failures += same ? 0 : 1;
        std::printf("%-6s %-22s %7.1f MB %9d lines  open %7.3f s  save %7.3f s  %s  [%s]\n", qPrintable(engine),
                    qPrintable(name), bytes.size() / 1e6, form.MemoLinesCount(), open, save,
                    same ? "same bytes" : "BYTES DIFFER", qPrintable(form.statusText(StatusPanel::Encoding)));
        std::fflush(stdout);
    }
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QByteArray utf8 = generateLines(false);
    const QList<QPair<QString, QByteArray>> files = {
        {"utf8-1m.txt", utf8},
        {"utf8bom-1m.txt", QByteArray("\xEF\xBB\xBF") + utf8},
        // LF breaks: a save turns the editor's CR LF back into LF.
        {"utf8-lf-1m.txt", generateLines(false, "\n")},
        {"ansi-fallback-1m.txt", generateLines(true)},
        {"utf16le-1m.txt", toUtf16Le(utf8)},
    };
    QStringList engines = {QStringLiteral("syn"), QStringLiteral("memo")};
    if (argc > 1)
        engines = {QString::fromLocal8Bit(argv[1])};
    int failures = 0;
    for (const QString &e : engines)
        failures += runEngine(e, files, dir);
    return failures == 0 ? 0 : 1;
}
