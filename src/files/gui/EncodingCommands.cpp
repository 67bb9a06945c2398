// The Encoding menu: the save encoding of each tab, its display, the five
// encoding commands, the default encoding and the repair of misread UTF-8.
#include "files/gui/EncodingCommands.h"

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
    {"ANSI1", "Encoding", "&ANSI", {}, "ANSI", false, true, 10, ANSI1Click},
    {"UTF81", "Encoding", "&UTF-8", {}, "UTF-8", false, true, 20, UTF81Click},
    {"UTF8BOM1", "Encoding", "UTF-8-&BOM", {}, "UTF-8-BOM", false, true, 30,
     UTF8BOM1Click},
    {"UTF16LEBOM1", "Encoding", "UTF-16 LE BOM", {}, "UTF-16 LE BOM", false, true, 40,
     UTF16LEBOM1Click},
    {"UTF16BEBOM1", "Encoding", "UTF-16 BE BOM", {}, "UTF-16 BE BOM", false, true, 50,
     UTF16BEBOM1Click},
    {"N_Encoding1", "Encoding", "-", {}, {}, false, false, 60, nullptr},
    {"SetasDefaultEncoding1", "Encoding", "Set as Default Encoding", {}, "Set as Default Encoding", false, false,
     70, SetasDefaultEncoding1Click},
    {"FixBrokenUTF8Encoding1", "Encoding", "Fix Broken UTF-8 Encoding", {}, "Fix Broken UTF-8 Encoding", false,
     false, 80, FixBrokenUTF8Encoding1Click},
});

// The Encoding menu shows the active tab's save encoding.
void showEncodingOfActiveTab(TAppForm &f)
{
    const TextEncoding enc = f.tabs()[f.currentTag()].encoding;
    for (const EncodingItem &item : kItems)
        if (QAction *a = f.action(QString::fromLatin1(item.id)))
            a->setChecked(item.encoding == enc);
}

// The menu follows the active tab and its record from the first tab on.
const LifecycleRegistrar wireEncodingMenu(LifecycleStage::WindowCreating, [](TAppForm &f, int) {
    QObject::connect(&f, &TAppForm::activeTabChanged, &f, [&f] { showEncodingOfActiveTab(f); });
    QObject::connect(&f.tabs(), &TabTable::changed, &f, [&f](int tag, TabField field) {
        if (tag == f.currentTag() && (field == TabField::Encoding || field == TabField::All))
            showEncodingOfActiveTab(f);
    });
    showEncodingOfActiveTab(f);
    return true;
});

// Removes the scratch file however the command ends.
struct ScratchFile {
    QString path;
    ~ScratchFile() { QFile::remove(path); }
};

void markModifiedByEncoding(TAppForm &f)
{
    f.tabs().setModified(f.currentTag(), true);
    if (f.readyFlag())
        f.writeUnsavedMarker(true);
}

void changeEncoding(TAppForm &f, TextEncoding x)
{
    const int tag = f.currentTag();
    if (!f.currentEditor())
        return;
    if (f.tabs()[tag].encoding == x) {
        showEncodingOfActiveTab(f);    // the click unchecked it
        return;
    }
    f.status().setText(StatusPanel::Encoding, encodingStatusText(x));
    const QString file = f.tabs()[tag].fileName;
    if (!f.tabs()[tag].modified && !file.isEmpty()) {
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
            const ScratchFile scratch{f.dataFolder() + QStringLiteral("temp.txt")};
            try {
                if (!f.Memo1Kaydet(tag, scratch.path, int(x))) {
                    showEncodingOfActiveTab(f);
                    f.status().showTab(tag);
                    return;
                }
                f.MemoLinesLoadFromFile2(scratch.path, x);
            } catch (const std::exception &ex) {
                f.showGeneralError(QString::fromUtf8(ex.what()));
                showEncodingOfActiveTab(f);
                f.status().showTab(tag);
                return;
            }
        }
    }
    f.tabs().setEncoding(tag, x);   // the menu and the status bar follow the record
    markModifiedByEncoding(f);
}

} // namespace

void ANSI1Click(TAppForm &f) { changeEncoding(f, TextEncoding::Ansi); }
void UTF81Click(TAppForm &f) { changeEncoding(f, TextEncoding::Utf8); }
void UTF8BOM1Click(TAppForm &f) { changeEncoding(f, TextEncoding::Utf8Bom); }
void UTF16LEBOM1Click(TAppForm &f) { changeEncoding(f, TextEncoding::Utf16LE); }
void UTF16BEBOM1Click(TAppForm &f) { changeEncoding(f, TextEncoding::Utf16BE); }

void TAppForm::EncodingGoster()
{
    const Document *doc = currentDocument();
    if (!doc || !doc->editor())
        return;
    TextEncoding enc = doc->fileEncoding();
    // A document read with a UTF-8 mark keeps it when saved with the check.
    if (enc == TextEncoding::Utf8 && doc->writeBom())
        enc = TextEncoding::Utf8Bom;
    tabs().setEncoding(currentTag(), enc);
    m_status->showTab(currentTag());
}

void SetasDefaultEncoding1Click(TAppForm &f)
{
    f.Ini.WriteString(kSettings, QStringLiteral("DefaultEncoding"), encodingSettingValue(f.tabs()[f.currentTag()].encoding));
    f.Ini.UpdateFile();
    showEncodingOfActiveTab(f);
}

void FixBrokenUTF8Encoding1Click(TAppForm &f)
{
    if (!f.currentEditor())
        return;
    const QString fixed = fixBrokenUtf8(f.MemoLinesTextGet());
    f.MemoSelectAll();
    f.MemoSelTextSet(fixed);
}
