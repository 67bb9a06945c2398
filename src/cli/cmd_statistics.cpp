// scrivora-cli statistics: the tables of the "Compare Two Texts" statistics
// window for two files, written as CSV.
#include "cli/CliCommand.h"
#include "tools/TwoTextStatistics.h"

namespace {

int runStatistics(cli::Invocation &inv)
{
    // This command writes CSV, not a document, so document output options are refused up front.
    cli::rejectDocumentOutputOptions(inv);
    // General1 is used when --table is absent. The name is trimmed and lower-cased before lookup,
    // but the error quotes the value as typed.
    twotext::Table table = twotext::Table::General1;
    if (inv.has(QStringLiteral("--table"))) {
        const QString name = inv.opt(QStringLiteral("--table")).trimmed().toLower();
        if (!twotext::tableFromOptionName(name, &table))
            throw cli::UsageError{QStringLiteral("unknown table \"%1\"; use general1, chars1, words1, "
                                                 "general2, chars2, words2 or same-words")
                                          .arg(inv.opt(QStringLiteral("--table")))};
    }
    // Both files are read and decoded the same way; the path is passed along as well.
    QString texts[2];
    for (int i = 0; i < 2; ++i)
        texts[i] = cli::decodeArgumentFile(cli::readArgumentFile(inv.args.at(i)), inv.args.at(i)).text;
    const twotext::TwoTextResult r = twotext::compareTexts(texts[0], texts[1], inv.locale);
    // Clearing writesDocument makes main send inv.output as UTF-8 instead of encoding a document.
    inv.writesDocument = false;
    // The CSV field separator follows the locale, as does number formatting in the export.
    inv.output = twotext::exportCsv(r, table, inv.locale, analyzer::csvSeparatorFor(inv.locale));
    return cli::ExitOk;
}

// Takes two positional files, read by runStatistics as args 0 and 1; the usage string lists no
// trailing [FILE].
const cli::CliRegistrar registrar({
    {QStringLiteral("statistics"),
     QStringLiteral("character and word statistics of two files and their common words, as CSV "
                    "(Compare Two Texts > Statistics...)"),
     QStringLiteral("FILE1 FILE2 [--table general1|chars1|words1|general2|chars2|words2|same-words]"),
     {{QStringLiteral("--table"), true,
       QStringLiteral("general1 (default), chars1, words1, general2, chars2, words2 or same-words")}},
     2,
     runStatistics,
     true},
});

} // namespace
