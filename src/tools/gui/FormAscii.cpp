// The "Import Picture As Text" window (see FormAscii.h).
#include "tools/gui/FormAscii.h"

#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "core/gui/DocumentWork.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

using picturetext::Depth;

// Runs on the worker thread. It touches no widget and reports only through the returned result and
// the progress counter. Each failure returns early with only the error text set.
PictureTextResult convertPictureFile(const QString &fileName, int maxSize, Depth depth, char16_t start,
                                     std::atomic<int> *progress)
{
    PictureTextResult r;
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    // The size comes from the file header, so a huge picture is refused before any pixel is
    // decoded. When the format does not give it, the size is invalid and the check is skipped. The
    // product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, past the int range, while 20000
    // x 6000 = 120,000,000 is refused.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
        r.error = Translate("The picture is too large:") + QStringLiteral(" %1 x %2").arg(size.width()).arg(size.height());
        return r;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        r.error = Translate("The picture cannot be read:") + QLatin1Char('\r') + fileName + QLatin1Char('\r')
                + reader.errorString();
        return r;
    }
    if (image.width() <= 0 || image.height() <= 0) {
        r.error = Translate("The picture is empty.");
        return r;
    }
    // A factor over 1 divides both sides; with a factor of 4, for example, a 3000 x 2 picture
    // becomes 750 x 1.
    const int f = picturetext::shrinkFactor(image.width(), image.height(), maxSize);
    if (f > 1) {
        // A very thin picture keeps at least one pixel across.
        image = image.scaled(std::max(1, image.width() / f), std::max(1, image.height() / f),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // Transparent parts read as if drawn on white.
    QImage rgb(image.size(), QImage::Format_RGB32);
    // The white fill must come before the draw, because the painter blends each pixel's alpha over
    // what is already there.
    rgb.fill(Qt::white);
    {
        // The painter is scoped so that it ends before the pixels are read.
        QPainter p(&rgb);
        p.drawImage(0, 0, image);
    }
    // The pixels are copied line by line, so the vector holds width x height values in row-major
    // order, pixel (x, y) at y * width + x, whatever the image's line stride.
    std::vector<quint32> pixels(size_t(rgb.width()) * size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        std::copy(line, line + rgb.width(), pixels.begin() + qsizetype(y) * rgb.width());
    }
    // The progress pointer is passed through, and the window's timer reads the same atomic.
    r.lines = picturetext::pictureLines(pixels, rgb.width(), rgb.height(), depth, start, progress);
    return r;
}

TFormAscii::TFormAscii(TAppForm &owner) : QWidget(&owner, Qt::Window), m_owner(&owner)
{
    // Closing deletes the window, and the destructor then waits for any running conversion.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormAscii"));
    m_caption = Translate("Import Picture As Text");
    setWindowTitle(m_caption);

    maxSizeBox = new QSpinBox(this);
    maxSizeBox->setObjectName(QStringLiteral("EditMaxSize"));
    maxSizeBox->setRange(1, 999999);
    maxSizeBox->setValue(picturetext::kDefaultMaxSize);
    paletteList = new QComboBox(this);
    paletteList->setObjectName(QStringLiteral("ComboBoxPalette"));
    // Item order matters: importFile casts the index straight to Depth, and the default, index 1,
    // is the 16-colour entry.
    paletteList->addItems({QStringLiteral("1bit (B/W)"), QStringLiteral("4bit (16 colors)"),
                           QStringLiteral("8bit (256 colors)"), QStringLiteral("24bit (16M colors)")});
    paletteList->setCurrentIndex(1);
    startCharList = new QComboBox(this);
    startCharList->setObjectName(QStringLiteral("ComboBoxStartChar"));
    // This order matters too, since the index picks the entry of picturetext::kStartChars.
    startCharList->addItems({QStringLiteral("#32 (Space)"), QStringLiteral("#48 (0)"), QStringLiteral("#49 (1)"),
                             QStringLiteral("#65 (A)"), QStringLiteral("#97 (a)")});

    auto *form = new QFormLayout;
    form->addRow(Translate("Maximum Size (pixels):"), maxSizeBox);
    form->addRow(Translate("Grayscale Palette:"), paletteList);
    form->addRow(Translate("Start with ASCII Char:"), startCharList);
    m_import = new QPushButton(Translate("Import"), this);
    m_import->setObjectName(QStringLiteral("ButtonImport"));
    m_import->setDefault(true);
    auto *cancel = new QPushButton(Translate("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(m_import, &QPushButton::clicked, this, [this] { ImportClick(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Every 100 ms while a conversion runs, the caption shows the percentage the worker last
    // stored.
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this,
            [this] { setWindowTitle(QString::number(m_progress.load()) + QLatin1Char('%')); });
}

TFormAscii::~TFormAscii()
{
    // The worker writes into m_result and m_progress, members of this object, so it must end
    // before they go. Qt also refuses to destroy a QThread that is still running.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void TFormAscii::ImportClick()
{
    // Only one conversion runs at a time, and nothing runs without the main window.
    if (!m_owner || m_worker)
        return;
    // The document of the press, not the one active when the file is chosen.
    const DocumentHandle doc = m_owner->currentDocument();
    // The first filter lists every format the image reader supports; the others narrow the list to
    // common ones.
    QStringList patterns;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    const QString filter = Translate("Image Files") + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(");;")
            + Translate("JPEG Files") + QStringLiteral(" (*.jpg *.jpeg);;") + Translate("PNG Files")
            + QStringLiteral(" (*.png);;") + Translate("GIF Files") + QStringLiteral(" (*.gif);;")
            + Translate("Bitmaps") + QStringLiteral(" (*.bmp)");
    const QStringList files = m_owner->dialogs().openFileNames(this, m_caption, QString(), filter);
    // The owner is checked again once the dialog returns, and the document kept from the press
    // must still exist for documentOrWarn. Of several chosen files only the first is imported.
    if (files.isEmpty() || !m_owner || !documentOrWarn(*m_owner, doc))
        return;
    importFile(files.first(), doc);
}

void TFormAscii::importFile(const QString &fileName, Document *doc)
{
    // This is the same guard as in ImportClick, for callers that come here directly.
    if (m_worker || !m_owner)
        return;
    m_document = doc ? doc : m_owner->currentDocument();
    m_result = std::make_unique<PictureTextResult>();
    m_progress = 0;
    // Every widget value is read here on the GUI thread; the lambda gets copies and touches no
    // widget.
    const int maxSize = maxSizeBox->value();
    const Depth depth = Depth(paletteList->currentIndex());
    // currentIndex() is -1 when the list is empty, so max keeps the index at 0.
    const char16_t start = picturetext::kStartChars[std::max(0, startCharList->currentIndex())];
    PictureTextResult *out = m_result.get();
    std::atomic<int> *progress = &m_progress;
    // The lambda captures raw pointers into this object; the destructor's wait keeps them valid
    // for the thread's whole life.
    m_worker = QThread::create([=] { *out = convertPictureFile(fileName, maxSize, depth, start, progress); });
    // finished is emitted on the worker thread while this object lives on the GUI thread, so
    // finishImport runs queued on the GUI thread.
    connect(m_worker, &QThread::finished, this, &TFormAscii::finishImport);
    m_import->setEnabled(false);
    setCursor(Qt::BusyCursor);
    m_progressTimer.start();
    m_worker->start();
}

void TFormAscii::finishImport()
{
    // The thread has already finished, so wait returns at once; after this nothing writes the
    // result.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_progressTimer.stop();
    setWindowTitle(m_caption);
    unsetCursor();
    m_import->setEnabled(true);
    // Moving the result out of the member frees it on every return below.
    const std::unique_ptr<PictureTextResult> r = std::move(m_result);
    // Every exit emits done(). An error or a vanished document leaves the window open; only
    // success closes it.
    if (!m_owner) {
        emit done();
        return;
    }
    if (!r->error.isEmpty()) {
        m_owner->showError(r->error);
        emit done();
        return;
    }
    Document *doc = documentOrWarn(*m_owner, m_document);
    if (!doc || !doc->editor()) {
        emit done();
        return;
    }
    m_owner->switchWordWrapOffForLineCommand();
    QString text;
    // Every line, the last one too, ends in CR LF, so the lines ab and cd give ab CR LF cd CR LF.
    for (const QString &l : std::as_const(r->lines))
        text += l + QStringLiteral("\r\n");
    replaceWholeText(*doc->editor(), text);
    emit done();
    close();
}
