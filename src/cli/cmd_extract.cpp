// scrivora-cli rows of the Extract commands: word, e-mail and URL lists, the
// Extract Text template, the ID Transformer and the cipher. Each row calls the
// same function as its menu item or window.
#include "cli/CliCommand.h"
#include "extract/ExtractTemplate.h"
#include "extract/IdTransformer.h"
#include "extract/TextCipher.h"
#include "extract/WordLists.h"
#include "extract/net/PageFetch.h"
#include "files/TextEncoding.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

using namespace cli;

namespace {

CommandResult wordList(const QString &text, const QLocale &locale) { return generateWordList(text, locale); }
CommandResult emailList(const QString &text, const QLocale &locale) { return generateEmailList(text, locale); }

// The pages of a template, fetched in an event loop of our own. The readable
// text needs the HTML engine of Qt Gui, which runs here without a display.
PageSource templatePages(const QStringList &addresses, Invocation &inv)
{
    auto pages = std::make_shared<QHash<QString, FetchedPage>>(fetchPagesWaiting(addresses));
    for (const QString &a : addresses)
        if (const QString e = pages->value(a).error; !e.isEmpty())
            inv.messages << messageLine("Warning", e);
    auto readable = std::make_shared<QHash<QString, QString>>();
    return [pages, readable](const QString &address, PageView view) -> QString {
        const QString raw = pages->value(address).text;
        if (view == PageView::Raw || raw.isEmpty())
            return raw;
        if (!readable->contains(address))
            readable->insert(address, readableText(raw));
        return readable->value(address);
    };
}

int extractRun(Invocation &inv)
{
    if (!inv.has(QStringLiteral("--template")))
        throw UsageError{QStringLiteral("give --template FILE")};
    const QStringList templ = readTemplateFile(readArgumentFile(inv.opt(QStringLiteral("--template"))));
    const QStringList addresses = templateAddresses(templ);
    // Lives until the template has run: the fetch and the HTML engine need it.
    static int argc = 1;
    static char name[] = "scrivora-cli";
    static char *argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!addresses.isEmpty() && !QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const PageSource pages = addresses.isEmpty() ? PageSource() : templatePages(addresses, inv);
    QStringList lines = editorLines(inv.text);
    if (inv.text.isEmpty())
        lines.clear();
    const TemplateRun run = runTemplate(templ, lines, pages, inv.locale);
    for (const QString &m : run.messages)
        inv.messages << messageLine("Information", m);
    if (!run.ok) {
        inv.messages << messageLine("Error", run.error);
        return ExitUsage;
    }
    return applyResult(inv, rewritten(run.text));
}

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
    if (abbreviations.size() != matching.size())
        throw UsageError{QStringLiteral("the abbreviations (%1) and the matching texts (%2) need as many lines")
                                 .arg(lineCountLabel(abbreviations.size()), lineCountLabel(matching.size()))};
    return applyResult(inv, rewritten(joinLines(idTransform(abbreviations, matching, splitLines(inv.text)))));
}

QString cipherKey(const Invocation &inv)
{
    const bool text = inv.has(QStringLiteral("--key"));
    if (text == inv.has(QStringLiteral("--key-file")))
        throw UsageError{QStringLiteral("give either --key TEXT or --key-file FILE")};
    if (text)
        return inv.opt(QStringLiteral("--key"));
    // As the key box holds it: lines separated by CR LF.
    QString k = readKeyFile(readArgumentFile(inv.opt(QStringLiteral("--key-file")))).text;
    k.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return k.replace(u'\n', QLatin1String("\r\n"));
}

int cipherRun(Invocation &inv, bool encode)
{
    const QString key = cipherKey(inv);
    const CommandResult r = encode ? encodeText(inv.text, key) : decodeText(inv.text, key);
    const int code = applyResult(inv, r);
    // "Wrong Key!" refuses the input, as the window does.
    return r.kind == MessageKind::Error ? int(ExitRefused) : code;
}

// The cipher's text may hold any unit, lone breaks and surrogates included.
Command exact(Command c)
{
    c.exactText = true;
    return c;
}

const std::vector<OptionSpec> kKeyOptions = {
    {QStringLiteral("--key"), true, QStringLiteral("TEXT  the key")},
    {QStringLiteral("--key-file"), true, QStringLiteral("FILE  a key file (a byte-order mark selects UTF-8 or UTF-16, else ANSI)")},
};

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

const CliRegistrar registrar(rows());

} // namespace
