#pragma once
// The Extract Text template language: a line is copied as it is, or is one of
// eight commands that fetch a web page or pick a line, or part of a line, of
// the document. Arguments are read at fixed columns, as if the command began
// the line. QtCore only; pages come from the caller.
#include <QByteArray>
#include <QLocale>
#include <QStringList>

#include <functional>
#include <optional>

enum class TemplateCommand {
    Text, UrlWords, UrlReadable, Url, Line, PartOfLine1, PartOfLine2, PartOfLine3, PartOfLine4,
};

struct TemplateLine {
    TemplateCommand command = TemplateCommand::Text;
    QString address;        // the page commands
    QString number;         // line number text (Line, PartOfLine*)
    QString first, second;  // the two further arguments of PartOfLine*
};
TemplateLine parseTemplateLine(const QString &s);

// Every page address the template fetches, first use first, each once.
QStringList templateAddresses(const QStringList &templateLines);

enum class PageView { Raw, Readable };
// The page at an address as text (Raw) or as its readable text; empty when it
// could not be fetched.
using PageSource = std::function<QString(const QString &address, PageView view)>;

struct TemplateRun {
    bool ok = true;
    QString error;          // the conversion error that stopped the run
    QStringList messages;   // shown one at a time, untranslated
    QString text;           // the new document text, each line followed by CR LF
};
// documentLines: the document's lines as the engine counts them.
TemplateRun runTemplate(const QStringList &templateLines, const QStringList &documentLines,
                        const PageSource &pages, const QLocale &locale);

// 1-based substring: from start (below 1 counts as 1), at most count units.
QString substringAt(const QString &s, qsizetype start, qsizetype count);
// A whole number as the template reads it; nullopt when it is none.
std::optional<qint64> templateInteger(const QString &s);

// "extracttext.txt" and the template without it.
inline const char *kTemplateFileName = "extracttext.txt";
QStringList defaultTemplate();
inline const char *kDefaultTemplateAddress = "https://example.com/";
// UTF-8 with a byte-order mark, every line followed by CR LF.
QByteArray templateFileBytes(const QStringList &lines);
// Strict UTF-8 (a mark skipped), else ANSI honouring a mark.
QStringList readTemplateFile(const QByteArray &bytes);

// The page's bytes as text: a byte-order mark decides, else strict UTF-8, else
// the charset the server or the page names, else ANSI.
QString pageText(const QByteArray &bytes, const QByteArray &contentType = {});
// The HTML up to and including its first "</html>" (any case).
QString cutAfterHtmlEnd(const QString &html);
