// Opening and saving documents: the File menu's Open, Save and Save As, and
// the load that every way of opening a file ends in (DosyaAc).
#include "files/gui/FileCommands.h"

#include "appearance/SyntaxTable.h"
#include "core/ByteSize.h"

#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "files/FileNames.h"
#include "files/StateFiles.h"
#include "files/gui/FileIO.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <stdexcept>

namespace {

// Registers Open, Save and Save As in the File menu at positions 20, 30 and 40, with Ctrl+O,
// Ctrl+S and Ctrl+Shift+S.
const CommandRegistrar fileRows({
    {"Open1", "File", "&Open...", QKeySequence(QStringLiteral("Ctrl+O")), "Open", false, false,
     20, OpenDialogAc},
    {"FileSave1", "File", "&Save", QKeySequence(QStringLiteral("Ctrl+S")), "Save", false, false,
     30, FileSave1Execute},
    {"SaveAs1", "File", "Save &As...", QKeySequence(QStringLiteral("Ctrl+Shift+S")), "Save As", false, false,
     40, SaveAs},
});

// Reads the exception's message as UTF-8.
QString fromStd(const std::exception &ex) { return QString::fromUtf8(ex.what()); }

// "*.*" in a Qt filter would hide names without a dot.
QString anyFileFilter()
{
    // Works whether or not the translation keeps "(*.*)": "Any File (*.*)" becomes "Any File (*)",
    // and a translation without the pattern gets " (*)" appended.
    QString f = Translate("Any File (*.*)");
    if (f.contains(QLatin1String("(*.*)")))
        f.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
    else
        f += QLatin1String(" (*)");
    return f;
}

QString bareName(const QString &path) { return QFileInfo(path).fileName(); }

// The menu item's check state decides when the item exists. Otherwise the setting is read, and any
// value except "false" in any letter case turns the display on, an absent one included.
bool displayLoadTime(TAppForm &f)
{
    if (QAction *a = f.action(QStringLiteral("DisplayLoadTime1")))
        return a->isChecked();
    return f.Ini.ReadString(kSettings, QStringLiteral("DisplayLoadTime"), QString()).toLower()
           != QLatin1String("false");
}

} // namespace

// Each line is separated by a CR, and the reason is trimmed of surrounding whitespace.
void showSaveFailure(TAppForm &f, const QString &file, const QString &reason)
{
    // One line each: what failed, the file, the reason.
    f.showGeneralError(Translate("Failed to save!") + u'\r' + Translate("File:") + u' ' + file + u'\r' + reason.trimmed());
}

// ------------------------------------------------------------------ opening

bool TAppForm::DosyaZatenAcikmi(const QString &dosya) const { return DosyaHangiSekmedeAcik(dosya) >= 0; }

// Names are gathered in tab bar order, so the result is a tab position, not a tag, or a negative
// value when the file is not open. DosyayiGuzelAc passes it to activateTab as a position.
int TAppForm::DosyaHangiSekmedeAcik(const QString &dosya) const
{
    QStringList names;
    names.reserve(tabBar()->count());
    for (int i = 0; i < tabBar()->count(); ++i)
        names << tabs()[tagAt(i)].fileName;
    return indexOfOpenFile(names, dosya);
}

// Reuses the active tab only when it is not in use; otherwise it loads into a new tab. Mode 0 lets
// DosyaAc detect the encoding.
void TAppForm::DosyayiGuzelAc(const QString &dosyaadi)
{
    const int pos = DosyaHangiSekmedeAcik(dosyaadi);
    if (pos >= 0) {
        activateTab(pos);
        return;
    }
    if (tabInUse(currentTag())) {
        const int before = currentTag();
        YeniSekmeOlustur();
        // No new tab (the run's tab tags are used up): never load over a document in use.
        if (currentTag() == before)
            return;
    }
    DosyaAc(dosyaadi, 0);
}

// The dialog starts in the folder of the active tab's file; an empty folder leaves the choice to
// the dialog. Chosen files open in the order given, and a cancelled dialog opens nothing.
void OpenDialogAc(TAppForm &f)
{
    const QString current = f.tabs()[f.currentTag()].fileName;
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QStringList files = f.dialogs().openFileNames(&f, Translate("Open"), folder, anyFileFilter());
    for (const QString &file : files)
        f.DosyayiGuzelAc(file);
}

