// scrivora-cli rows of the Delete commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/DeleteCommands.h"
#include "commands/Utf8LineCommands.h"

using namespace cli;

namespace {

// The lambda captures the class by value, so each row keeps its own deletion kind after rows() has
// returned.
Command charClass(const char *name, const char *summary, CharClassDeletion what)
{
    return row(name, summary, [what](Invocation &inv) { return applyResult(inv, deleteCharClass(inv.text, what)); });
}

// One factory serves four rows: the copy rows send the chosen lines to printOutput, and the delete
// rows pass the deletion result to applyResult.
Command parity(const char *name, const char *summary, LineParity which, bool copy)
{
    return row(name, summary, [which, copy](Invocation &inv) {
        if (copy)
            return printOutput(inv, copyLinesByParity(inv.text, which));
        return applyResult(inv, deleteLinesByParity(inv.text, which));
    });
}

// The row takes exactly one positional argument, TEXT, read from inv.args.at(0); the flag asks for
// TEXT itself to go along with the characters after or before it.
Command afterBefore(const char *name, const char *summary, DeleteMode mode)
{
    return row(name, summary, [mode](Invocation &inv) {
        return applyResult(inv, deleteAfterOrBefore(inv.text, inv.args.at(0), mode,
                                                    inv.has(QStringLiteral("--also-delete-entered-text"))));
    }, "TEXT [--also-delete-entered-text]", 1,
       {{QStringLiteral("--also-delete-entered-text"), false, QStringLiteral("delete TEXT too")}});
}

// The empty-line commands on a UTF-8 file's bytes.
Command emptyLines(Command c, bool trulyEmpty)
{
    // Adds a byte path to the given row: deleteEmptyLinesUtf8 writes the kept lines straight to
    // out and counts the removed ones through the pointer. When that function returns false, this
    // returns false too, without reporting anything.
    return withBytes(std::move(c), [trulyEmpty](QByteArrayView file, Invocation &inv, ByteSink &out) {
        qint64 deleted = 0;
        if (!deleteEmptyLinesUtf8(file, trulyEmpty, out, &deleted))
            return false;
        // On success, only a report of the deleted-line count goes through applyResult, because
        // the new text has already been written to out.
        applyResult(inv, deletedLinesReport(deleted));
        return true;
    });
}

// The two empty-line rows differ only in trulyEmpty: with false, lines of spaces and tabs also
// count as empty; with true, only lines of length 0 do.
std::vector<Command> rows()
{
    return {
        emptyLines(simple("delete-empty-lines", "Delete empty lines, including lines of spaces and tabs", deleteEmptyLines), false),
        emptyLines(simple("delete-truly-empty-lines", "Delete lines of length 0", deleteTrulyEmptyLines), true),
        simple("delete-duplicate-lines", "Delete repeated lines, keeping the first in place", deleteDuplicateLines),
        localized("delete-duplicate-lines-quick-sort", "Delete lines repeated in any case; sorts the text", deleteDuplicateLinesQuickSort),
        simple("delete-all-spaces", "Delete every space character", deleteAllSpaces),
        simple("delete-extra-spaces", "Trim lines and shorten runs of spaces to one", deleteExtraSpaces),
        row("delete-string", "Delete a string at the start or end of lines (Delete Beginning or Ending Strings)",
            [](Invocation &inv) {
                // With neither flag, Starting is used, since only ending selects Ending; giving
                // both is a usage error rather than letting one of them silently win.
                const bool starting = inv.has(QStringLiteral("--starting"));
                const bool ending = inv.has(QStringLiteral("--ending"));
                if (starting && ending)
                    throw UsageError{QStringLiteral("give only one of --starting and --ending")};
                return applyResult(inv, deleteBeginningOrEndingString(
                                            inv.text, inv.args.at(0),
                                            ending ? StringPosition::Ending : StringPosition::Starting));
            },
            "[--starting|--ending] STRING", 1,
            {{QStringLiteral("--starting"), false, QStringLiteral("delete STRING where a line starts with it (default)")},
             {QStringLiteral("--ending"), false, QStringLiteral("delete STRING where a line ends with it")}}),
        charClass("delete-numbers", "Delete the digits 0-9", CharClassDeletion::Numbers),
        charClass("delete-alphabetic", "Delete the letters a-z and A-Z", CharClassDeletion::Alphabetic),
        charClass("delete-non-alphabetic", "Keep only letters a-z, A-Z, spaces and line breaks", CharClassDeletion::NonAlphabetic),
        charClass("delete-alphanumeric", "Delete the letters a-z, A-Z and digits 0-9", CharClassDeletion::Alphanumeric),
        charClass("delete-non-alphanumeric", "Keep only letters, digits, spaces and line breaks", CharClassDeletion::NonAlphanumeric),
        afterBefore("delete-after", "Delete all characters after TEXT in every line", DeleteMode::After),
        afterBefore("delete-before", "Delete all characters before TEXT in every line", DeleteMode::Before),
        parity("copy-even-lines", "Print lines 2, 4, 6 ... (what Copy puts on the clipboard)", LineParity::Even, true),
        parity("copy-odd-lines", "Print lines 1, 3, 5 ... (what Copy puts on the clipboard)", LineParity::Odd, true),
        parity("delete-even-lines", "Delete lines 2, 4, 6 ...", LineParity::Even, false),
        parity("delete-odd-lines", "Delete lines 1, 3, 5 ...", LineParity::Odd, false),
    };
}

// The registrar is a namespace-scope object, so it is built during static initialisation and
// registers these rows without any call from elsewhere.
const CliRegistrar registrar(rows());

} // namespace
