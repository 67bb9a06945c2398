#pragma once
// The page Export to HTML writes: the document's lines in a preformatted block
// in the editor's font.
#include <QByteArray>
#include <QString>
#include <QStringList>

// '&', '<' and '>' as entities, so that a text shows as itself inside a page
// and can never close the block or open a tag of its own.
QString escapeHtmlText(const QString &text);

// The whole file: UTF-8 with a byte-order mark, every line ended by CR LF.
// title is the tab's caption; the size is written in px although it is the
// point size, as the page format has it.
QByteArray htmlExportPage(const QString &title, const QString &fontName, int pointSize, const QStringList &lines);