// fileencoding 0 detects the encoding; any other value forces ANSI. The stages of the load are
// guarded separately, so an error in one is reported and the load still goes on.
void TAppForm::DosyaAc(const QString &dosya, int fileencoding)
{
    const FileAccessScope access(*this);
    const QFileInfo info(dosya);
    // Word wrap is off during the load. It is turned back on afterwards only when no large-file
    // question was asked.
    const bool wrapWasOn = wordWrapOn();
    const qint64 size = info.size();
    bool asked = false;
    DialogButton answer = DialogButton::Yes;
    try {
        if (wrapWasOn)
            switchWordWrapOffForLineCommand();
        if (isLargeFile(size, isProgrammersEngine())) {
            asked = true;
            // Opening holds the bytes, the decoded text and the editor's copies
            // at once: measured peaks reach eight times the file's size.
            constexpr qint64 kOpenMemoryFactor = 8;
            // The message gives eight times the file size, so a 200 MB file is reported as needing
            // about 1600 MB.
            answer = ShowMessageDialog(
                Translate("The file is very large. Do you still want to try to open it?") + QStringLiteral("\r\r")
                    + Translate("Filename: %s").replace(QLatin1String("%s"), info.fileName()) + QStringLiteral("\r\r")
                    + Translate("Opening it may need about %1 of memory. With less free memory the editor and the whole system can become very slow or stop responding.")
                          .arg(FormatByteSize(size * kOpenMemoryFactor, QLocale())),
                DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}, Translate("Open File"),
                {Translate("Yes"), Translate("No")});
        }
    } catch (const std::exception &ex) {
        // A failure here leaves answer at Yes, so the load still goes ahead.
        reportCaught(QStringLiteral("Error A"), fromStd(ex));
    }
    // Answering No, or closing the question, keeps the tab's current text and name.
    if (asked && answer != DialogButton::Yes) {
        ImlecNerede();
        return;
    }

    const int tag = currentTag();
    // Kept so the caption can be restored if nothing loads.
    const QString oldCaption = tabCaption(tag);
    bool waitCursor = false;
    try {
        if (isProgrammersEngine()) {
            if (asked)
                runLifecycleHooks(LifecycleStage::LargeFileConfirmed, *this, tag);
            if (size > kSpellCheckMaxBytes)
                runLifecycleHooks(LifecycleStage::SpellCheckTooLarge, *this, tag);
        }
        // Override cursors stack. waitCursor records whether one was pushed, and restoreCursor
        // pops it at most once, even though it is called on several paths below.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor = true;
        runLifecycleHooks(LifecycleStage::FileAccessStarting, *this, tag);
        // The name is set before the text arrives and is cleared again below if the load fails.
        tabs().setFileName(tag, dosya);
        // A text that gets no lexer needs no style bytes.
        if (EditorEngine *e = currentEditor())
            e->highlighterFollowsLoad = lexesAfterOpen(dosya);
    } catch (const std::exception &ex) {
        reportCaught(QStringLiteral("Error B"), fromStd(ex));
    }

    auto restoreCursor = [&] {
        if (waitCursor) {
            QApplication::restoreOverrideCursor();
            waitCursor = false;
        }
    };
    try {
        QElapsedTimer stopwatch;
        try {
            m_status->setText(StatusPanel::Hint, u' ' + Translate("Loading %s...").replace(QLatin1String("%s"), info.fileName()));
            updateWindowCaption();
            setTabCaption(tag, info.fileName());
            // The loading note shows now; no events run, so no timer or
            // command sees the tab between its new name and its new text.
            m_status->paintNow();
            stopwatch.start();
            MemoClear();
        } catch (const std::exception &ex) {
            reportCaught(QStringLiteral("Error C"), fromStd(ex));
        }
        // Covers a failure before the stopwatch started, so the elapsed time below is always
        // valid.
        if (!stopwatch.isValid())
            stopwatch.start();

        QString error;
        // Returns whether the load succeeded. error keeps the message of the last failed attempt
        // and is cleared on success, so a failed UTF-8 try followed by a working ANSI load leaves
        // no error.
        auto attempt = [&](TextEncoding enc) {
            try {
                // A forced or fall-back ANSI load shows the bytes as ANSI.
                loadIntoEditor(dosya, enc, false);
                error.clear();
                return true;
            } catch (const std::exception &ex) {
                error = fromStd(ex);
                return false;
            }
        };
        // A UTF-16 mark picks that UTF-16 order. Anything else is tried as UTF-8 first and then,
        // if that load throws, as ANSI. A failed detection leaves bom at None and takes the UTF-8
        // path.
        if (fileencoding == 0) {
            BomKind bom = BomKind::None;
            try {
                bom = DetectFileEncoding(dosya);
            } catch (const std::exception &ex) {
                reportCaught(QStringLiteral("Error D"), fromStd(ex));
            }
            if (bom == BomKind::Utf16LE)
                attempt(TextEncoding::Utf16LE);
            else if (bom == BomKind::Utf16BE)
                attempt(TextEncoding::Utf16BE);
            else if (!attempt(TextEncoding::Utf8))
                attempt(TextEncoding::Ansi);
        } else {
            attempt(TextEncoding::Ansi);
        }

        // Measured before the status text and caption work that follows.
        const qint64 elapsed = stopwatch.nsecsElapsed();
        if (displayLoadTime(*this))
            m_status->setText(StatusPanel::Hint, u' ' + Translate("Load Time: %s sec")
                                                     .replace(QLatin1String("%s"), loadTimeSeconds(elapsed, QLocale())));
        else
            m_status->setText(StatusPanel::Hint, QString());
        restoreCursor();

        // Not empty only when the last attempt failed, meaning no encoding could load the file.
        if (!error.isEmpty()) {
            // Nothing was read: the tab must not carry the name, or a later Save
            // would overwrite the file it could not show.
            tabs().setFileName(tag, QString());
            setTabCaption(tag, oldCaption);
            updateWindowCaption();
            // Debug mode reports through reportCaught rather than the load-error dialog.
            if (debugMode())
                reportCaught(QStringLiteral("Error F"), error);
            else
                showError(Translate("Failed to load!") + QStringLiteral("\r\r") + Translate("File:") + u' ' + dosya
                          + QStringLiteral("\r\r") + error);
        }

        try {
            // Runs whether or not the load worked. The date, the encoding display and the
            // FileLoaded hooks follow only a successful load.
            markSaved(tag);
            if (error.isEmpty()) {
                ReadLastModifiedDate();
                EncodingGoster();
                runLifecycleHooks(LifecycleStage::FileLoaded, *this, tag);
            }
            // A file that triggered the large-file question stays unwrapped.
            if (!asked && wrapWasOn) {
                action(QStringLiteral("Wordwrap1"))->setChecked(true);
                applyWordWrapSetting();
            }
        } catch (const std::exception &ex) {
            reportCaught(QStringLiteral("Error E"), fromStd(ex));
        }
    } catch (const std::exception &ex) {
        // Catches failures outside the guarded stages: the cursor is restored first, so the error
        // box does not show a wait cursor.
        restoreCursor();
        showError(Translate("Failed to load!") + QStringLiteral("\r\r") + Translate("File:") + u' ' + dosya + QStringLiteral("\r\r")
                  + fromStd(ex));
        m_status->setText(StatusPanel::Hint, QString());
        markSaved(tag);
    }
    restoreCursor();
    // Reached after both success and failure, once the large-file question has been passed.
    runLifecycleHooks(LifecycleStage::FileAccessFinished, *this, tag);
    ImlecNerede();
}

