/*
 * Checks the attached editor's text against a Hunspell dictionary chosen by language tag, and
 * shows unknown words as Misspelling marks in that editor. A whole-document check or a large edit
 * becomes a queue of line ranges. The queue is worked off in time-limited slices on a
 * zero-interval single-shot timer, with the lines in view always taken first. Small edits are
 * checked whole by a queued call that follows the editor's textChanged. Verdicts are cached per
 * word. Ignored words and the personal list, which is loaded into the dictionary and saved to a
 * state file, count as correct. attach() by itself checks nothing; setLanguage() or checkAll()
 * starts a full check.
 */
#include "aids/gui/SpellChecker.h"
#include "files/StateFiles.h"

#include <QFile>
#include <hunspell.hxx>
#include <limits>
#include <stdexcept>

namespace {
// One slice of a long check; typing in between stays smooth.
constexpr qint64 kSliceMs = 8;
// An edit touching more lines than this is checked in slices too.
constexpr int kLinesCheckedAtOnce = 200;
}

// The dictionaries are found once, here; setLanguage() chooses only among them.
SpellChecker::SpellChecker(const QString &personalList, QObject *parent)
    : QObject(parent), m_personalList(personalList), m_dictionaries(findDictionaries(dictionaryFolders()))
{
    // With zero delay, each slice runs on a later pass of the event loop, so input and painting
    // get in between slices.
    m_slice.setSingleShot(true);
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, [this] { runSlice(kSliceMs); });
}

SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::supportedLanguages() const
{
    QStringList tags;
    for (const DictionaryFiles &d : m_dictionaries)
        tags.append(d.tag);
    return tags;
}

bool SpellChecker::setLanguage(const QString &tag)
{
    // Pending ranges, cached verdicts and old marks are dropped first, so nothing from the old
    // dictionary survives even when the new tag fails.
    m_queue.clear();
    m_known.clear();
    m_dictionary.reset();
    m_language = tag;
    if (m_editor)
        m_editor->marks()->clearMarks(MarkKind::Misspelling);
    // An empty tag turns checking off and still counts as success. With no dictionary, isCorrect()
    // answers true for every word.
    if (tag.isEmpty())
        return true;
    for (const DictionaryFiles &d : m_dictionaries) {
        if (d.tag != tag)
            continue;
        // A listed tag whose files are now missing ends the search, and false is returned with
        // checking off.
        if (!QFile::exists(d.affixFile) || !QFile::exists(d.wordFile))
            break;
        m_dictionary = std::make_unique<Hunspell>(QFile::encodeName(d.affixFile).constData(),
                                                  QFile::encodeName(d.wordFile).constData());
        const QByteArray encoding = QByteArray::fromStdString(m_dictionary->get_dict_encoding());
        // An empty encoding or UTF-8 means QString's own UTF-8 conversion is used. Any other
        // encoding goes through a converter of that name, or through Latin-1 when Qt has none.
        m_utf8 = encoding.isEmpty() || encoding.compare("UTF-8", Qt::CaseInsensitive) == 0;
        if (!m_utf8) {
            m_encoder = QStringEncoder(encoding.constData());
            m_decoder = QStringDecoder(encoding.constData());
            if (!m_encoder.isValid() || !m_decoder.isValid()) {
                m_encoder = QStringEncoder(QStringConverter::Latin1);
                m_decoder = QStringDecoder(QStringConverter::Latin1);
            }
        }
        // Personal words go into the fresh dictionary before the full check, so they are never
        // marked.
        loadPersonalList();
        checkAll();
        return true;
    }
    return false;
}

QByteArray SpellChecker::encode(QStringView word) const
{
    return m_utf8 ? word.toUtf8() : QByteArray(m_encoder.encode(word));
}

QString SpellChecker::decode(const std::string &word) const
{
    const QByteArray bytes = QByteArray::fromStdString(word);
    return m_utf8 ? QString::fromUtf8(bytes) : QString(m_decoder.decode(bytes));
}

void SpellChecker::loadPersonalList()
{
    // The list is read again from its state file on each language change. add() changes only the
    // loaded dictionary.
    m_personalWords = parseWordList(readStateFile(m_personalList));
    for (const QString &word : std::as_const(m_personalWords))
        m_dictionary->add(encode(word).toStdString());
}

// ------------------------------------------------------------------ the editor

void SpellChecker::attach(EditorEngine *editor)
{
    // Attaching the same editor again keeps its queue and marks.
    if (m_editor == editor)
        return;
    // Pending ranges are dropped because they are line numbers of the previous editor.
    disconnect(m_textConnection);
    m_queue.clear();
    m_editor = editor;
    if (!editor)
        return;
    // The edited-line record is emptied so that edits made before attaching don't trigger a check.
    // m_lineCount becomes the baseline that checkEdits() subtracts from.
    editor->marks()->takeEditedLines();
    m_lineCount = editor->linesCount();
    m_textConnection = connect(editor, &EditorEngine::textChanged, this, &SpellChecker::onTextChanged);
}

