// Export to PDF: page layout, slices and the progress window.
#include "output/gui/PdfExport.h"

#include "core/FileWrite.h"
#include "core/gui/AppForm.h"
#include "core/gui/DocumentWork.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

QString exportTempTemplate()
{
    return QDir::tempPath() + QLatin1String("/scrivora-export-XXXXXX");
}

void keepPageBuffersInTheHeap()
{
    // Qt's PDF writer takes a 10 MB buffer for every page it finishes and
    // frees it again. Just above glibc's moving threshold, each one is mapped
    // fresh from the system and faulted in, which costs more than drawing the
    // page. Up to 32 MB come from the heap and up to 64 MB of it stay there:
    // the state glibc's own rule reaches after the first free of a block that size.
#ifdef __GLIBC__
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

namespace {
int screenDotsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}
}

// ------------------------------------------------------------------ pages

PdfPageWriter::PdfPageWriter(QIODevice *out, const QFont &editorFont, const QString &creator)
    : m_writer(out), m_font(editorFont.family())
{
    // The face and size only: the editor's bold, italic or underline stay behind.
    if (editorFont.pointSizeF() > 0)
        m_font.setPointSizeF(editorFont.pointSizeF());
    else if (editorFont.pixelSize() > 0)
        m_font.setPixelSize(editorFont.pixelSize());
    m_writer.setCreator(creator);
    m_writer.setTitle(QString());
    m_writer.setResolution(screenDotsPerInch());
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

bool PdfPageWriter::begin()
{
    if (!m_painter.begin(&m_writer))
        return false;
    m_pageHeight = m_writer.height();
    m_pages = 1;
    setUpPage();
    const QFontMetrics fm = m_painter.fontMetrics();
    m_ascent = fm.ascent();
    m_advance = fm.height() + kLineGap;
    return true;
}

void PdfPageWriter::setUpPage()
{
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(Qt::black);
    m_painter.setFont(m_font);
    m_y = kTop;
}

void PdfPageWriter::addLine(const QString &text)
{
    if (m_y >= m_pageHeight - kBottom) {
        m_writer.newPage();
        ++m_pages;
        setUpPage();
    }
    if (!text.isEmpty())
        m_painter.drawText(kLeft, m_y + m_ascent, text);
    m_y += m_advance;
}

bool PdfPageWriter::finish()
{
    return m_painter.end();
}

// ------------------------------------------------------------------ the job

PdfExportJob::PdfExportJob(TAppForm &form, EditorEngine *editor, const QString &fileName)
    : QObject(&form), m_form(form), m_editor(editor), m_fileName(fileName), m_file(exportTempTemplate())
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PdfExportJob::step);
}

PdfExportJob::~PdfExportJob()
{
    m_pages.reset();
    delete m_progress;
}

bool PdfExportJob::start(QString *error)
{
    // Built in a temporary file and handed to the safe writer when complete,
    // so a cancelled or failed export leaves the target as it was.
    if (!m_editor || !m_file.open()) {
        *error = m_file.errorString();
        return false;
    }
    keepPageBuffersInTheHeap();
    m_pages = std::make_unique<PdfPageWriter>(&m_file, m_editor->view()->editorFont(), m_form.appTitle());
    if (!m_pages->begin()) {
        *error = m_file.errorString();
        m_over = true;
        return false;
    }
    m_count = m_editor->linesCount();
    step();
    if (!m_over) {
        showProgress();
        m_timer.start();
    }
    return true;
}

void PdfExportJob::step()
{
    if (m_over)
        return;
    if (!m_editor) {
        done(false, Translate(kDocumentClosedMessage));
        return;
    }
    // Slices of a few tens of milliseconds; the event loop runs in between,
    // so the progress window paints and its Cancel button answers.
    QElapsedTimer slice;
    slice.start();
    while (m_next < m_count && slice.elapsed() < 40) {
        for (const int end = qMin(m_count, m_next + 256); m_next < end; ++m_next)
            m_pages->addLine(m_editor->line(m_next));
    }
    if (m_bar)
        m_bar->setValue(m_next);
    if (m_next < m_count)
        return;
    if (!m_pages->finish()) {
        done(false, m_file.errorString());
        return;
    }
    try {
        writeFileSafelyFrom(m_fileName, m_file);
    } catch (const std::exception &e) {
        done(false, QString::fromUtf8(e.what()));
        return;
    }
    m_over = true;
    done(true);
}

void PdfExportJob::cancel()
{
    if (!m_over)
        done(false);
}

void PdfExportJob::done(bool ok, const QString &error)
{
    m_timer.stop();
    if (!ok)
        m_pages.reset();
    m_over = true;
    if (m_progress)
        m_progress->hide();
    if (ok)
        m_form.platform().openUrl(QUrl::fromLocalFile(m_fileName));
    else if (!error.isEmpty())
        m_form.showGeneralError(error);
    Q_EMIT finished(ok);
    deleteLater();
}

void PdfExportJob::showProgress()
{
    auto *w = new QDialog(&m_form);
    w->setObjectName(QStringLiteral("PdfExportProgress"));
    w->setWindowTitle(Translate("Export to PDF"));
    w->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(m_fileName, w));
    m_bar = new QProgressBar(w);
    m_bar->setRange(0, qMax(1, m_count));
    m_bar->setValue(m_next);
    layout->addWidget(m_bar);
    auto *cancelButton = new QPushButton(Translate("Cancel"), w);
    cancelButton->setObjectName(QStringLiteral("Cancel"));
    layout->addWidget(cancelButton, 0, Qt::AlignRight);
    connect(cancelButton, &QPushButton::clicked, this, &PdfExportJob::cancel);
    // Closing the window is a Cancel too.
    connect(w, &QDialog::rejected, this, &PdfExportJob::cancel);
    w->resize(420, w->sizeHint().height());
    m_progress = w;
    w->show();
}
