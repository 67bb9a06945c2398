#pragma once
// The spell checker of the programmer's engine: one Hunspell dictionary at a
// time, attached to one editor at a time, marking misspelt words through the
// engine's marks. Whole texts are checked in slices from the event loop, the
// lines in view first; an edit has its own lines checked at once, so marks
// follow typing. Words added go to the personal word list in the data folder.
#include "aids/SpellWords.h"
#include "core/gui/EditorEngine.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <memory>
#include <vector>

class Hunspell;

class SpellChecker : public QObject
{
    Q_OBJECT
public:
    // personalList: the personal word list file, read when a dictionary loads.
    SpellChecker(const QString &personalList, QObject *parent = nullptr);
    ~SpellChecker() override;

    // ---- dictionaries
    // The dictionaries found on this machine, by tag, looked for at creation.
    const QList<DictionaryFiles> &dictionaries() const { return m_dictionaries; }
    QStringList supportedLanguages() const;
    // A spelling service is there when at least one dictionary is installed.
    bool available() const { return !m_dictionaries.isEmpty(); }
    QString language() const { return m_language; }
    // Switches to a language (empty: checking off, every mark cleared) and
    // checks the attached editor again. A tag without a readable dictionary
    // switches checking off; false then.
    bool setLanguage(const QString &tag);
    bool checking() const { return m_dictionary != nullptr; }

    // ---- the editor
    void attach(EditorEngine *editor);
    EditorEngine *editor() const { return m_editor; }
    // Every mark cleared and the whole text queued, the lines in view first.
    void checkAll();
    bool busy() const { return m_editsQueued || !m_queue.empty(); }
    // Does all queued work now (the next-misspelling command, tests).
    void finish();
    // Checks the lines edits touched, if not done yet (before looking at marks).
    void checkEdits();

    // ---- words and marks
    bool isCorrect(QStringView word);
    // Suggestions in the dictionary's order.
    QStringList suggestions(const QString &word);
    // The misspelling the caret at offset stands on (its end included).
    TextRange misspellingAt(qint64 offset) const;

    // ---- the actions of the editor's context menu
    void replace(const TextRange &mark, const QString &text);
    void remove(const TextRange &mark);
    // Accepts the word everywhere from now on and keeps it in the personal word
    // list, written whole or not at all. False with *error when writing failed
    // (the word is still accepted in this run).
    bool addWord(const QString &word, QString *error);
    // Accepts the word everywhere for the rest of this run.
    void ignoreWord(const QString &word);
    // Drops this one mark; the word is marked again when its line is checked again.
    void ignoreOnce(const TextRange &mark);
    void clearErrors();

Q_SIGNALS:
    void visibleChecked();   // the lines in view have their marks
    void allChecked();       // nothing is left in the queue

private:
    void onTextChanged();
    void schedule();
    void runSlice(qint64 budgetMs);
    void checkLine(int index);
    void unmarkWord(const QString &word);
    QByteArray encode(QStringView word) const;
    QString decode(const std::string &word) const;
    void loadPersonalList();

    QString m_personalList;
    QStringList m_personalWords;
    QList<DictionaryFiles> m_dictionaries;
    QString m_language;
    std::unique_ptr<Hunspell> m_dictionary;
    bool m_utf8 = true;
    mutable QStringEncoder m_encoder;
    mutable QStringDecoder m_decoder;
    QHash<QString, bool> m_known;     // words asked already: correct or not
    QSet<QString> m_ignored;

    QPointer<EditorEngine> m_editor;
    QMetaObject::Connection m_textConnection;
    int m_lineCount = 0;
    // Line ranges still to check, first to last (inclusive), in order.
    std::vector<QPair<int, int>> m_queue;
    bool m_visiblePending = false;
    bool m_editsQueued = false;
    QTimer m_slice;
};
