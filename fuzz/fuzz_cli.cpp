// The command-line parsers. The editor's grammar: every argument is a switch,
// a caret number or a path, in order. scrivora-cli, run in process on random
// arguments and a random document: it ends with one of its four exit codes.
// It runs in a private folder, with '/' and ".." kept out of the arguments, so no run
// reads or writes outside it; the folder is emptied after every run.
#include "FuzzSupport.h"
#include "core/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

int scrivora_cli_main(int argc, char **argv);

namespace {

void checkEditorCommandLine(const QStringList &args)
{
    const CommandLineRequest r = parseCommandLine(args);
    qsizetype switches = 0, numbers = 0;
    QStringList paths;
    for (const QString &a : args) {
        if (a == QLatin1String("/p") || a == QLatin1String("/print") || a == QLatin1String("/c")
            || a == QLatin1String("/close")) {
            ++switches;
        } else if (!a.isEmpty() && std::all_of(a.begin(), a.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })
                   && a.toInt() > 0) {
            ++numbers;
        } else {
            paths << a;
        }
    }
    FUZZ_CHECK(r.paths == paths);
    FUZZ_CHECK(r.caretLine >= 0 && r.caretColumn >= 0);
    FUZZ_CHECK((r.caretLine > 0) == (numbers > 0));
    FUZZ_CHECK((r.caretColumn > 0) == (numbers > 1));
    FUZZ_CHECK((r.print || r.close) == (switches > 0));
}

const QString &workFolder()
{
    static QTemporaryDir dir(scratchTemplate("cli"));
    FUZZ_CHECK(dir.isValid());
    static const QString path = dir.path();
    return path;
}

int runCli(const std::vector<QByteArray> &args, const QByteArray &document)
{
    const QString folder = workFolder();
    const QString input = folder + QStringLiteral("/.input");
    {
        QFile f(input);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(document) == document.size());
    }
    std::vector<QByteArray> storage = {QByteArray("scrivora-cli")};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The program's own output goes nowhere; libFuzzer and the sanitizers keep descriptor 2.
    static FILE *null = std::fopen("/dev/null", "w");
    FILE *const out = stdout, *const err = stderr, *const in = stdin;
    FILE *doc = std::fopen(QFile::encodeName(input).constData(), "rb");
    FUZZ_CHECK(doc);
    // Relative names land in the scratch folder; libFuzzer's own (relative
    // corpus folders) resolve as given once the run is over.
    char here[4096];
    FUZZ_CHECK(::getcwd(here, sizeof here));
    FUZZ_CHECK(::chdir(QFile::encodeName(folder).constData()) == 0);
    stdout = null;
    stderr = null;
    stdin = doc;
    const int code = scrivora_cli_main(int(argv.size() - 1), argv.data());
    stdout = out;
    stderr = err;
    stdin = in;
    std::fclose(doc);
    FUZZ_CHECK(::chdir(here) == 0);

    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFileInfo fi(dir.filePath(name));
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            dir.remove(name);
    }
    return code;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    FuzzInput in(data, size);
    // Up to 12 arguments, NUL-separated and ended by \x01; the rest is the document.
    const QByteArray head = in.bytes('\x01');
    const QByteArray document = in.rest();
    std::vector<QByteArray> args;
    QStringList editorArgs;
    for (QByteArray a : head.split('\0')) {
        if (args.size() == 12)
            break;
        editorArgs << QString::fromUtf8(a);
        a.replace('/', '_').replace("..", "__");
        args.push_back(a);
    }
    checkEditorCommandLine(editorArgs);

    // Extraction fetches web pages: not from here.
    if (args.empty() || args.front() == "extract")
        return 0;
    const int code = runCli(args, document);
    FUZZ_CHECK(code >= 0 && code <= 3);
    return 0;
}
