// scrivora-cli rows of the Codec commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/CodecCommands.h"
#include "commands/Utf8LineCommands.h"

using namespace cli;

namespace {

std::vector<Command> rows()
{
    // Only base64-encode has a byte twin here; the twin ignores the invocation and gives the
    // file's bytes straight to base64EncodeUtf8. Every other row runs on the decoded text and goes
    // through applyResult.
    return {
        withBytes(simple("base64-encode", "Encode the UTF-8 text as Base64 in lines of 76 (Net Encoding)", base64Encode),
                  [](QByteArrayView file, Invocation &, ByteSink &out) { return base64EncodeUtf8(file, out); }),
        simple("base64-decode", "Decode Base64 to UTF-8 text (Net Encoding)", base64Decode),
        simple("html-encode", "Escape \" & < > as HTML references (Net Encoding)", htmlEncodeCommand),
        simple("html-decode", "Replace HTML character references (Net Encoding)", htmlDecodeCommand),
        simple("url-encode", "Percent-encode the text as UTF-8, spaces as + (Net Encoding)", urlEncode),
        simple("url-decode", "Decode percent-encoding and + (Net Encoding)", urlDecode),
        simple("ordinal-values", "Replace the text by the code of every character, one per line (Net Encoding)", ordinalValues),
        simple("convert-numbers-to-text", "Spell out lines that are numbers in English words (Convert)", convertNumbersToText),
    };
}

// Appends the eight rows to registry() at static initialisation.
const CliRegistrar registrar(rows());

} // namespace
