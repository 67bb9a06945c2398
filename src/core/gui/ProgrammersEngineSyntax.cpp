// The programmer's engine's highlighting side: highlighters of our own (web
// addresses with their link gesture, the temporary keyword highlighter,
// languages the component lexes without a wrapper), lexer colours for the
// dark look, C++ folds from our own scanner, and even/odd line shading.
#include "core/gui/ProgrammersEngine.h"

#include "appearance/CppFoldScanner.h"
#include "appearance/WebAddresses.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexerfortran.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QApplication>
#include <QPalette>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <tuple>

namespace {
using Sci = QsciScintillaBase;
// Marker number used for the even/odd line shading; setLineShading defines it as a whole-line
// background marker.
constexpr int kShadeMarker = 3;
// Style number KeywordLexer gives to each matched word; every other byte it styles gets style 0.
constexpr int kKeywordStyle = 1;
// Web addresses are marked with indicators, not styles: the text needs no
// style bytes (a byte per character). Each kind has its colour and its line.
constexpr int kLinkInk = 22, kLinkLine = 23, kVisitedInk = 24, kVisitedLine = 25;
// Lines marked beyond the shown ones, so that a small scroll shows marks at once.
constexpr long kAddressMarginLines = 5;

// Packs a colour the way Scintilla expects it, red in the low byte and blue in the high one:
// QColor(0, 0, 255) gives 0xFF0000.
long bgr(const QColor &c) { return long(c.blue()) << 16 | long(c.green()) << 8 | long(c.red()); }

// Styles a range from its line's start to its line's end, as the keyword
// needs whole lines.
class LineLexer : public QsciLexerCustom
{
public:
    using QsciLexerCustom::QsciLexerCustom;
    // While set, a request reaching past the lines on screen stops at them: the
    // component asks for the whole text when a highlighter is attached, and
    // the rest is styled as it comes into view.
    bool shownLinesOnly = false;
    // Widens the requested range to whole lines, reads those bytes as UTF-16 text, and asks
    // spans() for styled runs in UTF-16 units. Each gap and run is then turned back into a UTF-8
    // byte count for setStyling, so the counts add up to the bytes from the first line's start to
    // the last line's end.
    void styleText(int start, int end) override
    {
        QsciScintilla *ed = editor();
        if (!ed)
            return;
        // The last shown document line is found from the visible line just past the screen. The
        // extra one covers a partly shown bottom line and folded or wrapped lines above it.
        if (shownLinesOnly) {
            const long lastShown = ed->SendScintilla(
                Sci::SCI_DOCLINEFROMVISIBLE,
                ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) + ed->SendScintilla(Sci::SCI_LINESONSCREEN) + 1);
            end = int(qMin<long>(end, ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, lastShown)));
            if (end <= start)
                return;
        }
        // from is the start of start's line and to is the end of end's line, without its line
        // break.
        const long from = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, start));
        const long to = ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, end));
        // An empty line has nothing to scan. Its bytes up to end still get style 0, so the
        // component's styling position moves past them.
        if (to <= from) {
            startStyling(from);
            setStyling(int(qMax(0L, long(end) - from)), 0);
            return;
        }
        // A direct pointer to the document's bytes from from to to. It is read at once, before any
        // styling call.
        const char *p = reinterpret_cast<const char *>(ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, from, to - from));
        const QString text = QString::fromUtf8(p, to - from);
        startStyling(int(from));
        qsizetype done = 0;
        // done only moves forward, so spans() must return runs in text order without overlaps. Any
        // text between runs is styled 0.
        for (const auto &[spanStart, spanLength, style] : spans(text)) {
            // Lengths go through toUtf8 because one UTF-16 unit can be several bytes: "é" is one
            // unit but two bytes.
            setStyling(int(QStringView(text).mid(done, spanStart - done).toUtf8().size()), 0);
            setStyling(int(QStringView(text).mid(spanStart, spanLength).toUtf8().size()), style);
            done = spanStart + spanLength;
        }
        // Whatever follows the last run, up to the line's end, is styled 0.
        setStyling(int(QStringView(text).mid(done).toUtf8().size()), 0);
    }
    // start and length count UTF-16 units within the text passed to spans(), not document bytes.
    struct Span { qsizetype start, length; int style; };
    virtual QList<Span> spans(const QString &text) const = 0;
};

