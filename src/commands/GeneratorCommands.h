#pragma once
// Generators (random numbers and text, sample texts, date and time) and the
// export of lines to files. Random functions take the generator so that runs
// can be repeated from a seed. QtCore only.
#include "core/InterfaceText.h"
#include "commands/LineList.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

// Count numbers from [minimum, maximum] (the bounds may come in either order),
// each followed by CR LF. Refuses a negative count, and one above
// kMaxRandomNumbers or above what numbersThatFit allows.
inline constexpr qint64 kMaxRandomNumbers = 10000000;
CommandResult randomNumbers(qint64 minimum, qint64 maximum, qint64 count, RandomEngine &rng);

inline const char *kRandomDigits = "0123456789";
inline const char *kRandomLower = "abcdefghijklmnopqrstuvwxyz";
inline const char *kRandomUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline const char *kRandomOthersDefault = ".,:-_=/&%+^'!\"#$(){}[]\\@";
inline const char *kEmptyCharSetWarning = interfaceText("Character set cannot be empty!");

struct RandomTextOptions {
    qint64 length = 8;
    bool integers = true;
    bool lowercase = true;
    bool uppercase = true;
    bool others = true;
    QString othersText = QString::fromLatin1(kRandomOthersDefault);  // line breaks are dropped
};
// The generated text in `output`; a Warning when the set is empty after trimming.
CommandResult randomText(const RandomTextOptions &options, RandomEngine &rng);

enum class SampleText { Alphabet, Numbers, LoremIpsum };
// CR LF followed by the sample, as inserted at the caret.
QString sampleText(SampleText which);

// The five Date and Time items: date time, time date, the fixed pattern, date, time.
enum class DateTimeItem { DateTime, TimeDate, FixedPattern, Date, Time };
QString dateTimeText(DateTimeItem item, const QDateTime &moment, const QLocale &locale);

// Export of lines to files: line n (1-based) goes to "<folder>/<n>.txt", or the
// first free "<n> (k).txt" with k = 2, 3, ... ; contents the line and CR LF.
QString exportFileName(const QString &folder, qsizetype lineNumber,
                       const std::function<bool(const QString &)> &exists);
// Writes every line to its own file in the ANSI code page, never overwriting
// a file. Refuses before writing anything when a line holds a character that
// the code page cannot represent, or when the folder is missing. The message
// names the number of files written.
CommandResult exportLinesToFiles(const QString &text, const QString &folder);
