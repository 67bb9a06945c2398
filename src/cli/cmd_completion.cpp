// Completion scripts hold the table as data (a case over the command names),
// so a script never calls the program while the user types.
#include "cli/Completion.h"

namespace cli {

namespace {

QStringList optionNames(const Command &c)
{
    QStringList names;
    for (const auto &o : c.options)
        names << o.name;
    return names;
}

// Names come from our own table; quoting them keeps the script sound anyway.
QString shellWord(const QString &s)
{
    QString q = s;
    // A single-quoted shell word cannot contain a quote, so each ' becomes '\'' (close the quote,
    // an escaped quote, reopen); for example it's becomes 'it'\''s', which the shell reads back as
    // the original text.
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// The bash script completes the first word from the command names plus --help and --version. Later
// words that start with a dash complete from the chosen command's own options (picked by a case on
// the first word) plus the common options. Any other word completes as a file name.
QString bashScript(const std::vector<const Command *> &commands, const QStringList &common)
{
    QStringList names;
    for (const Command *c : commands)
        names << c->name;
    QString s = QStringLiteral(
        "# bash completion for scrivora-cli, generated from its command table\n"
        "_scrivora_cli()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
        "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
        "        COMPREPLY=($(compgen -W %1 -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    local opts=\n"
        "    case ${COMP_WORDS[1]} in\n")
                    .arg(shellWord(names.join(u' ') + QStringLiteral(" --help --version")));
    // A command with no options gets no case arm, so opts stays empty and only the common options
    // are offered after it.
    for (const Command *c : commands) {
        const QStringList own = optionNames(*c);
        if (!own.isEmpty())
            s += QStringLiteral("        %1) opts=%2 ;;\n").arg(shellWord(c->name), shellWord(own.join(u' ')));
    }
    // "$opts " and the quoted common list touch with no space between them, so the shell joins
    // them into one -W word, with the space keeping the two lists apart.
    s += QStringLiteral(
             "    esac\n"
             "    if [[ $cur == -* ]]; then\n"
             "        COMPREPLY=($(compgen -W \"$opts \"%1 -- \"$cur\"))\n"
             "    else\n"
             "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "    fi\n"
             "}\n"
             "complete -o filenames -F _scrivora_cli scrivora-cli\n")
             .arg(shellWord(common.join(u' ')));
    return s;
}

// "name:description" for _describe, which splits at the first colon.
QString zshDescribed(const QString &name, const QString &help)
{
    // Quoting the whole pair keeps the spaces in a summary inside one array element; _describe
    // then shows the text after the first colon as the description.
    return shellWord(name + QLatin1Char(':') + help);
}

// The zsh script gives _describe the name:summary pairs when the cursor is on the second word. It
// then picks the options by words[2] and offers them with compadd when the prefix starts with a
// dash, and file names otherwise.
QString zshScript(const std::vector<const Command *> &commands, const QStringList &common)
{
    QString s = QStringLiteral(
        "#compdef scrivora-cli\n"
        "# zsh completion for scrivora-cli, generated from its command table\n"
        "_scrivora-cli() {\n"
        "    if (( CURRENT == 2 )); then\n"
        "        local -a commands\n"
        "        commands=(\n");
    for (const Command *c : commands)
        s += QStringLiteral("            %1\n").arg(zshDescribed(c->name, c->summary));
    s += QStringLiteral(
        "            '--help:show the help' '--version:show the version'\n"
        "        )\n"
        "        _describe -t commands 'scrivora-cli command' commands\n"
        "        return\n"
        "    fi\n"
        "    local -a opts\n"
        "    case ${words[2]} in\n");
    for (const Command *c : commands) {
        const QStringList own = optionNames(*c);
        // Unlike bash, the option names go into the array unquoted, so each name becomes its own
        // element of opts.
        if (!own.isEmpty())
            s += QStringLiteral("        %1) opts=(%2) ;;\n").arg(shellWord(c->name), own.join(u' '));
    }
    // The common options are spliced unquoted into the compadd line, where they sit beside the
    // expanded $opts as separate words.
    s += QStringLiteral(
             "    esac\n"
             "    if [[ $PREFIX == -* ]]; then\n"
             "        compadd -- $opts %1\n"
             "    else\n"
             "        _files\n"
             "    fi\n"
             "}\n"
             "_scrivora-cli \"$@\"\n")
             .arg(common.join(u' '));
    return s;
}

} // namespace

// Only the exact names "bash" and "zsh" are recognised; any other name, including a different
// letter case, gives an empty string, which the caller has to treat as an unknown shell.
QString completionScript(const QString &shell, const std::vector<const Command *> &commands,
                         const QStringList &commonOptions)
{
    if (shell == QLatin1String("bash"))
        return bashScript(commands, commonOptions);
    if (shell == QLatin1String("zsh"))
        return zshScript(commands, commonOptions);
    return {};
}

} // namespace cli