// Marks every whole-word, case-insensitive occurrence of one word with kKeywordStyle.
class KeywordLexer : public LineLexer
{
public:
    KeywordLexer(const QString &word, QObject *parent) : LineLexer(parent), m_word(word) {}
    const char *language() const override { return "Keyword"; }
    QString description(int style) const override
    {
        // Only styles 0 and kKeywordStyle have a description, and colorLexer colours only styles
        // that have one.
        return style == 0 ? QStringLiteral("Default") : style == kKeywordStyle ? QStringLiteral("Keyword") : QString();
    }
    QList<Span> spans(const QString &text) const override
    {
        QList<Span> out;
        // Letters, digits and underscore count as word characters for the whole-word test.
        auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
        // An empty word stops the loop at once, so it yields no spans instead of matching at every
        // position.
        for (qsizetype i = text.indexOf(m_word, 0, Qt::CaseInsensitive); i >= 0 && !m_word.isEmpty();
             i = text.indexOf(m_word, i + 1, Qt::CaseInsensitive)) {
            const qsizetype end = i + m_word.size();
            // A match touching a word character on either side is skipped: the word "if" is not
            // marked inside "elif", but it is in "if(".
            if ((i > 0 && word(text[i - 1])) || (end < text.size() && word(text[end])))
                continue;
            out.append({i, m_word.size(), kKeywordStyle});
            // The next search starts just past an accepted match, so accepted matches never
            // overlap.
            i = end - 1;
        }
        return out;
    }

private:
    QString m_word;
};

// A language the component lexes by name, with our own colours per style.
class NamedLexer : public QsciLexer
{
public:
    // lexerName selects the component's built-in lexer. colors and keywordSets are looked up per
    // style and per keyword set; the strings are kept as pointers, not copied.
    NamedLexer(const char *lexerName, const char *languageName, QList<QPair<int, QColor>> colors,
               QList<QPair<int, const char *>> keywordSets, QObject *parent)
        : QsciLexer(parent), m_lexer(lexerName), m_language(languageName), m_colors(std::move(colors)),
          m_keywords(std::move(keywordSets))
    {
    }
    const char *language() const override { return m_language; }
    const char *lexer() const override { return m_lexer; }
    QString description(int style) const override
    {
        // Styles 0 to 31 get a description, so colorLexer recolours exactly those.
        return style >= 0 && style < 32 ? QStringLiteral("Style %1").arg(style) : QString();
    }
    QColor defaultColor(int style) const override
    {
        for (const auto &[s, c] : m_colors)
            if (s == style)
                return c;
        // Styles without a listed colour report black, which colorLexer replaces with the look's
        // text colour.
        return QColor(0, 0, 0);
    }
    const char *keywords(int set) const override
    {
        for (const auto &[s, k] : m_keywords)
            if (s == set)
                return k;
        // A keyword set that is not listed has no words.
        return nullptr;
    }

private:
    const char *m_lexer;
    const char *m_language;
    QList<QPair<int, QColor>> m_colors;
    QList<QPair<int, const char *>> m_keywords;
};

// Shared inks for the NamedLexer styles. colorLexer may lighten them on a dark page.
const QColor kComment(0, 128, 0), kKeyword(0, 0, 160), kString(128, 0, 0), kNumber(0, 128, 128),
    kSection(128, 0, 128);
}

