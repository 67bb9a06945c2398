/*
 * Produces generated text: random numbers and random characters drawn from the engine the caller
 * passes, fixed sample texts, locale-formatted dates and times, and one file per line. The random
 * generators check the request first and return a refused result before drawing anything, and they
 * put what they produce in output rather than in text. The export checks the folder and whether
 * every line can be encoded before it creates any file. It then opens each file with NewOnly, so
 * an existing file is never overwritten.
 */
#include "commands/GeneratorCommands.h"
#include "commands/SplitCommands.h"
#include "files/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace {

// Uniform draw below n (0 for n == 0).
quint64 below(RandomEngine &rng, quint64 n)
{
    // Guards n == 0, for which the distribution's upper bound n - 1 would wrap.
    return n == 0 ? 0 : std::uniform_int_distribution<quint64>(0, n - 1)(rng);
}

// The long time format without its time-zone part.
QString longTimeFormat(const QLocale &locale)
{
    // Walks the long format, flipping quoted at each apostrophe and dropping unquoted 't' letters,
    // which are the time-zone field. simplified() then collapses the spaces left behind, so
    // "h:mm:ss AP t" becomes "h:mm:ss AP".
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : f) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

// The character between hours and minutes in the locale's time format.
QString timeSeparator(const QLocale &locale)
{
    // Skips to the first h or H, then past the run of hour letters, then up to the next m.
    // Whatever lies between, with quotes removed, is the separator: "HH:mm" gives ":" and "H.mm"
    // gives ".". When nothing lies between, or no m follows, the result is ":".
    const QString f = locale.timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < f.size() && f[i] != u'h' && f[i] != u'H')
        ++i;
    while (i < f.size() && (f[i] == u'h' || f[i] == u'H'))
        ++i;
    qsizetype j = i;
    while (j < f.size() && f[j] != u'm')
        ++j;
    const QString sep = f.mid(i, j - i).remove(u'\'');
    return sep.isEmpty() || j >= f.size() ? QStringLiteral(":") : sep;
}

} // namespace

CommandResult randomNumbers(qint64 minimum, qint64 maximum, qint64 count, RandomEngine &rng)
{
    if (count < 0)
        return CommandResult::refused(QStringLiteral("The number of numbers cannot be negative."));
    // The count is capped by the smaller of kMaxRandomNumbers and numbersThatFit for these bounds.
    const qint64 most = qMin(kMaxRandomNumbers, numbersThatFit(minimum, maximum));
    if (count > most) {
        // The refusal starts with an empty message, and say() then appends the sentence, so the
        // pattern and its value are kept in parts for translation.
        CommandResult r = CommandResult::refused(QString());
        r.say("Too many numbers. At most %1 numbers can be generated.", {QString::number(most)});
        return r;
    }
    // Bounds given the wrong way round still mean the range between them.
    const qint64 lo = qMin(minimum, maximum), hi = qMax(minimum, maximum);
    // hi - lo + 1 fits an unsigned 64-bit value for any 32-bit bounds (and for
    // nearly all 64-bit ones); the full 64-bit range wraps to 0 and draws raw.
    const quint64 span = quint64(hi) - quint64(lo) + 1;
    QString out;
    // Each number needs the longer bound's digit count plus 2 units for CR LF. With bounds -5 and
    // 100 that is 3 + 2 = 5 units per number.
    out.reserve(count * (qMax(QString::number(lo).size(), QString::number(hi).size()) + 2));
    for (qint64 i = 0; i < count; ++i) {
        // span is 0 only when the range covers all 64-bit values, and then the engine's raw value
        // is used.
        const quint64 d = span == 0 ? quint64(rng()) : below(rng, span);
        // The addition is done unsigned and converted back, so the sum wraps into place: lo = -5
        // with d = 3 gives -2.
        out += QString::number(qint64(quint64(lo) + d));
        out += QLatin1String("\r\n");
    }
    CommandResult r;
    r.output = out;
    return r;
}

CommandResult randomText(const RandomTextOptions &o, RandomEngine &rng)
{
    QString set;
    // The set is built in this order: digits, lower case, upper case, others. Repeats are kept, so
    // a character that appears twice in othersText is drawn twice as often.
    if (o.integers)
        set += QLatin1String(kRandomDigits);
    if (o.lowercase)
        set += QLatin1String(kRandomLower);
    if (o.uppercase)
        set += QLatin1String(kRandomUpper);
    if (o.others) {
        QString others = o.othersText;
        others.remove(u'\r');
        others.remove(u'\n');
        set += others;
    }
    // The emptiness check runs on trimControl's result, while the draw uses the untrimmed set.
    if (trimControl(set).isEmpty()) {
        CommandResult r = CommandResult::refused(kEmptyCharSetWarning);
        r.title = QStringLiteral("WARNING");
        return r;
    }
    // The length is checked before anything is reserved. A negative length gives empty output
    // through the qMax below.
    if (o.length > kMaxGeneratedChars) {
        CommandResult r = CommandResult::refused(QString());
        r.say("The text is too long. At most %1 characters can be generated.", {QString::number(kMaxGeneratedChars)});
        return r;
    }
    CommandResult r;
    const qint64 len = qMax<qint64>(0, o.length);
    r.output.reserve(len);
    for (qint64 i = 0; i < len; ++i)
        r.output += set[qsizetype(below(rng, quint64(set.size())))];
    return r;
}

