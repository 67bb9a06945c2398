#pragma once
// The page Export to HTML writes: the document's lines in a preformatted block
// in the editor's font.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// '&', '<' and '>' as entities, so that a text shows as itself inside a page
// and can never close the block or open a tag of its own.
QString escapeHtmlText(const QString &text);

// Writes the whole file to out: UTF-8 with a byte-order mark, every line ended
// by CR LF. title is the tab's caption; the size is written in px although it
// is the point size, as the page format has it. The text's lines come from
// line(0) .. line(count - 1), one at a time, and go out in chunks, so the page
// never stands whole in memory. False when a write fails.
bool writeHtmlExport(QIODevice &out, const QString &title, const QString &fontName, int pointSize, int count,
                     const std::function<QString(int)> &line);

// The same page as bytes.
QByteArray htmlExportPage(const QString &title, const QString &fontName, int pointSize, const QStringList &lines);