// Returns a new lexer with no parent, so the caller owns it, or nullptr when the name is not one
// of these five.
QsciLexer *makeOwnLexer(const QString &name)
{
    if (name == QLatin1String("fortran"))
        return new QsciLexerFortran;
    if (name == QLatin1String("php"))
        return new QsciLexerHTML;   // PHP lives inside the HTML lexer's <?php blocks
    if (name == QLatin1String("unreal"))
        return new QsciLexerCPP;    // UnrealScript is C-like
    // Visual Basic through the component's "vb" lexer, with its words in keyword set 1.
    if (name == QLatin1String("vb"))
        return new NamedLexer("vb", "Visual Basic",
                              {{1, kComment}, {2, kNumber}, {3, kKeyword}, {4, kString}, {5, kSection}, {8, kNumber}},
                              {{1, "and as boolean byref byte byval call case class const dim do double each else "
                                   "elseif end enum exit false for function get if imports in integer is let long "
                                   "loop me module new next not nothing object on or private property public "
                                   "redim return select set single static string sub then to true type until "
                                   "variant wend while with"}},
                              nullptr);
    // Inno Setup through the component's "inno" lexer, with four keyword sets numbered 0 to 3.
    if (name == QLatin1String("inno"))
        return new NamedLexer("inno", "Inno Setup",
                              {{1, kComment}, {2, kKeyword}, {3, kKeyword}, {4, kSection}, {5, kSection},
                               {6, kNumber}, {7, kComment}, {8, kKeyword}, {10, kString}, {11, kString}},
                              {{0, "code components custommessages dirs files icons ini installdelete langoptions "
                                   "languages messages registry run setup tasks types uninstalldelete uninstallrun"},
                               {1, "appname appversion appverName defaultdirname defaultgroupname outputdir "
                                   "outputbasefilename compression solidcompression source destdir flags name "
                                   "filename parameters description"},
                               {2, "define include if ifdef ifndef else endif"},
                               {3, "begin end procedure function var const if then else while do for to"}},
                              nullptr);
    return nullptr;
}

// ------------------------------------------------------------------ attaching

void ProgrammersEngine::attachLexer(QsciLexer *lexer, const QString &name)
{
    // With a null lexer only the fold settings below are recomputed, which is how a change of
    // folding alone takes effect.
    if (lexer) {
        // Lexers need a style byte per text byte. A plain document is swapped for a styled one
        // that keeps the text, but its undo history is left behind.
        if (!hasStyleBytes())
            replaceDocument(true, true);
        // The previous lexer is deleted only after setLexer, once the component no longer refers
        // to it.
        QsciLexer *old = m_sci->lexer();
        lexer->setParent(m_sci);
        // Only while the lexer is being attached is styling limited to the shown lines, because
        // that is when the component asks for the whole text.
        auto *lineLexer = dynamic_cast<LineLexer *>(lexer);
        if (lineLexer)
            lineLexer->shownLinesOnly = true;
        m_sci->setLexer(lexer);
        if (lineLexer)
            lineLexer->shownLinesOnly = false;
        delete old;
        followLexerInIdle();
        m_highlighter = name;
        applyFontAndColors();
    }
    // C++ folds come from our own scanner; other highlighters fold themselves.
    const bool own = m_folding && m_highlighter == QLatin1String("cpp");
    if (m_sci->lexer())
        m_sci->SendScintilla(Sci::SCI_SETPROPERTY, "fold", m_folding && !own ? "1" : "0");
    if (own != m_ownFolds || lexer) {
        m_ownFolds = own;
        m_foldedLines = 0;
        m_foldStackAt.clear();
        m_endsInComment.clear();
        m_foldStacks.clear();
    }
    // Brings the shown lines' folds, address marks and shading up to date for the new state.
    onStyledView();
}

void ProgrammersEngine::setKeywordHighlighter(const QString &word)
{
    // A new lexer each call, owned once attachLexer reparents it. The previous lexer is deleted
    // there.
    attachLexer(new KeywordLexer(word, nullptr), QStringLiteral("keyword"));
}

