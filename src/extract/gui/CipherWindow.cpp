/*
 * A dialog where the user types or loads a cipher key, then applies the encode or decode chosen at
 * construction to the active editor's whole text. Loading a key file records its encoding in
 * m_loadedAs, and the next save reuses it. A key therefore goes back out in the form it came in,
 * unless ANSI cannot hold it.
 */
#include "extract/gui/CipherWindow.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/ToolWindowSupport.h"
#include "core/gui/AppForm.h"
#include "files/StateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const char *kKeyFilter = "Key Files (*.key)";

} // namespace

// The dialog is parented to the form, so the form owns the window.
Tcrypt::Tcrypt(TAppForm &form, Mode mode) : QDialog(&form), m_form(form), m_mode(mode)
{
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(Translate("Key:"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setTabChangesFocus(true);
    lay->addWidget(Memo1);
    auto *files = new QHBoxLayout;
    LoadButton = new QPushButton(Translate("Load From File"), this);
    SaveButton = new QPushButton(Translate("Save To File"), this);
    files->addWidget(LoadButton);
    files->addWidget(SaveButton);
    files->addStretch();
    lay->addLayout(files);
    auto *box = new QDialogButtonBox(this);
    OKButton = box->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = box->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    OKButton->setDefault(true);
    lay->addWidget(box);
    connect(LoadButton, &QPushButton::clicked, this, &Tcrypt::loadFromFile);
    connect(SaveButton, &QPushButton::clicked, this, &Tcrypt::saveToFile);
    connect(OKButton, &QPushButton::clicked, this, &Tcrypt::okClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setupToolWindow(this, Translate(mode == Mode::Encode ? "Encode" : "Decode"));
    resize(420, 240);
}

QString Tcrypt::key() const
{
    // The raw text: the plain-text view would turn no-break spaces into spaces.
    QString k = Memo1->document()->toRawText();
    // toRawText separates blocks with U+2029; turning each one into CR LF gives the line breaks
    // the key has when it is used.
    k.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return k;
}

void Tcrypt::loadFromFile()
{
    const QStringList files = m_form.dialogs().openFileNames(this, Translate("Open"), QString(),
                                                             QString::fromLatin1(kKeyFilter));
    if (files.isEmpty())
        return;
    // Only the first chosen file is read.
    QFile file(files.first());
    if (!file.open(QIODevice::ReadOnly)) {
        m_form.showGeneralError(file.errorString());
        return;
    }
    m_loadedAs = readKeyFile(file.readAll());
    QString shown = m_loadedAs.text;
    // The editor keeps one kind of break, so CR LF and lone CR both become LF here. key() later
    // returns every break as CR LF, so a file using lone CR or LF yields a key with CR LF.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    Memo1->setPlainText(shown);
}

void Tcrypt::saveToFile()
{
    SaveRequest req;
    req.title = Translate("Save");
    req.filter = QString::fromLatin1(kKeyFilter);
    req.encodingIndex = -1;
    req.defaultSuffix = QStringLiteral("key");
    if (!m_form.dialogs().saveFileName(this, req))
        return;
    qsizetype bad = -1;
    // m_loadedAs starts with ansi set, so a key that was never loaded from a file is first tried
    // as ANSI.
    QByteArray bytes = writeKeyFile(key(), m_loadedAs, &bad);
    if (bad >= 0) {
        // ANSI cannot hold the whole key; a key with lost characters would
        // decode wrongly, so it is written as UTF-8 with a mark instead.
        KeyFileText utf8;
        utf8.ansi = false;
        utf8.bom = QByteArray("\xEF\xBB\xBF");
        bytes = writeKeyFile(key(), utf8);
    }
    try {
        writeFileWhole(req.fileName, bytes);
    } catch (const std::exception &e) {
        m_form.showGeneralError(QString::fromUtf8(e.what()));
    }
}

void Tcrypt::okClick()
{
    // With no active editor the click does nothing.
    EditorEngine *e = m_form.currentEditor();
    if (!e)
        return;
    const QString k = key();
    const QString text = e->storage()->textExact();
    const CommandResult r = m_mode == Mode::Encode ? encodeText(text, k) : decodeText(text, k);
    // An unchanged result is a refusal: "Wrong Key!" shows as an error and the rest as warnings,
    // and the window stays open so the key can be corrected.
    if (!r.changed) {
        m_form.ShowMessageDialog(shownMessage(r),
                                 r.kind == MessageKind::Error ? DialogKind::Error : DialogKind::Warning,
                                 {DialogButton::OK}, Translate(r.title), {Translate("OK")});
        return;
    }
    // Every code unit survives: the text may hold lone surrogates and lone breaks.
    e->storage()->replaceAllExact(r.text);
    close();
}