void SpellChecker::checkAll()
{
    m_queue.clear();
    // A checkEdits() call already queued will now return early; the full check covers those lines.
    m_editsQueued = false;
    if (!m_editor)
        return;
    m_editor->marks()->takeEditedLines();
    m_editor->marks()->clearMarks(MarkKind::Misspelling);
    m_lineCount = m_editor->linesCount();
    // With no dictionary or no lines, the old marks are gone and nothing is queued.
    if (!m_dictionary || m_lineCount == 0)
        return;
    m_queue.push_back({0, m_lineCount - 1});
    m_visiblePending = true;
    // The lines in view get their marks before the window next paints.
    runSlice(kSliceMs);
}

void SpellChecker::finish()
{
    // Runs any pending edit check, then empties the whole queue with no time limit before
    // returning.
    checkEdits();
    while (!m_queue.empty())
        runSlice(std::numeric_limits<qint64>::max());
}

void SpellChecker::schedule()
{
    // Starting the timer only when it is idle keeps at most one slice pending.
    if (!m_queue.empty() && !m_slice.isActive())
        m_slice.start();
}

void SpellChecker::onTextChanged()
{
    // The editor may announce a change before it has finished making it (its
    // modified flag flips in the middle): the lines are looked at from the
    // event loop, before the next paint.
    if (m_editsQueued)
        return;
    // The flag merges many textChanged signals into one queued checkEdits().
    m_editsQueued = true;
    QMetaObject::invokeMethod(this, &SpellChecker::checkEdits, Qt::QueuedConnection);
}

void SpellChecker::checkEdits()
{
    if (!m_editsQueued || !m_editor)
        return;
    m_editsQueued = false;
    const QPair<int, int> edited = m_editor->marks()->takeEditedLines();
    const int count = m_editor->linesCount();
    const int delta = count - m_lineCount;
    m_lineCount = count;
    // A negative first edited line means no line was recorded.
    if (!m_dictionary || edited.first < 0)
        return;
    // Queued lines below the edit moved with it.
    const int at = edited.first;
    for (auto &[first, last] : m_queue) {
        if (last >= at)
            last = qMax(at, last + delta);
        if (first > at)
            first = qMax(at, first + delta);
    }
    // The recorded end may lie past the text after a deletion, so it is clamped to the last line.
    const int last = qMin(edited.second, count - 1);
    if (last - at < kLinesCheckedAtOnce) {
        for (int i = at; i <= last; ++i)
            checkLine(i);
    } else {
        m_queue.insert(m_queue.begin(), {at, last});
        m_visiblePending = true;
        schedule();
    }
}