// Recolours every described style of the current lexer to suit the page colour.
void ProgrammersEngine::colorLexer()
{
    QsciLexer *lexer = m_sci->lexer();
    if (!lexer)
        return;
    // On a dark page the lexers' dark inks turn light at the same hue; plain
    // black text takes the look's text colour.
    const bool dark = m_paper.lightness() < 128;
    // Styles without a description are left alone; the loop covers styles 0 to 127.
    for (int style = 0; style < 128; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        QColor c = lexer->defaultColor(style);
        // Pure black becomes the look's ink. On a dark page any other dark ink keeps its hue but
        // its lightness is mirrored, with 150 as the floor: kKeyword (0,0,160) has lightness 80,
        // so it becomes 175.
        if (c.rgb() == qRgb(0, 0, 0))
            c = m_ink;
        else if (dark && c.lightness() < 150)
            c = QColor::fromHsl(c.hslHue(), c.hslSaturation(), qMax(150, 255 - c.lightness()));
        lexer->setColor(c, style);
    }
    // The keyword highlighter also paints a grey background behind each match, with white text on
    // a dark page.
    if (dynamic_cast<KeywordLexer *>(lexer)) {
        lexer->setPaper(QColor(128, 128, 128), kKeywordStyle);
        lexer->setColor(dark ? QColor(255, 255, 255) : m_ink, kKeywordStyle);
    }
}

void ProgrammersEngine::setLinkColors(const QColor &link, const QColor &visited)
{
    m_link = link;
    m_visited = visited;
    colorLinks();
}

// Two indicators per kind: INDIC_TEXTFORE colours the address text and INDIC_PLAIN underlines it.
void ProgrammersEngine::colorLinks()
{
    // The indicators belong to the view: they outlive a change of document.
    for (const auto &[indicator, style, color] :
         {std::tuple{kLinkInk, int(Sci::INDIC_TEXTFORE), m_link}, std::tuple{kLinkLine, int(Sci::INDIC_PLAIN), m_link},
          std::tuple{kVisitedInk, int(Sci::INDIC_TEXTFORE), m_visited},
          std::tuple{kVisitedLine, int(Sci::INDIC_PLAIN), m_visited}}) {
        send(Sci::SCI_INDICSETSTYLE, indicator, style);
        send(Sci::SCI_INDICSETFORE, indicator, bgr(color));
    }
    m_sci->viewport()->update();
}

void ProgrammersEngine::setGutterColors(const QColor &background, const QColor &numbers)
{
    m_gutterPaper = background;
    m_gutterInk = numbers;
    applyFontAndColors();
}

// Returns true only when the point is on a marked address. In that case the address becomes
// visited, the shown lines are re-marked, and linkClicked is emitted.
bool ProgrammersEngine::clickLink(const QPoint &at)
{
    if (!marksAddresses())
        return false;
    const long pos = send(Sci::SCI_POSITIONFROMPOINTCLOSE, at.x(), at.y());
    // POSITIONFROMPOINTCLOSE gives -1 away from any text.
    if (pos < 0)
        return false;
    int ink = 0;
    // The visited indicator is tested last, so it wins if both are set.
    for (int indicator : {kLinkInk, kVisitedInk})
        if (send(Sci::SCI_INDICATORVALUEAT, indicator, pos))
            ink = indicator;
    if (!ink)
        return false;
    // The clicked address is the indicator's whole run around the position, read back as UTF-8
    // from the document.
    const long from = send(Sci::SCI_INDICATORSTART, ink, pos);
    const long to = send(Sci::SCI_INDICATOREND, ink, pos);
    const QString address = QString::fromUtf8(
        reinterpret_cast<const char *>(send(Sci::SCI_GETRANGEPOINTER, from, to - from)), to - from);
    m_visitedAddresses.insert(address);
    // Marking as stale forces the re-mark even though the shown range has not changed.
    m_addressesStale = true;
    markShownAddresses();
    Q_EMIT linkClicked(address);
    return true;
}

bool ProgrammersEngine::marksAddresses() const { return m_highlighter == QLatin1String("url"); }

// Answers from the indicators, so it only sees the lines markShownAddresses has marked. The
// visited mark is checked first.
ProgrammersEngine::LinkMark ProgrammersEngine::linkMarkAt(qint64 offset) const
{
    const long pos = long(toBytePos(offset));
    if (send(Sci::SCI_INDICATORVALUEAT, kVisitedInk, pos))
        return LinkMark::Visited;
    return send(Sci::SCI_INDICATORVALUEAT, kLinkInk, pos) ? LinkMark::Link : LinkMark::None;
}