// Reads at most three bytes, enough for a UTF-8 or UTF-16 mark. A file that cannot be opened or
// read throws. Example: "a\nb" leaves head as "a", and "\r\nx" leaves it empty, so neither is
// taken as marked.
BomKind TAppForm::DetectFileEncoding(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());
    // Only the first line counts: a mark after a line break is no mark.
    QByteArray head = f.read(3);
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(f.errorString().toStdString());
    for (qsizetype i = 0; i < head.size(); ++i)
        if (head[i] == '\r' || head[i] == '\n') {
            head.truncate(i);
            break;
        }
    return detectBom(head);
}

void TAppForm::ReadLastModifiedDate() { readLastModifiedDate(currentTag()); }

// An unnamed tab is skipped. The disk stamp is taken before the existence check. A missing file
// leaves the tab's date as it was, and so does an unreadable one, which instead shows a notice and
// runs the FileDateUnreadable hooks.
void TAppForm::readLastModifiedDate(int tag)
{
    const QString file = tabs()[tag].fileName;
    if (file.isEmpty())
        return;
    if (Document *d = documentOf(tag))
        d->setDiskStamp(FileStamp::of(longPathForm(file)));
    const QFileInfo info(file);
    if (!info.exists())
        return;
    const QDateTime when = info.lastModified();
    if (!when.isValid()) {
        m_status->setText(StatusPanel::Notice, Translate("Can't read last modified date!") + QStringLiteral(" (")
                             + Translate("Filename: %s").replace(QLatin1String("%s"), file) + u')');
        runLifecycleHooks(LifecycleStage::FileDateUnreadable, *this, tag);
        return;
    }
    tabs().setFileDate(tag, when);
}

