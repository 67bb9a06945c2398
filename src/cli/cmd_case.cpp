// scrivora-cli rows of the Case commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/CaseCommands.h"
#include "commands/Utf8LineCommands.h"

using namespace cli;

namespace {

// Any value other than "non-english", including a missing option, selects the English alphabet.
Alphabet alphabet(const Invocation &inv)
{
    return inv.opt(QStringLiteral("--alphabet")) == QLatin1String("non-english") ? Alphabet::NonEnglish
                                                                                 : Alphabet::English;
}

// Every case row has the same usage and runs convertCase; only Upper and Lower get a byte twin, so
// Capitalize always goes through convertCase.
Command caseRow(const char *name, const char *summary, CaseKind kind)
{
    Command c = row(name, summary, [kind](Invocation &inv) {
        return applyResult(inv, rewritten(convertCase(inv.text, kind, alphabet(inv), inv.locale)));
    }, "[--alphabet english|non-english] [--locale TAG]");
    // The English alphabet maps A-Z only: bytes will do.
    if (kind != CaseKind::Capitalize)
        c.bytes = [kind](QByteArrayView file, Invocation &inv, ByteSink &out) {
            // For the non-English alphabet the twin returns false without writing, so run()
            // handles the file; for English the outcome rests on asciiCaseUtf8, which can also
            // return false.
            return alphabet(inv) == Alphabet::English && asciiCaseUtf8(file, kind == CaseKind::Upper, out);
        };
    return c;
}

std::vector<Command> rows()
{
    // The two Convert rows have no options and no byte twin, so their usage text stays empty.
    return {
        caseRow("uppercase", "Convert to upper case (UPPERCASE)", CaseKind::Upper),
        caseRow("lowercase", "Convert to lower case (lowercase)", CaseKind::Lower),
        caseRow("capitalize", "Capitalize the first letter of every word (Capitalize (First Letters Only))", CaseKind::Capitalize),
        row("convert-non-breaking-spaces", "Replace non-breaking spaces by spaces (Convert)",
            [](Invocation &inv) { return applyResult(inv, rewritten(convertNonBreakingSpaces(inv.text))); }),
        row("convert-non-english-chars", "Convert to plain 7-bit ASCII, unmappable characters to ? (Convert)",
            [](Invocation &inv) { return applyResult(inv, rewritten(ToPlainAscii(inv.text))); }),
    };
}

// Runs during static initialisation and appends these five rows to registry().
const CliRegistrar registrar(rows());

} // namespace
