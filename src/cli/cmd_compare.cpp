// scrivora-cli compare: the Text Compare grid of two files, one line per
// compare record, with the status bar's totals on standard error.
#include "cli/CliCommand.h"
#include "commands/LineList.h"
#include "files/TextEncoding.h"
#include "textdiff/Diff.h"
#include "textdiff/HashUnit.h"

namespace {

// Lines of a file decoded the way opening a document decodes it.
QStringList readLines(const QString &path)
{
    const QByteArray bytes = cli::readArgumentFile(path);
    // A UTF-8 mark promises UTF-8: broken bytes behind it are an input failure.
    if (detectBom(bytes) == BomKind::Utf8 && !decodeUtf8Strict(bytes.mid(3)))
        throw cli::IoError{
            QStringLiteral("\"%1\" has a UTF-8 byte-order mark but is not valid UTF-8").arg(path)};
    return splitLines(decodeDocument(bytes).text);
}

const char *kindName(TChangeKind k)
{
    switch (k) {
    case ckNone: return "match";
    case ckAdd: return "add";
    case ckDelete: return "delete";
    case ckModify: return "modify";
    }
    return "";
}

int runCompare(cli::Invocation &inv)
{
    TDiffAlgorithm algorithm = algNP;
    if (inv.has(QStringLiteral("--algorithm"))) {
        const QString a = inv.opt(QStringLiteral("--algorithm")).trimmed().toLower();
        if (a == QLatin1String("nd"))
            algorithm = algND;
        else if (a != QLatin1String("np"))
            throw cli::UsageError{
                QStringLiteral("--algorithm must be np or nd, not \"%1\"").arg(inv.opt(QStringLiteral("--algorithm")))};
    }
    const bool ignoreCase = inv.has(QStringLiteral("--ignore-case"));
    const bool ignoreWhiteSpace = inv.has(QStringLiteral("--ignore-whitespace"));

    const QStringList source1 = readLines(inv.args.at(0));
    const QStringList source2 = readLines(inv.args.at(1));
    const std::vector<quint32> hashlist1 =
        ComputeLineHashes(source1, ignoreCase, ignoreWhiteSpace, inv.locale);
    const std::vector<quint32> hashlist2 =
        ComputeLineHashes(source2, ignoreCase, ignoreWhiteSpace, inv.locale);

    TDiff diff;
    try {
        diff.Execute(hashlist1, hashlist2, algorithm);
    } catch (const EDiffError &e) {
        throw cli::IoError{QString::fromUtf8(e.what())};
    }

    // Columns as the grid shows them: kind, line number 1, line number 2, text 1, text 2.
    qsizetype size = 0;
    for (const TCompareRec &r : diff.CompareList()) {
        size += 32;
        if (r.Kind != ckAdd)
            size += source1.at(r.oldIndex1).size();
        if (r.Kind != ckDelete)
            size += source2.at(r.oldIndex2).size();
    }
    QString out;
    out.reserve(size);
    for (const TCompareRec &r : diff.CompareList()) {
        out += QLatin1String(kindName(r.Kind));
        out += u'\t';
        if (r.Kind != ckAdd)
            out += QString::number(r.oldIndex1 + 1);
        out += u'\t';
        if (r.Kind != ckDelete)
            out += QString::number(r.oldIndex2 + 1);
        out += u'\t';
        if (r.Kind != ckAdd)
            out += source1.at(r.oldIndex1);
        out += u'\t';
        if (r.Kind != ckDelete)
            out += source2.at(r.oldIndex2);
        out += u'\n';
    }
    inv.writesDocument = false;
    inv.output = std::move(out);

    const TDiffStats s = diff.DiffStats();
    inv.messages << QStringLiteral("Matches: %1").arg(s.matches)
                 << QStringLiteral("Modifies: %1").arg(s.modifies)
                 << QStringLiteral("Adds: %1").arg(s.adds)
                 << QStringLiteral("Deletes: %1").arg(s.deletes);
    return cli::ExitOk;
}

const cli::CliRegistrar registrar({
    {QStringLiteral("compare"),
     QStringLiteral("line-by-line comparison of two files, one row per line pair (Compare Side by Side...)"),
     QStringLiteral("FILE1 FILE2 [--algorithm np|nd] [--ignore-case] [--ignore-whitespace]"),
     {{QStringLiteral("--algorithm"), true,
       QStringLiteral("np: sequence comparison (default); nd: difference algorithm (always a shortest script)")},
      {QStringLiteral("--ignore-case"), false, QStringLiteral("lines that differ only in letter case match")},
      {QStringLiteral("--ignore-whitespace"), false,
       QStringLiteral("lines that differ only in white space match")}},
     2,
     runCompare,
     true},
});

} // namespace
