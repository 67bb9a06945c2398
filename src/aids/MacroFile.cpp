// Reading and writing macro files.
#include "aids/MacroFile.h"

#include <QtEndian>

// Only the character, string and position numbers get kinds of their own; every other number is
// Basic, including the bookmark jumps 301..310 and numbers the table lacks, so callers check
// isKnownMacroCommand on their own.
MacroEventKind macroEventKind(quint16 command)
{
    if (command == MacroCommand::Char)
        return MacroEventKind::Character;
    if (command == MacroCommand::String)
        return MacroEventKind::String;
    if (command == MacroCommand::GotoXY || command == MacroCommand::SelGotoXY
        || (command >= MacroCommand::SetBookmark0 && command <= MacroCommand::SetBookmark9))
        return MacroEventKind::Position;
    return MacroEventKind::Basic;
}

// Only command and repeat are set; the other fields keep their defaults, so two basic events with
// the same number and repeat compare equal.
MacroEvent MacroEvent::basic(quint16 command, quint8 repeat)
{
    MacroEvent e;
    e.command = command;
    e.repeat = repeat;
    return e;
}

// The repeat keeps its default of 1, here and in inserted.
MacroEvent MacroEvent::typed(QChar c)
{
    MacroEvent e;
    e.command = MacroCommand::Char;
    e.character = c;
    return e;
}

MacroEvent MacroEvent::inserted(const QString &text)
{
    MacroEvent e;
    e.command = MacroCommand::String;
    e.text = text;
    return e;
}

// The command is stored as given; nothing checks that it is one of the position numbers, and the
// repeat stays 1.
MacroEvent MacroEvent::position(quint16 command, qint32 column, qint32 line)
{
    MacroEvent e;
    e.command = command;
    e.column = column;
    e.line = line;
    return e;
}

namespace {
// A cursor over the bytes that never reads past their end.
class Reader
{
public:
    explicit Reader(QByteArrayView b) : m_b(b) {}
    qint64 pos() const { return m_pos; }
    qint64 left() const { return m_b.size() - m_pos; }
    // take moves the cursor first, so the byte read is the one just passed; on short input v and
    // the position stay as they were.
    bool u8(quint8 &v) { return take(1) && (v = quint8(m_b[m_pos - 1]), true); }
    bool u16(quint16 &v)
    {
        if (!take(2))
            return false;
        v = qFromLittleEndian<quint16>(m_b.data() + m_pos - 2);
        return true;
    }
    bool i32(qint32 &v)
    {
        if (!take(4))
            return false;
        v = qFromLittleEndian<qint32>(m_b.data() + m_pos - 4);
        return true;
    }
    // No bounds check here: the string case compares count * 2 against left() before calling this.
    const char *units(qint64 count)   // count UTF-16 units, already checked to be there
    {
        const char *p = m_b.data() + m_pos;
        m_pos += count * 2;
        return p;
    }

private:
    bool take(qint64 n)
    {
        if (left() < n)
            return false;
        m_pos += n;
        return true;
    }
    QByteArrayView m_b;
    qint64 m_pos = 0;
};

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putI32(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
}

// stop returns a copy of the result holding the events read so far; the offset is where the
// failing event starts, so a half-read event is dropped whole: a 10-byte file failing in an event
// that starts at byte 7 reports offset 7 and 3 skipped bytes.
MacroFileRead readMacroFile(QByteArrayView bytes)
{
    MacroFileRead r;
    Reader in(bytes);
    auto stop = [&](MacroFileProblem problem, qint64 at) {
        r.problem = problem;
        r.problemOffset = at;
        r.skippedBytes = bytes.size() - at;
        return r;
    };
    if (!in.i32(r.declaredCount))
        return stop(MacroFileProblem::NoCount, 0);
    if (r.declaredCount < 0)
        return stop(MacroFileProblem::NegativeCount, 0);
    // The smallest event takes 3 bytes: the count alone never sizes the list.
    r.events.reserve(qMin<qint64>(r.declaredCount, in.left() / 3));
    // Bytes after the last counted event are neither read nor reported.
    while (r.events.size() < r.declaredCount) {
        const qint64 start = in.pos();
        MacroEvent e;
        if (!in.u16(e.command))
            return stop(MacroFileProblem::CutShort, start);
        if (!isKnownMacroCommand(e.command)) {
            r.problemCommand = e.command;
            return stop(MacroFileProblem::UnknownCommand, start);
        }
        bool ok = true;
        switch (e.kind()) {
        case MacroEventKind::Basic:
            ok = in.u8(e.repeat);
            break;
        case MacroEventKind::Character: {
            quint16 unit = 0;
            ok = in.u16(unit) && in.u8(e.repeat);
            e.character = QChar(unit);
            break;
        }
        case MacroEventKind::String: {
            qint32 units = 0;   // the text and its closing zero unit
            if (!in.i32(units))
                return stop(MacroFileProblem::CutShort, start);
            // The length counts the closing zero, so 1 is an empty string; the check comes before
            // any allocation: units 4 needs 8 bytes left and gives 3 characters.
            if (units <= 0 || qint64(units) * 2 > in.left())
                return stop(MacroFileProblem::BadStringLength, start);
            const char *p = in.units(units);
            e.text.resize(units - 1);
            // The last unit is stepped over, not read.
            for (qint32 i = 0; i + 1 < units; ++i)
                e.text[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
            ok = in.u8(e.repeat);
            break;
        }
        case MacroEventKind::Position:
            ok = in.u8(e.repeat) && in.i32(e.column) && in.i32(e.line);
            break;
        }
        if (!ok)
            return stop(MacroFileProblem::CutShort, start);
        r.events.append(std::move(e));
    }
    return r;
}

// The layout of each kind mirrors readMacroFile, and the kind comes from the command alone, so
// fields that kind does not use are not written; a string event "ab" takes 2 + 4 + 6 + 1 = 13
// bytes.
QByteArray writeMacroFile(const Macro &events)
{
    QByteArray out;
    putI32(out, qint32(events.size()));
    for (const MacroEvent &e : events) {
        putU16(out, e.command);
        switch (e.kind()) {
        case MacroEventKind::Basic:
            out.append(char(e.repeat));
            break;
        case MacroEventKind::Character:
            putU16(out, e.character.unicode());
            out.append(char(e.repeat));
            break;
        case MacroEventKind::String:
            putI32(out, qint32(e.text.size() + 1));
            for (QChar c : e.text)
                putU16(out, c.unicode());
            putU16(out, 0);
            out.append(char(e.repeat));
            break;
        case MacroEventKind::Position:
            out.append(char(e.repeat));
            putI32(out, e.column);
            putI32(out, e.line);
            break;
        }
    }
    return out;
}
