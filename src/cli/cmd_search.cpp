// scrivora-cli rows of the Regular Expression window: the same functions as its
// Replace and List modes, with the pattern and replacement read as the window
// reads its boxes (trimmed).
#include "cli/CliCommand.h"
#include "search/RegexUtf8.h"
#include "search/SearchRegex.h"

using namespace cli;

namespace {

int finish(Invocation &inv, const RegexOutcome &r)
{
    if (!r.ok) {
        // An invalid pattern or a stopped match: the document is left alone.
        inv.messages << messageLine("Error", r.error);
        return ExitRefused;
    }
    inv.document = r.text;
    return ExitOk;
}

const CliRegistrar searchRows({
    withBytes(row("regex-replace",
                  "Replace every match of PATTERN (PCRE, Perl syntax) by REPLACEMENT ($1, ${name}, $&, $$) "
                  "(Regular Expression..., Replace)",
                  [](Invocation &inv) {
                      return finish(inv, regexReplace(inv.text, trimControl(inv.args.at(0)),
                                                      trimControl(inv.args.at(1))));
                  },
                  "PATTERN REPLACEMENT", 2),
              [](QByteArrayView file, Invocation &inv, ByteSink &out) {
                  return regexReplaceUtf8(file, trimControl(inv.args.at(0)), trimControl(inv.args.at(1)), out);
              }),
    row("regex-list", "Replace the text by every match of PATTERN, line by line, one per line "
                      "(Regular Expression..., List)",
        [](Invocation &inv) { return finish(inv, regexList(inv.text, trimControl(inv.args.at(0)))); }, "PATTERN",
        1),
});

} // namespace
