/*
 * A dialog that edits an extraction template and runs it; the template is stored in a file in the
 * data folder and saved on every edit. Extract collects the template's addresses and starts the
 * page fetcher. The fetcher's progress signal drives the bar and the label. Its finished signal
 * calls evaluate, which lists fetch errors and, unless the run was cancelled, runs the template
 * over the document and the fetched source and replaces the document text.
 */
#include "extract/gui/ExtractWindow.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/gui/AppForm.h"
#include "extract/ExtractTemplate.h"
#include "extract/net/PageFetch.h"
#include "files/StateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

TExtract::TExtract(TAppForm &form) : QDialog(&form), m_form(form), m_fetcher(new PageFetcher(this))
{
    auto *lay = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    lay->addWidget(Memo1);
    Progress = new QProgressBar(this);
    Progress->setVisible(false);
    lay->addWidget(Progress);
    StatusLabel = new QLabel(this);
    StatusLabel->setWordWrap(true);
    StatusLabel->setVisible(false);
    lay->addWidget(StatusLabel);
    auto *box = new QDialogButtonBox(this);
    BitBtn1 = defaultActionButton(box, Translate("Extract"));
    CancelButton = box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    HelpButton = box->addButton(Translate("&Help"), QDialogButtonBox::HelpRole);
    lay->addWidget(box);
    connect(BitBtn1, &QPushButton::clicked, this, &TExtract::BitBtn1Click);
    connect(CancelButton, &QPushButton::clicked, this, &TExtract::cancelClick);
    connect(HelpButton, &QPushButton::clicked, this, &TExtract::helpClick);
    connect(m_fetcher, &PageFetcher::progress, this, [this](int index, int count, qint64 got, qint64 total) {
        // Progress is kept in thousandths: 512 KB of 1024 KB gives 500. With no known total, the
        // range 0..0 shows a busy bar.
        Progress->setRange(0, total > 0 ? 1000 : 0);
        if (total > 0)
            Progress->setValue(int(got * 1000 / total));
        StatusLabel->setText(Translate("Fetching page %1 of %2").arg(index + 1).arg(count) + QStringLiteral(" (")
                             + QString::number(got / 1024) + QStringLiteral(" KB)"));
    });
    connect(m_fetcher, &PageFetcher::finished, this, &TExtract::evaluate);
    setupToolWindow(this, Translate("Extract Text"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(560, 360);
    loadTemplate();
    // Connected after loadTemplate, so filling the editor does not write the loaded text straight
    // back.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TExtract::saveTemplate);
}

QString TExtract::templatePath() const
{
    return QDir(m_form.dataFolder()).filePath(QString::fromLatin1(kTemplateFileName));
}

void TExtract::loadTemplate()
{
    QStringList lines = defaultTemplate();
    QFile file(templatePath());
    // A missing or unreadable file leaves the default template in place.
    if (file.exists() && file.open(QIODevice::ReadOnly))
        lines = readTemplateFile(file.readAll());
    Memo1->setPlainText(lines.join(u'\n'));
}

void TExtract::saveTemplate()
{
    const QString text = Memo1->toPlainText();
    // An empty template deletes the file, so the next load falls back to the default template.
    if (text.isEmpty()) {
        QFile::remove(templatePath());
        return;
    }
    try {
        writeFileWhole(templatePath(), templateFileBytes(splitLines(text)));
    } catch (const std::exception &e) {
        m_form.reportCaught(QStringLiteral("Extract Text"), QString::fromUtf8(e.what()));
    }
}

void TExtract::BitBtn1Click()
{
    // Ignored while a fetch runs; the button is also disabled until evaluate re-enables it.
    if (m_fetcher->running())
        return;
    const QStringList addresses = templateAddresses(splitLines(Memo1->toPlainText()));
    StatusLabel->clear();
    StatusLabel->setVisible(!addresses.isEmpty());
    Progress->setVisible(!addresses.isEmpty());
    BitBtn1->setEnabled(false);
    // Without pages this finishes at once; with pages, as they arrive.
    m_fetcher->start(addresses);
}

void TExtract::cancelClick()
{
    // During a fetch, Cancel only stops it; otherwise it closes the window.
    if (m_fetcher->running())
        m_fetcher->cancel();
    else
        reject();
}

void TExtract::evaluate()
{
    BitBtn1->setEnabled(true);
    Progress->setVisible(false);
    QStringList failures;
    for (auto it = m_fetcher->pages().cbegin(); it != m_fetcher->pages().cend(); ++it)
        if (!it->error.isEmpty())
            failures << it->error;
    // Failure messages are sorted and shown one per line; the label hides when every page arrived
    // without error.
    failures.sort();
    StatusLabel->setText(failures.join(u'\n'));
    StatusLabel->setVisible(!failures.isEmpty());
    // A cancelled run replaces the failure list with "Cancelled." and leaves the document
    // untouched, but still emits extractionDone.
    if (m_fetcher->cancelled()) {
        StatusLabel->setText(Translate("Cancelled."));
        StatusLabel->setVisible(true);
        Q_EMIT extractionDone();
        return;
    }
    QStringList document;
    // With no lines, the template gets an empty list instead of the form's lines.
    if (m_form.MemoLinesCount() > 0)
        document = m_form.MemoLines();
    const TemplateRun run = runTemplate(splitLines(Memo1->toPlainText()), document, m_fetcher->source(), userLocale());
    // Each template message gets its own dialog before the error or the new text is applied.
    for (const QString &m : run.messages)
        m_form.ShowMessageDialog(m, DialogKind::Information, {DialogButton::OK}, m_form.appTitle(), {Translate("OK")});
    if (!run.ok)
        m_form.showGeneralError(run.error);
    else
        applyWholeText(m_form, rewritten(run.text));
    Q_EMIT extractionDone();
}

void TExtract::helpClick()
{
    // The help page is looked up next to the executable and opened as a local file.
    const QString page = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("extract_help.htm"));
    m_form.platform().openUrl(QUrl::fromLocalFile(page));
}
