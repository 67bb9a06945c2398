// scrivora-cli rows of the Extract commands: word, e-mail and URL lists, the
// Extract Text template, the ID Transformer and the cipher. Each row calls the
// same function as its menu item or window.
#include "cli/CliCommand.h"
#include "extract/ExtractTemplate.h"
#include "extract/IdTransformer.h"
#include "extract/TextCipher.h"
#include "extract/WordLists.h"
#include "extract/net/PageModule.h"
#include "files/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

using namespace cli;

namespace {

// Thin wrappers that give generateWordList and generateEmailList the (text, locale) shape that
// localized() expects; the locale passed in is the invocation's.
CommandResult wordList(const QString &text, const QLocale &locale) { return generateWordList(text, locale); }
CommandResult emailList(const QString &text, const QLocale &locale) { return generateEmailList(text, locale); }

// The pages of a template, fetched by the page module: found beside the
// program, else where it is installed.
PageSource templatePages(const QStringList &addresses, Invocation &inv)
{
    // The program's directory is taken from the target of /proc/self/exe, so a launcher reached
    // through a symbolic link still finds the module beside the real binary rather than beside the
    // link.
    const QString dir = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QString name = QString::fromLatin1(kPageModuleFileName);
    // Two candidates, tried in order: beside the program, then the configured module directory
    // relative to it; cleanPath removes any "." or ".." segments that the relative part brings in.
    const QStringList places = {dir + u'/' + name, QDir::cleanPath(dir + QStringLiteral("/" SCRIVORA_CLI_MODULE_DIR "/") + name)};
    // Default reason for the error, used when neither candidate exists; it is replaced by the
    // loader's message when a file exists but cannot be used.
    QString why = QStringLiteral("neither %1 nor %2 exists").arg(places.at(0), places.at(1));
    for (const QString &path : places) {
        // Only a missing file moves the search on to the next place; a file that exists but fails
        // to resolve stops the search at the break below, without trying the second place.
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the page source runs the module's code until the end.
        QLibrary module(path);
        // resolve() loads the library if needed, so a null pointer covers both a failed load and a
        // missing symbol; errorString tells which.
        const auto fetch = reinterpret_cast<FetchTemplatePagesFn>(module.resolve(kFetchTemplatePagesSymbol));
        if (!fetch) {
            why = module.errorString();
            break;
        }
        QStringList warnings;
        PageSource pages;
        // The fetcher reports through out parameters; each warning it collects becomes a "Warning"
        // message line before the pages are returned.
        fetch(addresses, warnings, pages);
        for (const QString &w : std::as_const(warnings))
            inv.messages << messageLine("Warning", w);
        return pages;
    }
    // Reached when no candidate exists, or when the first existing one could not be resolved; the
    // reason is carried in the IoError text.
    throw IoError{QStringLiteral("Cannot load the page fetcher: %1").arg(why)};
}

// Reads the template, fetches pages only when the template names addresses, runs the template over
// the document's lines, and replaces the document with the template's output text.
int extractRun(Invocation &inv)
{
    if (!inv.has(QStringLiteral("--template")))
        throw UsageError{QStringLiteral("give --template FILE")};
    const QStringList templ = readTemplateFile(readArgumentFile(inv.opt(QStringLiteral("--template"))));
    const QStringList addresses = templateAddresses(templ);
    // A template with no addresses never loads the page module, so such templates work even where
    // the module cannot be found.
    const PageSource pages = addresses.isEmpty() ? PageSource() : templatePages(addresses, inv);
    QStringList lines = editorLines(inv.text);
    // An empty document gives the template zero input lines, whatever editorLines makes of an
    // empty string.
    if (inv.text.isEmpty())
        lines.clear();
    const TemplateRun run = runTemplate(templ, lines, pages, inv.locale);
    // Information messages are added before the success check, so they appear even when the run
    // fails, ahead of the error line.
    for (const QString &m : run.messages)
        inv.messages << messageLine("Information", m);
    // On failure the document is not rewritten: the error becomes a message line and the exit code
    // is ExitUsage.
    if (!run.ok) {
        inv.messages << messageLine("Error", run.error);
        return ExitUsage;
    }
    return applyResult(inv, rewritten(run.text));
}

// Reads the required FILE of the named option, decodes its text encoding with decodeDocument and
// splits it into lines; a missing option is a usage error that names it.
QStringList fileLines(const Invocation &inv, const char *option)
{
    const QString o = QString::fromLatin1(option);
    if (!inv.has(o))
        throw UsageError{QStringLiteral("give %1 FILE").arg(o)};
    return splitLines(decodeDocument(readArgumentFile(inv.opt(o))).text);
}

int idTransformRun(Invocation &inv)
{
    const QStringList abbreviations = fileLines(inv, "--abbreviations");
    const QStringList matching = fileLines(inv, "--matching");
    // The two lists pair up by line index, so their counts must match before any line is
    // transformed; for example 3 abbreviations with 4 matching texts is refused, quoting both
    // counts.
    if (abbreviations.size() != matching.size())
        throw UsageError{QStringLiteral("the abbreviations (%1) and the matching texts (%2) need as many lines")
                                 .arg(lineCountLabel(abbreviations.size()), lineCountLabel(matching.size()))};
    // The document is split into lines, transformed, rejoined and always treated as a full
    // rewrite.
    return applyResult(inv, rewritten(joinLines(idTransform(abbreviations, matching, splitLines(inv.text)))));
}

QString cipherKey(const Invocation &inv)
{
    const bool text = inv.has(QStringLiteral("--key"));
    // Equal flags mean both options or neither were given; exactly one is required.
    if (text == inv.has(QStringLiteral("--key-file")))
        throw UsageError{QStringLiteral("give either --key TEXT or --key-file FILE")};
    if (text)
        return inv.opt(QStringLiteral("--key"));
    // As the key box holds it: lines separated by CR LF.
    QString k = readKeyFile(readArgumentFile(inv.opt(QStringLiteral("--key-file")))).text;
    // Every break is first reduced to a single LF: CR LF pairs, then lone CRs. Each LF then
    // becomes CR LF, for example "a\rb\nc\r\nd" becomes "a\nb\nc\nd", then "a\r\nb\r\nc\r\nd".
    // Skipping the first step would turn an existing CR LF into CR CR LF.
    k.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return k.replace(u'\n', QLatin1String("\r\n"));
}

int cipherRun(Invocation &inv, bool encode)
{
    // The key options are checked before any encoding work, so a bad combination fails as a usage
    // error.
    const QString key = cipherKey(inv);
    const CommandResult r = encode ? encodeText(inv.text, key) : decodeText(inv.text, key);
    // applyResult runs for every outcome, so its messages are still reported; only the exit code
    // is overridden for an error.
    const int code = applyResult(inv, r);
    // "Wrong Key!" refuses the input, as the window does.
    return r.kind == MessageKind::Error ? int(ExitRefused) : code;
}

// The cipher's text may hold any unit, lone breaks and surrogates included.
Command exact(Command c)
{
    // Works on the copy it was given and returns it, so it can wrap a row() call directly.
    c.exactText = true;
    return c;
}

// Option list shared by the encode and decode rows; both options take a value.
const std::vector<OptionSpec> kKeyOptions = {
    {QStringLiteral("--key"), true, QStringLiteral("TEXT  the key")},
    {QStringLiteral("--key-file"), true, QStringLiteral("FILE  a key file (a byte-order mark selects UTF-8 or UTF-16, else ANSI)")},
};

// Each entry pairs a command name and summary with its runner: localized rows also receive the
// invocation's locale, simple rows only the text, and row() entries add usage, a positional count
// and option specs.
std::vector<Command> rows()
{
    return {
        localized("word-list", "The distinct words, lower-cased and sorted (Generate Word List)", wordList),
        localized("email-list", "The e-mail addresses, lower-cased, once each, sorted (Generate E-mail List)", emailList),
        row("erroneous-emails", "Report the first line that is not a plausible e-mail address (Find Erroneous E-mails)",
            [](Invocation &inv) { return printOutput(inv, findErroneousEmails(inv.text)); }),
        simple("url-list", "The URLs, in order (Generate URL List)", generateUrlList),
        simple("hostname-list", "The host names of the URLs (Generate Hostname List)", generateHostnameList),
        simple("domain-list", "The domain names of the URLs (Generate Domain Name List)", generateDomainNameList),
        row("extract", "Replace the document by what a template extracts from it (Extract Text)", extractRun,
            "--template FILE", 0, {{QStringLiteral("--template"), true, QStringLiteral("FILE  the template")}}),
        row("id-transform", "Each line replaced by the matching texts of its abbreviation (ID Transformer)",
            idTransformRun, "--abbreviations FILE --matching FILE", 0,
            {{QStringLiteral("--abbreviations"), true, QStringLiteral("FILE  one abbreviation a line")},
             {QStringLiteral("--matching"), true, QStringLiteral("FILE  the matching texts, line for line")}}),
        exact(row("encode", "Encode the document with a key (Encryption > Encode); UTF-16 output holds every unit",
                  [](Invocation &inv) { return cipherRun(inv, true); }, "--key TEXT|--key-file FILE", 0,
                  kKeyOptions)),
        exact(row("decode", "Decode a document encoded with the key (Encryption > Decode)",
                  [](Invocation &inv) { return cipherRun(inv, false); }, "--key TEXT|--key-file FILE", 0,
                  kKeyOptions)),
    };
}

// A namespace-scope constant, so rows() runs during static initialization, before main, and the
// list is handed to CliRegistrar's constructor.
const CliRegistrar registrar(rows());

} // namespace
