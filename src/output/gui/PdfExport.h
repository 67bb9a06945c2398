#pragma once
// Export to PDF: the editor's lines drawn one per row onto A4 pages, written
// page by page as they fill, in slices with a progress window that cancels.
#include <QDialog>
#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <memory>

class EditorEngine;
class QLabel;
class QProgressBar;
class TAppForm;

// Where an export is built before it is handed to writeFileSafely: the temp
// folder, which takes new files where the target's folder may not.
QString exportTempTemplate();

// Makes page after page of PDF output cheap (printing goes through the same
// PDF writer); call before writing many pages.
void keepPageBuffersInTheHeap();

// The page layout, in screen pixels of the page (the page's size in points
// times the screen's logical dots per inch over 72): every line starts at
// x = 50; the first line of a page has its top at y = 50; the next line goes
// (character height + 10) lower; a line whose top would be at or below the
// page height - 50 starts a new page. Lines are single runs, cut off by the
// page's right edge; black, in the editor font's face and size, never bold,
// italic or underlined.
class PdfPageWriter
{
public:
    static constexpr int kLeft = 50;
    static constexpr int kTop = 50;
    static constexpr int kBottom = 50;
    static constexpr int kLineGap = 10;

    PdfPageWriter(QIODevice *out, const QFont &editorFont, const QString &creator);
    // False when the device cannot take a PDF.
    bool begin();
    void addLine(const QString &text);
    // Writes the last page and the document's tables.
    bool finish();
    int pageCount() const { return m_pages; }

private:
    void setUpPage();
    QPdfWriter m_writer;
    QPainter m_painter;
    QFont m_font;
    int m_y = kTop;
    int m_advance = 0;
    int m_ascent = 0;
    int m_pageHeight = 0;
    int m_pages = 0;
};

// One export under way, owned by the main window. The first slice runs at
// once; a longer export shows a progress window (modal to the main window, so
// the text stays as it is) and goes on from a timer. Done: the file is in
// place and opened with the desktop's PDF viewer. Cancelled or failed: the
// half-written temporary file is dropped and the target is not touched.
class PdfExportJob : public QObject
{
    Q_OBJECT
public:
    PdfExportJob(TAppForm &form, EditorEngine *editor, const QString &fileName);
    ~PdfExportJob() override;
    // Starts the export; false (and the reason) when the file cannot be written.
    bool start(QString *error);
    void cancel();
    QDialog *progressWindow() const { return m_progress; }

Q_SIGNALS:
    // ok: the file was written and handed to the viewer.
    void finished(bool ok);

private:
    void step();
    void done(bool ok, const QString &error = {});
    void showProgress();

    TAppForm &m_form;
    QPointer<EditorEngine> m_editor;
    QString m_fileName;
    QTemporaryFile m_file;
    std::unique_ptr<PdfPageWriter> m_pages;
    int m_next = 0;
    int m_count = 0;
    bool m_over = false;
    QTimer m_timer;
    QPointer<QDialog> m_progress;
    QProgressBar *m_bar = nullptr;
};
