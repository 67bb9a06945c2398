// scrivora-cli rows of the Codec commands. Each row calls the same function as
// its menu item.
#include "cli/CliCommand.h"
#include "commands/CodecCommands.h"

using namespace cli;

namespace {

// The window's whole text has CR LF between lines; encoders that turn line
// breaks into data see them the same way from a file with LF or CR breaks.
QString withCrLf(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype extra = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == u'\n' && (i == 0 || p[i - 1] != u'\r'))
            ++extra;
        else if (p[i] == u'\r' && (i + 1 >= n || p[i + 1] != u'\n'))
            ++extra;
    }
    if (extra == 0)
        return text;
    QString out(n + extra, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n') {
            *o++ = u'\r';
            *o++ = u'\n';
            if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n')
                ++i;
        } else {
            *o++ = c;
        }
    }
    return out;
}

Command encoder(const char *name, const char *summary, CommandResult (*fn)(const QString &))
{
    return row(name, summary, [fn](Invocation &inv) { return applyResult(inv, fn(withCrLf(inv.text))); });
}

std::vector<Command> rows()
{
    return {
        encoder("base64-encode", "Encode the UTF-8 text as Base64 in lines of 76 (Net Encoding)", base64Encode),
        simple("base64-decode", "Decode Base64 to UTF-8 text (Net Encoding)", base64Decode),
        simple("html-encode", "Escape \" & < > as HTML references (Net Encoding)", htmlEncodeCommand),
        simple("html-decode", "Replace HTML character references (Net Encoding)", htmlDecodeCommand),
        encoder("url-encode", "Percent-encode the text as UTF-8, spaces as + (Net Encoding)", urlEncode),
        simple("url-decode", "Decode percent-encoding and + (Net Encoding)", urlDecode),
        encoder("ordinal-values", "Replace the text by the code of every character, one per line (Net Encoding)", ordinalValues),
        simple("convert-numbers-to-text", "Spell out lines that are numbers in English words (Convert)", convertNumbersToText),
    };
}

const CliRegistrar registrar(rows());

} // namespace
