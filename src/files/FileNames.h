#pragma once
// Rules of opening and saving that need no window. QtCore only.
#include <QLocale>
#include <QString>
#include <QStringList>

// Save As proposal. A named document proposes its own full name when it has at
// most 250 characters, else nothing. An unnamed one proposes its first line that
// is not blank (characters up to U+0020 cut at both ends), trimmed, else
// unnamedText (already translated); cut to 100 characters (never inside a
// surrogate pair); characters a file name may not hold (U+0000..U+001F " * / : < > ? \ |)
// become '_'. Lines end at CR, LF and U+2028.
QString proposeSaveAsName(const QString &tabFileName, const QString &text,
                          const QString &unnamedText);
// The replacement of characters a file name may not hold, alone.
QString sanitizeFileName(const QString &name);

// The elapsed load time for "Load Time: %s sec": seconds with exactly three
// decimals in the locale's decimal separator, no digit grouping.
QString loadTimeSeconds(qint64 nanoseconds, const QLocale &locale);

// Large-file question: the file's size exceeds the engine's threshold
// (classic 1 MiB, programmer's 50 MiB).
inline constexpr qint64 kClassicLargeFileBytes = 1048576;
inline constexpr qint64 kProgrammersLargeFileBytes = 52428800;
// Above this size the programmer's engine starts without spell checking.
inline constexpr qint64 kSpellCheckMaxBytes = 1048576;
bool isLargeFile(qint64 sizeBytes, bool programmersEngine);

// Already-open test: index of the first tab whose file name equals name exactly
// (case included), -1 if none. tabFileNames in tab-strip order.
int indexOfOpenFile(const QStringList &tabFileNames, const QString &name);

// The path handed to loading and saving: on Windows the extended-length form
// ("\\?\" in front unless the path already begins with two backslashes);
// elsewhere unchanged.
QString longPathForm(const QString &path);