// Clears all four indicators over the whole document. The reset range makes the next
// markShownAddresses mark again.
void ProgrammersEngine::clearAddressMarks()
{
    const long length = send(Sci::SCI_GETLENGTH);
    for (int indicator : {kLinkInk, kLinkLine, kVisitedInk, kVisitedLine}) {
        send(Sci::SCI_SETINDICATORCURRENT, indicator);
        send(Sci::SCI_INDICATORCLEARRANGE, 0, length);
    }
    m_markedFrom = m_markedTo = -1;
}

void ProgrammersEngine::markShownAddresses()
{
    // When another highlighter is active, old marks are cleared once; m_markedTo is -1 when none
    // remain.
    if (!marksAddresses()) {
        if (m_markedTo >= 0)
            clearAddressMarks();
        return;
    }
    const long lines = send(Sci::SCI_GETLINECOUNT);
    const long top = send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long first = qMax(0L, send(Sci::SCI_DOCLINEFROMVISIBLE, top) - kAddressMarginLines);
    const long last = qMin(lines - 1, send(Sci::SCI_DOCLINEFROMVISIBLE, top + send(Sci::SCI_LINESONSCREEN) + 1)
                                          + kAddressMarginLines);
    const long from = send(Sci::SCI_POSITIONFROMLINE, first);
    const long to = send(Sci::SCI_GETLINEENDPOSITION, last);
    // Marking repaints the view, and a paint asks again: only a change re-marks.
    if (!m_addressesStale && from == m_markedFrom && to == m_markedTo)
        return;
    // Marks off screen are dropped rather than kept up to date: they would
    // pile up over a long text, and any line is marked afresh when shown.
    clearAddressMarks();
    markAddresses(from, to);
    m_markedFrom = from;
    m_markedTo = to;
    m_addressesStale = false;
}

// Finds web addresses in the bytes from from to to and returns their byte ranges and text.
std::vector<ProgrammersEngine::AddressBytes> ProgrammersEngine::addressesIn(long from, long to) const
{
    std::vector<AddressBytes> out;
    if (to <= from)
        return out;
    const char *bytes = reinterpret_cast<const char *>(send(Sci::SCI_GETRANGEPOINTER, from, to - from));
    const QString text = QString::fromUtf8(bytes, to - from);
    // Byte positions of the addresses, counted on from the previous one.
    long pos = from;
    qsizetype done = 0;
    // Converts a UTF-16 index to a byte position by adding the byte size of the text since the
    // last index. It only moves forward, so the spans must come in order without overlaps.
    const auto advance = [&](qsizetype upTo) {
        pos += long(QStringView(text).sliced(done, upTo - done).toUtf8().size());
        done = upTo;
    };
    for (const AddressSpan &a : findWebAddresses(text)) {
        advance(a.start);
        const long start = pos;
        advance(a.start + a.length);
        // The end is clamped to to, so a range never reaches past the text that was searched.
        out.push_back({start, qMin(pos, to), text.sliced(a.start, a.length)});
    }
    return out;
}

void ProgrammersEngine::markAddresses(long from, long to)
{
    for (const AddressBytes &a : addressesIn(from, to)) {
        const bool visited = m_visitedAddresses.contains(a.address);
        // Each address gets both the ink and the underline indicator of its kind.
        for (int indicator : {visited ? kVisitedInk : kLinkInk, visited ? kVisitedLine : kLinkLine}) {
            send(Sci::SCI_SETINDICATORCURRENT, indicator);
            send(Sci::SCI_INDICATORFILLRANGE, a.start, a.end - a.start);
        }
    }
}

bool ProgrammersEngine::isInAddress(long pos) const
{
    // The spell checker asks word by word along a line: its addresses are
    // found once per line, not once per word.
    const long line = send(Sci::SCI_LINEFROMPOSITION, pos);
    // Searching again is needed only when pos is on a line other than the cached one.
    if (line != m_addressLine) {
        m_addressLineAddresses = addressesIn(send(Sci::SCI_POSITIONFROMLINE, line), send(Sci::SCI_GETLINEENDPOSITION, line));
        m_addressLine = line;
    }
    return std::any_of(m_addressLineAddresses.begin(), m_addressLineAddresses.end(),
                       [pos](const AddressBytes &a) { return pos >= a.start && pos < a.end; });
}

