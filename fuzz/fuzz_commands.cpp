// The line list and the whole-text commands on random text and arguments.
// Beyond not crashing: the line list splits and joins consistently, every
// result is whole (lines kept, permuted or removed as the command says), and
// commands with an inverse give the text back.
#include "FuzzSupport.h"
#include "commands/CaseCommands.h"
#include "commands/CodecCommands.h"
#include "commands/DeleteCommands.h"
#include "commands/FilterCommands.h"
#include "commands/LineList.h"
#include "commands/OrderCommands.h"
#include "commands/SplitCommands.h"

#include <QLocale>
#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <QSet>

namespace {

const QLocale &locale()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

// The document's lines as a command sees them (the result of a rewrite has every line followed by CR LF).
QStringList lines(const QString &text) { return splitLines(text); }

QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The result's text: the new one when changed, else the input.
QString after(const QString &text, const CommandResult &r)
{
    if (!r.changed)
        FUZZ_CHECK(r.text.isEmpty() || r.text == text);
    return r.changed ? r.text : text;
}

void checkLineList(const QString &text)
{
    const QStringList l = splitLines(text);
    FUZZ_CHECK(splitLinesShared(text) == l);
    FUZZ_CHECK(lineCountOf(text) == l.size());
    FUZZ_CHECK(text.isEmpty() == l.isEmpty());
    for (const QString &line : l)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    // Joining and splitting again is the identity on the list.
    const QString joined = joinLines(l);
    FUZZ_CHECK(splitLines(joined) == l);
    FUZZ_CHECK(joined.size() == std::accumulate(l.begin(), l.end(), qsizetype(0),
                                                [](qsizetype n, const QString &s) { return n + s.size() + 2; }));
    const QStringList e = editorLines(text);
    FUZZ_CHECK(e.size() == l.size() + ((text.isEmpty() || text.endsWith(u'\r') || text.endsWith(u'\n')) ? 1 : 0));
    // The fast break search agrees with a plain one: from every start within
    // three blocks of eight before a break or the end (every alignment), and
    // from every 17th start further away (checking all of those would make
    // the check quadratic in the length of a line).
    const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype expect = n;
    for (qsizetype i = n; i-- > 0;) {
        if (u[i] == u'\r' || u[i] == u'\n')
            expect = i;
        if (expect - i <= 24 || i % 17 == 0)
            FUZZ_CHECK(findLineBreak(u, i, n) == expect);
    }
}

using Check = std::function<void(const QString &text, FuzzInput &in)>;

const std::vector<Check> &commands()
{
    static const std::vector<Check> table = {
        // Case: the ASCII forms touch only A-Z/a-z and keep the length.
        [](const QString &t, FuzzInput &) {
            const QString up = asciiUpperCase(t), low = asciiLowerCase(t);
            FUZZ_CHECK(up.size() == t.size() && low.size() == t.size());
            FUZZ_CHECK(asciiUpperCase(low) == up && asciiLowerCase(up) == low);
            FUZZ_CHECK(CapitalizeAscii(t).size() == t.size());
        },
        [](const QString &t, FuzzInput &in) {
            const CaseKind kind = CaseKind(in.pick(3));
            const Alphabet alphabet = in.flag() ? Alphabet::English : Alphabet::NonEnglish;
            static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
            const QString r = convertCase(t, kind, alphabet, in.flag() ? turkish : locale());
            FUZZ_CHECK(lines(r).size() == lines(t).size());
            for (const QChar c : ToPlainAscii(t))
                FUZZ_CHECK(c.unicode() < 128);
            FUZZ_CHECK(convertNonBreakingSpaces(t).size() == t.size());
        },
        // Codecs with an inverse give the text back.
        [](const QString &t, FuzzInput &) {
            FUZZ_CHECK(HtmlDecode(htmlEncode(t)) == t);
            if (!hasLoneSurrogate(t)) {
                const CommandResult enc = urlEncode(t);
                FUZZ_CHECK(after(after(t, enc), urlDecode(after(t, enc))) == t);
                const CommandResult b = base64Encode(t);
                FUZZ_CHECK(after(after(t, b), base64Decode(after(t, b))) == t);
            }
        },
        [](const QString &t, FuzzInput &) {
            QString error;
            HtmlDecode(t, &error);
            after(t, base64Decode(t));
            after(t, urlDecode(t));
            after(t, ordinalValues(t));
            after(t, convertNumbersToText(t));
            for (const qsizetype at : charsAbove255(t))
                FUZZ_CHECK(at >= 0 && at < t.size() && t.at(at).unicode() > 255);
        },
        // Order: the lines are a permutation of the input's.
        [](const QString &t, FuzzInput &in) {
            const QStringList before = sorted(lines(t));
            const QString a = after(t, sortAlphabetical(t, locale()));
            FUZZ_CHECK(sorted(lines(a)) == before);
            FUZZ_CHECK(sorted(lines(after(t, sortNatural(t, locale())))) == before);
            const QStringList byLength = lines(after(t, sortLineLength(t)));
            FUZZ_CHECK(sorted(byLength) == before);
            for (qsizetype i = 1; i < byLength.size(); ++i)
                FUZZ_CHECK(byLength[i - 1].size() <= byLength[i].size());
            RandomEngine rng(in.byte());
            FUZZ_CHECK(sorted(lines(after(t, randomizeLineOrder(t, rng)))) == before);
        },
        [](const QString &t, FuzzInput &in) {
            const QStringList l = lines(t);
            const QString once = after(t, reverseLineSequence(t));
            FUZZ_CHECK(lines(after(once, reverseLineSequence(once))) == l);
            // Reversed lines keep their lengths; reversing twice gives them back
            // unless a lone low surrogate before a lone high one became a pair.
            const QString flipped = after(t, reverseLineContents(t));
            const QStringList flippedLines = lines(flipped);
            FUZZ_CHECK(flippedLines.size() == l.size());
            for (qsizetype i = 0; i < l.size(); ++i)
                FUZZ_CHECK(flippedLines[i].size() == l[i].size());
            if (!hasLoneSurrogate(t))
                FUZZ_CHECK(lines(after(flipped, reverseLineContents(flipped))) == l);
            RandomEngine rng(in.byte());
            const QStringList mixed = lines(after(t, randomizeLineContents(t, rng)));
            FUZZ_CHECK(mixed.size() == l.size());
            const int caret = int(in.count());
            for (const MoveLineResult &m : {moveLineUp(t, caret), moveLineDown(t, caret)})
                (void)m;
        },
        // Deleting: what stays is a part of what was.
        [](const QString &t, FuzzInput &) {
            const QStringList l = lines(t);
            const QStringList unique = lines(after(t, deleteDuplicateLines(t)));
            FUZZ_CHECK(QSet<QString>(unique.begin(), unique.end()).size() == unique.size());
            FUZZ_CHECK(QSet<QString>(unique.begin(), unique.end()) == QSet<QString>(l.begin(), l.end()));
            const QStringList quick = lines(after(t, deleteDuplicateLinesQuickSort(t, locale())));
            FUZZ_CHECK(quick.size() <= l.size());
            for (const QString &s : lines(after(t, deleteTrulyEmptyLines(t))))
                FUZZ_CHECK(!s.isEmpty());
            FUZZ_CHECK(lines(after(t, deleteEmptyLines(t))).size() <= l.size());
            FUZZ_CHECK(!after(t, deleteAllSpaces(t)).contains(u' '));
            FUZZ_CHECK(!after(t, deleteExtraSpaces(t)).contains(QLatin1String("  ")));
        },
        [](const QString &t, FuzzInput &in) {
            const QString s = in.text();
            after(t, deleteCharClass(t, CharClassDeletion(in.pick(5))));
            after(t, deleteBeginningOrEndingString(t, s, in.flag() ? StringPosition::Starting : StringPosition::Ending));
            deleteStringExplanation(s, StringPosition::Starting);
            after(t, deleteAfterOrBefore(t, s, in.flag() ? DeleteMode::After : DeleteMode::Before, in.flag()));
            const LineParity p = in.flag() ? LineParity::Even : LineParity::Odd;
            const qsizetype kept = lines(copyLinesByParity(t, p).output).size();
            const CommandResult del = deleteLinesByParity(t, LineParity(1 - int(p)));
            if (del.changed)
                FUZZ_CHECK(editorLines(del.text).size() >= kept);
        },
        // Filters empty lines, never remove them.
        [](const QString &t, FuzzInput &in) {
            const qsizetype n = lines(t).size();
            const FilterKind kind = in.flag() ? FilterKind::Wanted : FilterKind::Unwanted;
            const QString needle = in.text();
            FUZZ_CHECK(lines(after(t, filterUsingText(t, kind, needle, TextTest(in.pick(3)), in.flag()))).size() == n);
            FUZZ_CHECK(lines(after(t, filterUsingCharacters(t, kind, needle))).size() == n);
            FUZZ_CHECK(lines(after(t, filterUsingLength(t, in.flag() ? LengthTest::LessThan : LengthTest::MoreThan,
                                                        in.count()))).size() == n);
            FUZZ_CHECK(lines(after(t, filterUsingFile(t, filterFileLines(needle.toUtf8())))).size() == n);
            for (const QString &line : findLines(editorLines(t), needle))
                FUZZ_CHECK(asciiLower(line).contains(asciiLower(needle)));
            findLinesResult(t, needle);
        },
        // Shape of lines.
        [](const QString &t, FuzzInput &in) {
            const qsizetype n = lines(t).size();
            const qint64 count = in.count();
            const ClipMode mode = ClipMode(in.pick(4));
            const CommandResult r = clipLines(t, mode, count);
            FUZZ_CHECK(lines(after(t, r)).size() == n);
            const QString answer = in.text();
            const bool keepWords = in.flag();
            const CommandResult split = separateLongLines(t, answer, keepWords);
            bool ok = false;
            const qint64 max = answer.toLongLong(&ok);
            if (split.changed && ok && max > 0 && !keepWords)
                for (const QString &line : lines(split.text))
                    FUZZ_CHECK(line.size() <= max);
            after(t, separateByChar(t, answer));
            after(t, separateByString(t, answer));
            after(t, combineLines(t, answer));
        },
        [](const QString &t, FuzzInput &in) {
            const QStringList l = lines(t);
            FUZZ_CHECK(lines(after(t, insertEmptyLines(t))).size() == 2 * l.size());
            const QStringList trimmed = lines(after(t, trimLines(t, TrimMode(in.pick(3)))));
            FUZZ_CHECK(trimmed.size() == l.size());
            FUZZ_CHECK(lines(after(t, numbersToExistingLines(t))).size() == l.size());
            const QString a = in.text(), b = in.text();
            after(t, addThousandSeparator(t, a));
            after(t, clipboardToLines(t, a, in.flag()));
            after(t, insertTextAtLines(t, a, b));
        },
        [](const QString &t, FuzzInput &in) {
            // Numbers to new lines near the ends of the 64-bit range; at most a few thousand.
            const qint64 start = in.count();
            const qint64 increment = std::max<qint64>(1, in.count());
            const qint64 steps = in.byte() * 16;
            qint64 stop;
            if (in.flag()) {
                if (__builtin_mul_overflow(steps, increment, &stop) || __builtin_add_overflow(start, stop, &stop))
                    stop = std::numeric_limits<qint64>::max();
            } else if (__builtin_mul_overflow(steps, increment, &stop) || __builtin_sub_overflow(start, stop, &stop)) {
                stop = std::numeric_limits<qint64>::min();
            }
            // Where steps * increment overflows, the clamped stop lies up to
            // twice as far away: the count is the distance over the increment.
            const CommandResult r = numbersToNewLines(t, start, stop, increment);
            const quint64 span = stop >= start ? quint64(stop) - quint64(start) : quint64(start) - quint64(stop);
            if (r.changed)
                FUZZ_CHECK(quint64(lines(r.text).size()) == quint64(lines(t).size()) + span / quint64(increment) + 1);
        },
        [](const QString &t, FuzzInput &in) {
            const qsizetype start = qsizetype(in.count()), length = qsizetype(in.count());
            const QString insert = in.text();
            const QString r = insertAtCaret(t, start, length, insert);
            FUZZ_CHECK(r.size() >= insert.size() && r.size() <= t.size() + insert.size());
            FUZZ_CHECK(r.contains(insert));
            // Repeated text: a count beyond the size guard is refused before
            // anything is built; below it only small blocks are built (a large
            // one adds nothing but time).
            const qint64 times = in.flag() ? in.byte() : in.count();
            const QString same = in.text();
            const bool tooLong = !same.isEmpty() && times > kMaxGeneratedChars / same.size();
            if (same.isEmpty() || tooLong || times < 4096) {
                const CommandResult m = insertSameTextMultiple(t, start, length, same, times);
                FUZZ_CHECK(m.changed != tooLong);
                if (m.changed)
                    FUZZ_CHECK(m.text.size() == t.size() - (t.size() - r.size() + insert.size())
                                                     + same.size() * std::max<qint64>(times, 0) + 2);
                else
                    FUZZ_CHECK(m.kind == MessageKind::Warning && !m.message.isEmpty());
            }
        },
    };
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;   // long inputs add nothing but time to line logic
    FuzzInput in(data, size);
    const auto &table = commands();
    const Check &check = table[in.pick(unsigned(table.size()))];
    const bool utf16 = in.flag();
    // The arguments (NUL-separated, ended by \x01) first, then the document.
    const QByteArray head = in.bytes('\x01');
    FuzzInput args(reinterpret_cast<const uint8_t *>(head.constData()), size_t(head.size()));
    const QString text = utf16 ? in.restUtf16() : QString::fromUtf8(in.rest());
    checkLineList(text);
    check(text, args);
    return 0;
}