QString sampleText(SampleText which)
{
    switch (which) {
    case SampleText::Alphabet:
        // Each sample starts with CR LF, so an insertion at the caret begins on a new line.
        return QStringLiteral("\r\nabcdefghijklmnopqrstuvwxyz");
    case SampleText::Numbers:
        return QStringLiteral("\r\n0123456789");
    case SampleText::LoremIpsum:
        return QStringLiteral(
            "\r\nLorem ipsum dolor sit amet, prodesset contentiones an est, phaedrum repudiare "
            "philosophia ex ius, vix at quaeque dolores convenire. Docendi ancillae ocurreret id "
            "vim. Nam suas vivendum detraxit an, quem enim eros ex quo. Cu everti graecis eos.");
    }
    return {};
}

QString dateTimeText(DateTimeItem item, const QDateTime &moment, const QLocale &locale)
{
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    // The date uses the short format, and the time uses the long format with its time-zone part
    // removed.
    const QString time = locale.toString(moment.time(), longTimeFormat(locale));
    switch (item) {
    case DateTimeItem::DateTime: return date + u' ' + time;
    case DateTimeItem::TimeDate: return time + u' ' + date;
    case DateTimeItem::FixedPattern: {
        // Only the separator follows the locale. With "." as the separator the time reads HH.mm.ss
        // after the fixed yyyy-MM-dd.
        const QString sep = timeSeparator(locale);
        return moment.toString(QStringLiteral("yyyy-MM-dd")) + u' '
            + moment.toString(QStringLiteral("HH")) + sep + moment.toString(QStringLiteral("mm"))
            + sep + moment.toString(QStringLiteral("ss"));
    }
    case DateTimeItem::Date: return date;
    case DateTimeItem::Time: return time;
    }
    return {};
}

QString exportFileName(const QString &folder, qsizetype lineNumber,
                       const std::function<bool(const QString &)> &exists)
{
    const QString base = QDir(folder).filePath(QString::number(lineNumber));
    QString name = base + QLatin1String(".txt");
    // k starts at 2, so the names tried are n.txt, n (2).txt, n (3).txt and so on, each probed
    // through the exists callback passed in.
    for (qint64 k = 2; exists(name); ++k)
        name = base + QStringLiteral(" (%1).txt").arg(k);
    return name;
}

CommandResult exportLinesToFiles(const QString &text, const QString &folder)
{
    const QStringList lines = splitLines(text);
    // An empty text has no lines, and this warning stops the export.
    if (lines.isEmpty())
        return CommandResult::refused(kNoLinesWarning);
    CommandResult r;
    // The kind is set to Error up front so that every failure below reports as an error. Success
    // returns a fresh, default result instead.
    r.kind = MessageKind::Error;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.say("The folder \"%1\" does not exist. No file was written.", {folder});
        return r;
    }
    // Characters the ANSI code page lacks would be replaced silently; name the line instead.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        qsizetype bad = -1;
        encodeAnsi(lines[i], &bad);
        if (bad >= 0) {
            r.say("Line %1 contains a character that the ANSI code page cannot "
                  "represent. No file was written.", {QString::number(i + 1)});
            return r;
        }
    }
    const auto exists = [](const QString &p) { return QFileInfo::exists(p); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray bytes = encodeAnsi(lines[i]);
        bytes += "\r\n";
        QString name;
        QFile f;
        // NewOnly refuses an existing file even if one appears between the
        // name check and the open; then look for the next free name.
        for (int attempt = 0;; ++attempt) {
            name = exportFileName(folder, i + 1, exists);
            f.setFileName(name);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                break;
            // A failed open whose name exists by now is treated as a race and retried with a fresh
            // name, four attempts in all. Any other failure is reported at once, together with the
            // number of files already written.
            if (attempt >= 3 || !QFileInfo::exists(name)) {
                r.say("Cannot create file \"%1\": %2", {name, f.errorString()});
                if (i > 0)
                    r.say(" (%1 files were written.)", {QString::number(i)});
                return r;
            }
        }
        // On a short write the partial file is removed. Files from earlier lines stay.
        if (f.write(bytes) != bytes.size()) {
            r.say("Cannot write file \"%1\": %2", {name, f.errorString()});
            f.close();
            f.remove();
            return r;
        }
        f.close();
    }
    return {};
}