// ------------------------------------------------------------------ folds

void ProgrammersEngine::forgetFoldsFrom(long line)
{
    // Lowers the count of up-to-date lines so the next foldUpTo rescans from line. It never raises
    // the count.
    if (line < m_foldedLines)
        m_foldedLines = qMax(0L, line);
}

// Computes our own C++ fold levels for lines m_foldedLines to last, continuing from the cached
// state. Each line is scanned with the comment state the previous line ended in and the fold stack
// it starts inside. Its level is the base plus that stack's depth, with the header flag when a
// fold starts on it.
void ProgrammersEngine::foldUpTo(long last)
{
    if (!m_ownFolds)
        return;
    const long lines = send(Sci::SCI_GETLINECOUNT);
    last = qMin(last, lines - 1);
    if (m_foldedLines > last)
        return;
    // m_foldStackAt has one entry more than there are lines: line i writes the stack handle that
    // line i + 1 starts from.
    m_foldStackAt.resize(size_t(lines) + 1, -1);
    m_endsInComment.resize(size_t(lines), 0);
    if (m_foldedLines == 0) {
        m_foldStacks.clear();
        m_foldStackAt[0] = -1;
    }
    std::vector<bool> marks;
    // One contiguous view of the text: asking for ranges line by line could
    // move the component's gap through the whole buffer.
    const char *doc = reinterpret_cast<const char *>(send(Sci::SCI_GETCHARACTERPOINTER));
    // Each level change asks for a repaint of its margin line; many at once
    // (a jump to the end of a long text) repaint once afterwards.
    QWidget *view = m_sci->viewport();
    // Repaints are held back only for a scan of more than 1000 lines, and only if they were
    // enabled, so an outer suspension is not undone.
    const bool bulk = last - m_foldedLines > 1000 && view->updatesEnabled();
    if (bulk)
        view->setUpdatesEnabled(false);
    for (long i = m_foldedLines; i <= last; ++i) {
        const long from = send(Sci::SCI_POSITIONFROMLINE, i);
        const long to = send(Sci::SCI_GETLINEENDPOSITION, i);
        const QString text = QString::fromUtf8(doc + from, to - from);
        const bool previous = i > 0 && m_endsInComment[size_t(i - 1)];
        // Per the header's field comment, a result of 1 means the line ends inside a block
        // comment. That state is passed on to the next line.
        const bool ends = cppfold::scanComments(text, previous ? 1 : 0, &marks) == 1;
        const cppfold::LineFold fold = cppfold::foldOfLine(text, marks, ends, previous);
        const int at = m_foldStackAt[size_t(i)];
        int level = Sci::SC_FOLDLEVELBASE + m_foldStacks.depth(at);
        if (fold.report == cppfold::Report::Start)
            level |= Sci::SC_FOLDLEVELHEADERFLAG;
        // A level is set only when it differs, so unchanged lines cause no margin repaint.
        if (send(Sci::SCI_GETFOLDLEVEL, i) != level)
            send(Sci::SCI_SETFOLDLEVEL, i, level);
        m_foldStackAt[size_t(i + 1)] = m_foldStacks.apply(at, fold);
        m_endsInComment[size_t(i)] = ends;
    }
    m_foldedLines = last + 1;
    if (bulk)
        view->setUpdatesEnabled(true);
}

// Returns every fold header as (header line, its last child line). Levels are first made current
// for the whole text: by our scanner for C++, or by styling everything for lexer folds.
QList<QPair<int, int>> ProgrammersEngine::foldRanges()
{
    const long lines = send(Sci::SCI_GETLINECOUNT);
    if (m_ownFolds)
        foldUpTo(lines - 1);
    else
        send(Sci::SCI_COLOURISE, 0, -1);
    QList<QPair<int, int>> out;
    // With folding off, the levels are still brought up to date, but no ranges are returned.
    if (!m_folding)
        return out;
    for (long i = 0; i < lines; ++i)
        if (send(Sci::SCI_GETFOLDLEVEL, i) & Sci::SC_FOLDLEVELHEADERFLAG)
            out.append({int(i), int(send(Sci::SCI_GETLASTCHILD, i, -1))});
    return out;
}