void SpellChecker::runSlice(qint64 budgetMs)
{
    if (!m_editor || !m_dictionary) {
        m_queue.clear();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const int count = m_editor->linesCount();
    // The lines in view first: cut them out of the queued ranges and check them.
    const int top = m_editor->view()->firstVisibleLine() - 1;
    const int bottom = top + m_editor->view()->visibleLineCount();
    std::vector<QPair<int, int>> rest;
    // Each range is split around the view. For example, {0,999} with the view at 100..140 checks
    // those lines now and leaves {0,99} and {141,999}.
    for (const auto &[first, last] : m_queue) {
        const int from = qMax(first, top), to = qMin(last, bottom);
        if (from > to) {
            rest.push_back({first, last});
            continue;
        }
        for (int i = from; i <= to && i < count; ++i)
            checkLine(i);
        if (first < from)
            rest.push_back({first, from - 1});
        if (to < last)
            rest.push_back({to + 1, last});
    }
    m_queue = std::move(rest);
    // visibleChecked fires once after a full check or a large edit, as soon as the view is done,
    // even while more lines remain queued.
    if (m_visiblePending) {
        m_visiblePending = false;
        Q_EMIT visibleChecked();
    }
    while (!m_queue.empty()) {
        auto &range = m_queue.front();
        // The end is clamped in every slice because lines may have been removed since the range
        // was queued.
        range.second = qMin(range.second, count - 1);
        while (range.first <= range.second) {
            checkLine(range.first++);
            // The clock is read only every 16 lines, so a slice may pass its budget by up to 15
            // lines. With finish()'s maximum budget, the loop never breaks early.
            if ((range.first & 15) == 0 && clock.elapsed() >= budgetMs)
                break;
        }
        if (range.first > range.second)
            m_queue.erase(m_queue.begin());
        else
            break;
    }
    if (m_queue.empty())
        Q_EMIT allChecked();
    else
        schedule();
}

void SpellChecker::checkLine(int index)
{
    const QString text = m_editor->line(index);
    const qint64 offset = m_editor->lineOffset(index);
    // The line's old marks are cleared first, so a corrected word loses its mark.
    m_editor->marks()->clearMarksIn(MarkKind::Misspelling, offset, offset + text.size());
    // Without prose detection every word is prose.
    const EngineProse *prose = m_editor->prose();
    for (const WordSpan &w : spellingWords(text)) {
        // A word is marked only when it is unknown and, if the editor has prose detection, lies in
        // prose.
        if (isCorrect(QStringView(text).sliced(w.start, w.length)) || (prose && !prose->isProseAt(offset + w.start)))
            continue;
        m_editor->marks()->addMark(MarkKind::Misspelling, offset + w.start, w.length);
    }
}

// ------------------------------------------------------------------ words and marks

bool SpellChecker::isCorrect(QStringView word)
{
    if (!m_dictionary)
        return true;
    const QString key = word.toString();
    // m_ignored is not cleared by setLanguage(), so ignored words stay ignored across languages.
    if (m_ignored.contains(key))
        return true;
    auto it = m_known.constFind(key);
    if (it != m_known.constEnd())
        return *it;
    const bool correct = m_dictionary->spell(encode(word).toStdString());
    // Verdicts are cached by exact text, so each distinct word reaches Hunspell at most once per
    // language.
    m_known.insert(key, correct);
    return correct;
}

QStringList SpellChecker::suggestions(const QString &word)
{
    QStringList out;
    if (!m_dictionary)
        return out;
    // Suggestions come back in the dictionary's encoding and are decoded with it.
    for (const std::string &s : m_dictionary->suggest(encode(word).toStdString()))
        out.append(decode(s));
    return out;
}

TextRange SpellChecker::misspellingAt(qint64 offset) const
{
    if (!m_editor)
        return {};
    TextRange r = m_editor->marks()->markAt(MarkKind::Misspelling, offset);
    // Looking one character back lets a caret just after a word still find that word's mark.
    if (!r.found() && offset > 0)
        r = m_editor->marks()->markAt(MarkKind::Misspelling, offset - 1);
    return r;
}

// ------------------------------------------------------------------ actions

void SpellChecker::replace(const TextRange &mark, const QString &text)
{
    if (!m_editor || !mark.found())
        return;
    m_editor->selectRange(mark.start, mark.length);
    // The replacement is made by selecting the mark and setting the selected text. The resulting
    // textChanged signal gets the line checked again.
    m_editor->setSelText(text);
}

void SpellChecker::remove(const TextRange &mark)
{
    if (!m_editor || !mark.found())
        return;
    m_editor->selectRange(mark.start, mark.length);
    m_editor->clearSelection();
}

void SpellChecker::unmarkWord(const QString &word)
{
    if (!m_editor)
        return;
    // Clears every mark whose text equals the word exactly, including its case.
    for (const TextRange &r : m_editor->marks()->list(MarkKind::Misspelling))
        if (m_editor->textRange(r.start, r.start + r.length) == word)
            m_editor->marks()->clearMarksIn(MarkKind::Misspelling, r.start, r.start + r.length);
}

bool SpellChecker::addWord(const QString &word, QString *error)
{
    if (word.isEmpty())
        return true;
    if (m_dictionary)
        m_dictionary->add(encode(word).toStdString());
    // The cache says correct for the rest of the session, even if saving the list fails below.
    m_known.insert(word, true);
    unmarkWord(word);
    // Read again first: another window may have added words meanwhile.
    QStringList words = parseWordList(readStateFile(m_personalList));
    // A word already in the file is not written again.
    if (words.contains(word))
        return true;
    words.append(word);
    try {
        writeFileWhole(m_personalList, encodeWordList(words));
    } catch (const std::exception &ex) {
        if (error)
            *error = QString::fromUtf8(ex.what());
        return false;
    }
    // Saved only after the write succeeds, this copy also includes words added from other windows.
    m_personalWords = words;
    return true;
}

void SpellChecker::ignoreWord(const QString &word)
{
    // Ignoring lasts for this session only and is never written to a file.
    m_ignored.insert(word);
    unmarkWord(word);
}

void SpellChecker::ignoreOnce(const TextRange &mark)
{
    // Only this range is cleared. The same word elsewhere keeps its mark, and this occurrence is
    // marked again when its line is rechecked.
    if (m_editor && mark.found())
        m_editor->marks()->clearMarksIn(MarkKind::Misspelling, mark.start, mark.start + mark.length);
}

void SpellChecker::clearErrors()
{
    // The dictionary stays loaded, so later edits mark their lines again.
    m_queue.clear();
    if (m_editor)
        m_editor->marks()->clearMarks(MarkKind::Misspelling);
}