// ------------------------------------------------------------------ saving

namespace {

// Line and column (1-based, UTF-16 units) of an offset in a text whose lines
// end in CR LF, CR, LF or U+2028.
QPair<qsizetype, qsizetype> lineAndColumn(const QString &text, qsizetype offset)
{
    qsizetype line = 1, lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < offset && text[i + 1] == u'\n')
                ++i;
            ++line;
            lineStart = i + 1;
        } else if (c == u'\n' || c == 0x2028) {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, offset - lineStart + 1};
}

// Asks before characters the encoding cannot hold are written as '?'.
bool confirmUnencodable(TAppForm &f, const QString &text, qsizetype offset, TextEncoding enc)
{
    // A valid surrogate pair is combined into one code point for the message. A lone surrogate
    // shows no character but still shows its code.
    const QChar c = text[offset];
    uint code = c.unicode();
    QString shown(c);
    if (c.isHighSurrogate() && offset + 1 < text.size() && text[offset + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, text[offset + 1]);
        shown += text[offset + 1];
    } else if (c.isSurrogate()) {
        shown.clear();    // half a character cannot be shown
    }
    const auto [line, column] = lineAndColumn(text, offset);
    // The code is upper-case hex padded to four digits: U+00E9, U+20AC, and U+1F600 with five.
    const QString where = QStringLiteral("\"%1\" (U+%2), ").arg(shown, QString::number(code, 16).toUpper().rightJustified(4, u'0'))
                          + Translate("Line: %s").replace(QLatin1String("%s"), QString::number(line)) + QStringLiteral(", ")
                          + Translate("Column: %s").replace(QLatin1String("%s"), QString::number(column));
    const QString message = Translate("The text contains characters that cannot be saved in this encoding (%s). They will be written as \"?\".")
                                .replace(QLatin1String("%s"), encodingStatusText(enc))
                            + QStringLiteral("\r\r") + Translate("First such character:") + u' ' + where
                            + QStringLiteral("\r\r") + Translate("Do you want to save anyway?");
    // Only Yes goes ahead with the save; any other answer cancels it.
    return f.askYesNo(message) == DialogButton::Yes;
}

} // namespace

// A TabTag of -1 means the active tab. Returns false only when the user declines the
// unencodable-character question. A missing editor, and failures in writing, reach the caller as
// exceptions.
bool TAppForm::Memo1Kaydet(int TabTag, const QString &dosyaadi, int EncodingIndex)
{
    const FileAccessScope access(*this);
    const int tag = TabTag == -1 ? currentTag() : TabTag;
    Document *doc = documentOf(tag);
    EditorEngine *e = doc ? doc->editor() : nullptr;
    if (!e)
        throw std::runtime_error("No editor in this tab");
    const SaveEncoding se = saveEncodingForIndex(EncodingIndex, doc->saveEncoding());
    const QString text = e->textForSave();
    // Only the first unencodable character is shown; confirming covers all of them.
    const qsizetype bad = findUnencodable(text, se.encoding);
    if (bad >= 0 && !confirmUnencodable(*this, text, bad, se.encoding))
        return false;
    // The flag of this tab's document, which need not be the active one.
    doc->setWriteBom(se.writeBom);
    // Written beside the target and renamed over it: a failure leaves the old file intact.
    writeFileWhole(longPathForm(dosyaadi), encodeDocument(text, se.encoding, se.writeBom));
    // The document's own file is now in this encoding: later saves and the
    // encoding display follow it.
    if (dosyaadi == doc->fileName())
        doc->setFileEncoding(se.encoding == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : se.encoding);
    return true;
}

// Reads DefaultEncoding with "UTF8" when the setting is absent, and turns it into a dialog index.
void TAppForm::SaveTextFileDialogDefaultEncodingAyarla()
{
    m_saveDialogEncodingIndex = saveDialogIndexForDefault(
        Ini.ReadString(kSettings, QStringLiteral("DefaultEncoding"), QStringLiteral("UTF8")), saveDialogEncodingIndex());
}

