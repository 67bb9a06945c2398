#pragma once
// Shell completion for scrivora-cli, written from the command table.
#include "cli/CliCommand.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

// The script for shell "bash" or "zsh": command names after the program name,
// then the chosen command's own options and the common ones. Empty for any
// other shell.
QString completionScript(const QString &shell, const std::vector<const Command *> &commands,
                         const QStringList &commonOptions);

} // namespace cli
