// The command-line grammar of the editor; the window acts on its result.
#include "core/CommandLine.h"

namespace {
// Digits only: a sign, blanks or an exponent make the argument a path.
bool isPositiveDecimal(const QString &s, int *value)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok || n <= 0)
        return false;
    *value = n;
    return true;
}
}

CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    CommandLineRequest r;
    for (const QString &arg : arguments) {
        int n = 0;
        if (arg == QLatin1String("/p") || arg == QLatin1String("/print"))
            r.print = true;
        else if (arg == QLatin1String("/c") || arg == QLatin1String("/close"))
            r.close = true;
        else if (isPositiveDecimal(arg, &n)) {
            if (r.caretLine == 0)
                r.caretLine = n;
            else
                r.caretColumn = n;
        } else
            r.paths << arg;
    }
    return r;
}
