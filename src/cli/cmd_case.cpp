// scrivora-cli rows of the Case commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/CaseCommands.h"

using namespace cli;

namespace {

Command caseRow(const char *name, const char *summary, CaseKind kind)
{
    return row(name, summary, [kind](Invocation &inv) {
        const Alphabet a = inv.opt(QStringLiteral("--alphabet")) == QLatin1String("non-english")
            ? Alphabet::NonEnglish : Alphabet::English;
        return applyResult(inv, rewritten(convertCase(inv.text, kind, a, inv.locale)));
    }, "[--alphabet english|non-english] [--locale TAG]");
}

std::vector<Command> rows()
{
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

const CliRegistrar registrar(rows());

} // namespace
