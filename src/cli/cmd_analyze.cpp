// scrivora-cli analyze: the text analyzer's tables, written as its Export
// button writes them (without the byte-order mark).
#include "cli/CliCommand.h"
#include "tools/Analyzer.h"
#include "tools/AnalyzerLinesUtf8.h"

namespace {

// --table, read the same way by both paths.
analyzer::Table tableOption(const cli::Invocation &inv)
{
    // With no --table the General table is used; the name is trimmed and lower-cased before the
    // lookup, so " Words " picks the words table.
    analyzer::Table table = analyzer::Table::General;
    if (inv.has(QStringLiteral("--table"))) {
        const QString name = inv.opt(QStringLiteral("--table")).trimmed().toLower();
        // An unknown name gives a usage error (exit 2) that quotes the option as it was typed, not
        // the trimmed, lower-cased form.
        if (!analyzer::tableFromOptionName(name, &table))
            throw cli::UsageError{QStringLiteral("unknown table \"%1\"; use general, chars, words, "
                                                 "lines, phrases2, phrases3 or phrases4")
                                          .arg(inv.opt(QStringLiteral("--table")))};
    }
    return table;
}

QChar separatorOption(const cli::Invocation &inv)
{
    // The default separator is the one csvSeparatorFor gives for the invocation's locale;
    // --separator replaces it.
    QChar sep = analyzer::csvSeparatorFor(inv.locale);
    if (inv.has(QStringLiteral("--separator"))) {
        const QString s = inv.opt(QStringLiteral("--separator"));
        // A tab can be given as the two characters backslash and t or as the word "tab"; any other
        // single character is accepted except a double quote, CR or LF, and every other value is a
        // usage error.
        if (s == QLatin1String("\\t") || s == QLatin1String("tab"))
            sep = QChar(u'\t');
        else if (s.size() == 1 && s != QLatin1String("\"") && s != QLatin1String("\r")
                 && s != QLatin1String("\n"))
            sep = s.at(0);
        else
            throw cli::UsageError{
                QStringLiteral("--separator takes one character (not a double quote or line break), "
                               "or \"tab\": \"%1\"").arg(s)};
    }
    return sep;
}

QString noWordMessage(const QString &letters)
{
    // Joins the analyzer's no-word warning and the given letters with one space; the text path
    // passes options.letters and the byte path passes defaultAnalyzeLetters().
    return cli::messageLine("Warning", QString::fromUtf8(analyzer::kNoWordWarning) + QLatin1Char(' ') + letters);
}

int runAnalyze(cli::Invocation &inv)
{
    using namespace analyzer;
    // Checked first: the output is a CSV table, so --encoding and --eol are refused with exit 2
    // before any counting.
    cli::rejectDocumentOutputOptions(inv);
    const Table table = tableOption(inv);
    const QChar sep = separatorOption(inv);
    // Blank text gets the file-empty warning and exit 1, with no table.
    if (isBlankText(inv.text)) {
        inv.messages << cli::messageLine("Warning", QString::fromUtf8(kFileEmptyWarning));
        return cli::ExitRefused;
    }
    AnalyzerOptions options;
    // Only the chosen table is needed; the General table needs every count
    // except the phrases.
    options.countPhrases = table == Table::Phrases2 || table == Table::Phrases3
            || table == Table::Phrases4;
    // The mask bit is the table's distance from Phrases2 in the enum: a table one step past
    // Phrases2 gives 1 << 1 = 2.
    if (options.countPhrases) {
        options.phrasesOnly = true;
        options.phraseTables = 1 << (int(table) - int(Table::Phrases2));
    }
    // The Lines table sets both the line-table count and linesOnly.
    options.countLineTable = table == Table::Lines;
    options.linesOnly = table == Table::Lines;
    const AnalysisResult r = analyzeText(inv.text, inv.locale, options);
    // Finding no words still gives exit 0 and the table; only a warning line is added.
    if (r.noWords())
        inv.messages << noWordMessage(options.letters);
    // With writesDocument false, the CSV text is printed to stdout instead of being written as a
    // document.
    inv.writesDocument = false;
    inv.output = exportCsv(r, table, inv.locale, sep);
    return cli::ExitOk;
}

// The Line table of a UTF-8 file straight from its bytes.
bool analyzeBytes(QByteArrayView file, cli::Invocation &inv, ByteSink &out)
{
    // Only the Lines table has a byte path; returning false here, before anything is written,
    // leaves the input to runAnalyze.
    if (tableOption(inv) != analyzer::Table::Lines)
        return false;
    bool noWords = false;
    // A false result from lineTableCsvUtf8 also hands the input back to runAnalyze.
    if (!analyzer::lineTableCsvUtf8(file, inv.locale, separatorOption(inv), out, &noWords))
        return false;
    if (noWords)
        inv.messages << noWordMessage(analyzer::defaultAnalyzeLetters());
    return true;
}

// Aggregate order follows Command: name, summary, usage, options, no positional arguments, run,
// noDocument and exactText off, then the byte twin.
const cli::CliRegistrar registrar({
    {QStringLiteral("analyze"),
     QStringLiteral("character, word, line and phrase frequency tables as CSV (Analyze...)"),
     QStringLiteral("[--table general|chars|words|lines|phrases2|phrases3|phrases4] [--separator C]"),
     {{QStringLiteral("--table"), true,
       QStringLiteral("general (default), chars, words, lines, phrases2, phrases3 or phrases4")},
      {QStringLiteral("--separator"), true,
       QStringLiteral("CSV separator, one character or \"tab\" (default: the locale's list separator)")}},
     0,
     runAnalyze,
     false,
     false,
     analyzeBytes},
});

} // namespace