// The order of the encodings list below gives the indexes the dialog returns, which is why the
// result is clamped to 0..4. A cancelled dialog, or one with an empty name, returns false and
// leaves both out-parameters unchanged.
bool TAppForm::showSaveDialog(QString &fileName, int &encodingIndex)
{
    SaveTextFileDialogDefaultEncodingAyarla();
    SaveRequest req;
    req.title = Translate("Save As");
    const QString current = tabs()[currentTag()].fileName;
    req.folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    req.fileName = fileName;
    req.filter = Translate("Text File (*.txt)") + QStringLiteral(";;") + anyFileFilter();
    req.defaultSuffix = QStringLiteral("txt");
    req.encodingIndex = saveDialogEncodingIndex();
    for (TextEncoding e : {TextEncoding::Ansi, TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Utf8,
                           TextEncoding::Utf8Bom})
        req.encodings << encodingDialogText(e);
    if (!dialogs().saveFileName(this, req) || req.fileName.isEmpty())
        return false;
    m_saveDialogEncodingIndex = qBound(0, req.encodingIndex, 4);
    fileName = req.fileName;
    encodingIndex = saveDialogEncodingIndex();
    return true;
}

// An unnamed tab goes to Save As. A failure is shown only when it carries a message: declining the
// unencodable-character question returns false with no message, so no error box appears.
void FileSave1Execute(TAppForm &f)
{
    const int tag = f.currentTag();
    if (!f.editorOf(tag))
        return;
    const QString file = f.tabs()[tag].fileName;
    if (file.isEmpty()) {
        SaveAs(f);
        return;
    }
    QString failure;
    if (!saveToOwnFile(f, tag, &failure) && !failure.isEmpty())
        showSaveFailure(f, file, failure);
}

// Calls FileAccessStarting first, and FileAccessFinished on a successful save or a declined one.
// After a write the new date is read before the Finished hooks run, so they see the file as
// written.
bool saveToOwnFile(TAppForm &f, int tag, QString *failure)
{
    const QString file = f.tabs()[tag].fileName;
    runLifecycleHooks(LifecycleStage::FileAccessStarting, f, tag);
    try {
        if (!f.Memo1Kaydet(tag, file, -1)) {
            runLifecycleHooks(LifecycleStage::FileAccessFinished, f, tag);
            return false;
        }
    } catch (const std::exception &ex) {
        // The monitor stays stopped until the next successful load or save.
        if (failure)
            *failure = fromStd(ex);
        return false;
    }
    f.readLastModifiedDate(tag);
    runLifecycleHooks(LifecycleStage::FileAccessFinished, f, tag);
    f.markSaved(tag);
    f.EncodingGoster();
    return true;
}

// The name is proposed from the old name, or from the text when the tab has none. It is set on the
// tab before writing, so the FileAccessStarting hooks already see it.
void SaveAs(TAppForm &f)
{
    const int tag = f.currentTag();
    if (!f.editorOf(tag))
        return;
    const QString oldName = f.tabs()[tag].fileName;
    QString name = proposeSaveAsName(oldName, oldName.isEmpty() ? f.MemoLinesTextGet() : QString(),
                                     Translate("Unnamed"));
    int index = f.saveDialogEncodingIndex();
    if (!f.showSaveDialog(name, index))
        return;
    f.tabs().setFileName(tag, name);
    runLifecycleHooks(LifecycleStage::FileAccessStarting, f, tag);
    bool saved = false;
    try {
        saved = f.Memo1Kaydet(tag, name, index);
        if (!saved)
            runLifecycleHooks(LifecycleStage::FileAccessFinished, f, tag);
    } catch (const std::exception &ex) {
        // After an exception the Finished hooks are not run, the same as in saveToOwnFile.
        showSaveFailure(f, name, fromStd(ex));
    }
    if (!saved) {
        // Nothing was written: the document keeps the name it had.
        f.tabs().setFileName(tag, oldName);
        return;
    }
    // Same order as saveToOwnFile, then the caption takes the new name and the FileLoaded hooks
    // run as for a newly opened file.
    f.ReadLastModifiedDate();
    runLifecycleHooks(LifecycleStage::FileAccessFinished, f, tag);
    f.markSaved(tag);
    f.updateWindowCaption();
    f.setTabCaption(tag, bareName(name));
    f.EncodingGoster();
    runLifecycleHooks(LifecycleStage::FileLoaded, f, tag);
}
