// The Encoding menu: the save encoding of each tab, its display, the five
// encoding commands, the default encoding and the repair of misread UTF-8.
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

struct EncodingItem {
    const char *id;
    TextEncoding encoding;
};
// Menu order; the enum's values are the save indexes.
constexpr EncodingItem kItems[] = {
    {"ANSI1", TextEncoding::Ansi},          {"UTF81", TextEncoding::Utf8},
    {"UTF8BOM1", TextEncoding::Utf8Bom},    {"UTF16LEBOM1", TextEncoding::Utf16LE},
    {"UTF16BEBOM1", TextEncoding::Utf16BE},
};

const CommandRegistrar encodingRows({
    {"ANSI1", "Encoding", "&ANSI", {}, "ANSI", {}, false, true, 10, [](TAppForm &f) { f.ANSI1Click(); }},
    {"UTF81", "Encoding", "&UTF-8", {}, "UTF-8", {}, false, true, 20, [](TAppForm &f) { f.UTF81Click(); }},
    {"UTF8BOM1", "Encoding", "UTF-8-&BOM", {}, "UTF-8-BOM", {}, false, true, 30,
     [](TAppForm &f) { f.UTF8BOM1Click(); }},
    {"UTF16LEBOM1", "Encoding", "UTF-16 LE BOM", {}, "UTF-16 LE BOM", {}, false, true, 40,
     [](TAppForm &f) { f.UTF16LEBOM1Click(); }},
    {"UTF16BEBOM1", "Encoding", "UTF-16 BE BOM", {}, "UTF-16 BE BOM", {}, false, true, 50,
     [](TAppForm &f) { f.UTF16BEBOM1Click(); }},
    {"N_Encoding1", "Encoding", "-", {}, {}, {}, false, false, 60, nullptr},
    {"SetasDefaultEncoding1", "Encoding", "Set as Default Encoding", {}, "Set as Default Encoding", {}, false, false,
     70, [](TAppForm &f) { f.SetasDefaultEncoding1Click(); }},
    {"FixBrokenUTF8Encoding1", "Encoding", "Fix Broken UTF-8 Encoding", {}, "Fix Broken UTF-8 Encoding", {}, false,
     false, 80, [](TAppForm &f) { f.FixBrokenUTF8Encoding1Click(); }},
});

// The Encoding menu follows the active tab from the first tab on.
const LifecycleRegistrar wireEncodingMenu(LifecycleStage::WindowCreating, [](TAppForm &f, int) {
    f.filesAndEncodingsInit();
    return true;
});

// Removes the scratch file however the command ends.
struct ScratchFile {
    QString path;
    ~ScratchFile() { QFile::remove(path); }
};

void markModifiedByEncoding(TAppForm &f)
{
    f.setStatusText(1, Translate("Modified"));
    f.TabModified[f.CurrentTabTag] = true;
    if (f.ReadyFlag)
        f.writeUnsavedMarker(true);
    f.updateSaveToolButton();
}

void changeEncoding(TAppForm &f, TextEncoding x)
{
    const int tag = f.CurrentTabTag;
    if (!f.currentEditor())
        return;
    if (f.TabEncoding[tag] == x) {
        f.showEncodingOfActiveTab();    // the click unchecked it
        return;
    }
    f.setStatusText(5, encodingStatusText(x));
    const QString file = f.TabFileName[tag];
    if (!f.TabModified[tag] && !file.isEmpty()) {
        if (x == TextEncoding::Ansi) {
            // Reopen the file's bytes as ANSI; a file that can no longer be read
            // is not reopened, so the text on screen is kept.
            if (QFileInfo(file).isReadable()) {
                f.DosyaAc(file, 1);
                const QString misreadMark = QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBF");   // EF BB BF as ANSI
                if (f.currentEditor() && f.currentEditor()->line(0).startsWith(misreadMark)) {
                    f.MemoSelStartSet(0);
                    f.MemoSelLengthSet(3);
                    f.MemoSelTextSet(QString());
                }
            }
        } else {
            // The text passes through the new encoding by way of a scratch file.
            const ScratchFile scratch{f.DataFolder + QStringLiteral("temp.txt")};
            try {
                if (!f.Memo1Kaydet(tag, scratch.path, int(x))) {
                    f.showEncodingOfActiveTab();
                    return;
                }
                f.MemoLinesLoadFromFile2(scratch.path, x);
            } catch (const std::exception &ex) {
                f.showGeneralError(QString::fromUtf8(ex.what()));
                f.showEncodingOfActiveTab();
                return;
            }
        }
    }
    f.TabEncoding[tag] = x;
    f.showEncodingOfActiveTab();
    markModifiedByEncoding(f);
}

} // namespace

void TAppForm::ANSI1Click() { changeEncoding(*this, TextEncoding::Ansi); }
void TAppForm::UTF81Click() { changeEncoding(*this, TextEncoding::Utf8); }
void TAppForm::UTF8BOM1Click() { changeEncoding(*this, TextEncoding::Utf8Bom); }
void TAppForm::UTF16LEBOM1Click() { changeEncoding(*this, TextEncoding::Utf16LE); }
void TAppForm::UTF16BEBOM1Click() { changeEncoding(*this, TextEncoding::Utf16BE); }

void TAppForm::filesAndEncodingsInit()
{
    if (m_filesWired)
        return;
    m_filesWired = true;
    // Each tab keeps its own save encoding; the menu shows the active tab's.
    connect(this, &TAppForm::documentChanged, this, [this] {
        showEncodingOfActiveTab();
        updateSaveToolButton();
    });
    showEncodingOfActiveTab();
}

void TAppForm::showEncodingOfActiveTab()
{
    const TextEncoding enc = TabEncoding[CurrentTabTag];
    for (const EncodingItem &item : kItems)
        if (QAction *a = action(QString::fromLatin1(item.id)))
            a->setChecked(item.encoding == enc);
    setStatusText(5, encodingStatusText(enc));
}

void TAppForm::EncodingGoster()
{
    EditorEngine *e = currentEditor();
    if (!e)
        return;
    TextEncoding enc = e->encoding;
    // A document read with a UTF-8 mark keeps it when saved with the check.
    if (enc == TextEncoding::Utf8 && e->writeBom)
        enc = TextEncoding::Utf8Bom;
    TabEncoding[CurrentTabTag] = enc;
    showEncodingOfActiveTab();
}

void TAppForm::SetasDefaultEncoding1Click()
{
    Ini.WriteString(kSettings, QStringLiteral("DefaultEncoding"), encodingSettingValue(TabEncoding[CurrentTabTag]));
    Ini.UpdateFile();
    showEncodingOfActiveTab();
}

void TAppForm::FixBrokenUTF8Encoding1Click()
{
    if (!currentEditor())
        return;
    const QString fixed = fixBrokenUtf8(MemoLinesTextGet());
    MemoSelectAll();
    MemoSelTextSet(fixed);
}
