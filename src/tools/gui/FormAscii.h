#pragma once
// The "Import Picture As Text" window: a picture file is decoded, shrunk,
// reduced in colour depth, turned grey and mapped to characters on a worker
// thread (the caption shows the progress), and the lines replace, in one edit,
// the document that was active when Import was pressed (whichever tab is
// active when the worker ends). A picture that cannot be read, or is empty or
// too large, gets a message and leaves the document as it was.
#include "core/gui/Document.h"
#include "tools/PictureText.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QPushButton;
class QSpinBox;
class QThread;
class TAppForm;

// Decodes and converts a picture file; the error text is empty on success.
struct PictureTextResult {
    QStringList lines;
    QString error;
};
PictureTextResult convertPictureFile(const QString &fileName, int maxSize, picturetext::Depth depth,
                                     char16_t start, std::atomic<int> *progress = nullptr);

// Pictures with more pixels than this are refused before they are decoded.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

class TFormAscii : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAscii(TAppForm &owner);
    ~TFormAscii() override;

    QSpinBox *maxSizeBox = nullptr;      // "Maximum Size (pixels):"
    QComboBox *paletteList = nullptr;    // "Grayscale Palette:"
    QComboBox *startCharList = nullptr;  // "Start with ASCII Char:"

    // "Import": asks for a picture and converts it; done() follows.
    void ImportClick();
    // The conversion of one file (the part after the file dialog) into doc
    // (null: the active document).
    void importFile(const QString &fileName, Document *doc = nullptr);
    bool importing() const { return m_worker != nullptr; }

signals:
    void done();

private:
    void finishImport();

    QPointer<TAppForm> m_owner;
    QString m_caption;
    QPushButton *m_import = nullptr;
    QThread *m_worker = nullptr;
    DocumentHandle m_document;
    std::unique_ptr<PictureTextResult> m_result;
    std::atomic<int> m_progress{0};
    QTimer m_progressTimer;
};