void ProgrammersEngine::onStyledView()
{
    const long top = send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long first = send(Sci::SCI_DOCLINEFROMVISIBLE, top);
    const long last = send(Sci::SCI_DOCLINEFROMVISIBLE, top + send(Sci::SCI_LINESONSCREEN) + 1);
    // A margin past the view, so that a fold opening above is known below it.
    foldUpTo(last + 50);
    markShownAddresses();
    // Lines are re-shaded only while shading is on, or while old markers are still to be removed.
    // Even then this happens only when the shown range or the line count has changed.
    if (m_shading || m_shadedFrom >= 0) {
        if (first != m_shadedFrom || last != m_shadedTo || send(Sci::SCI_GETLINECOUNT) != m_shadedLines)
            shadeVisibleLines();
    }
}

// ------------------------------------------------------------------ line shading

void ProgrammersEngine::setLineShading(int parity)
{
    // parity 0 turns shading off. Parity 1 shades lines with odd 1-based numbers (1, 3, 5…) and
    // any other value shades the even ones. The colours come from the application palette's
    // highlight.
    m_shading = parity;
    const QPalette pal = QApplication::palette();
    send(Sci::SCI_MARKERDEFINE, kShadeMarker, Sci::SC_MARK_BACKGROUND);
    send(Sci::SCI_MARKERSETBACK, kShadeMarker, bgr(pal.color(QPalette::Highlight)));
    send(Sci::SCI_MARKERSETFORE, kShadeMarker, bgr(pal.color(QPalette::HighlightedText)));
    shadeVisibleLines();
    m_sci->viewport()->update();
}

void ProgrammersEngine::shadeVisibleLines()
{
    // Only the shown lines carry the marker: shading a million lines would
    // cost more than the view ever needs, and markers move with edited lines.
    for (long l = m_shadedFrom; l >= 0 && l <= m_shadedTo; ++l)
        send(Sci::SCI_MARKERDELETE, l, kShadeMarker);
    m_shadedFrom = m_shadedTo = -1;
    if (!m_shading)
        return;
    const long top = send(Sci::SCI_GETFIRSTVISIBLELINE);
    const long lines = send(Sci::SCI_GETLINECOUNT);
    m_shadedFrom = send(Sci::SCI_DOCLINEFROMVISIBLE, top);
    m_shadedTo = qMin(lines - 1, send(Sci::SCI_DOCLINEFROMVISIBLE, top + send(Sci::SCI_LINESONSCREEN) + 1));
    m_shadedLines = lines;
    for (long l = m_shadedFrom; l <= m_shadedTo; ++l)
        if ((l + 1) % 2 == (m_shading == 1 ? 1 : 0))
            send(Sci::SCI_MARKERADD, l, kShadeMarker);
}

// ------------------------------------------------------------------ view option getters

bool ProgrammersEngine::wordWrap() const { return m_sci->wrapMode() != QsciScintilla::WrapNone; }
bool ProgrammersEngine::whitespaceVisible() const { return m_sci->whitespaceVisibility() != QsciScintilla::WsInvisible; }
bool ProgrammersEngine::activeLineVisible() const { return send(Sci::SCI_GETCARETLINEVISIBLE) != 0; }

QColor ProgrammersEngine::activeLineColor() const
{
    // Unpacks Scintilla's blue-green-red colour: 0x0000FF gives pure red.
    const long c = send(Sci::SCI_GETCARETLINEBACK);
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// Reported as the inverse of the component's use of tabs for indentation.
bool ProgrammersEngine::tabsToSpaces() const { return !m_sci->indentationsUseTabs(); }
bool ProgrammersEngine::tabIndents() const { return m_sci->tabIndents(); }
