#include "core/gui/AppForm.h"

#include "core/DataFolder.h"
#include "core/gui/ClassicEngine.h"
#include "core/gui/CommandTable.h"
#include "core/gui/Lifecycle.h"
#include "core/gui/ProgrammersEngine.h"
#include "core/gui/SettingChecks.h"
#include "core/gui/ToolBarLayout.h"
#include "files/StateFiles.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QSignalBlocker>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>
#include <sys/file.h>
#include <unistd.h>

// ------------------------------------------------------------------ settings

void TAppForm::openSettings()
{
    const QString file = dataFolder() + QStringLiteral("settings.ini");
    std::optional<SettingsStore> early = std::exchange(m_earlySettings, std::nullopt);
    if (early && early->fileName() == file) {
        Ini.adopt(std::move(*early));   // read before the window: not parsed again
        return;
    }
    if (Ini.open(file))
        return;
    // A damaged store is deleted and started afresh.
    QFile::remove(file);
    if (Ini.open(file))
        return;
    m_createFailed = true;
    MessageRequest req;
    req.kind = DialogKind::Error;
    req.title = Translate("ERROR");
    req.message = Translate("Cannot access file!") + QStringLiteral("\r\r") + file;
    req.buttons = {DialogButton::OK};
    req.captions = {Translate("OK")};
    m_dialogs->message(nullptr, req);
}

bool TAppForm::debugMode() const
{
    return Ini.flag(Setting::DebugMode);
}

void TAppForm::reportCaught(const QString &place, const QString &message)
{
    if (!debugMode())
        return;
    ShowMessageDialog(place + u'\r' + message, DialogKind::Error, {DialogButton::OK}, Translate("ERROR"),
                      {Translate("OK")});
}

// ------------------------------------------------------------------ dialogs

DialogButton TAppForm::ShowMessageDialog(const QString &message, DialogKind kind,
                                         const QList<DialogButton> &buttons, const QString &title,
                                         const QStringList &captions)
{
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop && isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    MessageRequest req;
    req.message = message;
    req.kind = kind;
    req.buttons = buttons;
    req.title = title;
    req.captions = captions;
    const QString lang = Ini.text(Setting::LanguageFile);
    req.rightToLeft = lang == QLatin1String("Arabic.lang.txt") || lang == QLatin1String("Hebrew.lang.txt")
                      || lang == QLatin1String("Persian.lang.txt");
    const DialogButton result = m_dialogs->message(this, req);
    if (onTop && isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
    return result;
}

void TAppForm::showInfo(const QString &message)
{
    ShowMessageDialog(message, DialogKind::Information, {DialogButton::OK}, Translate("Information"),
                      {Translate("OK")});
}

void TAppForm::showWarning(const QString &message)
{
    ShowMessageDialog(message, DialogKind::Warning, {DialogButton::OK}, Translate("Warning"), {Translate("OK")});
}

void TAppForm::showError(const QString &message)
{
    ShowMessageDialog(message, DialogKind::Error, {DialogButton::OK}, Translate("ERROR"), {Translate("OK")});
}

DialogButton TAppForm::askYesNo(const QString &message, bool withCancel)
{
    QList<DialogButton> buttons = {DialogButton::Yes, DialogButton::No};
    QStringList captions = {Translate("Yes"), Translate("No")};
    if (withCancel) {
        buttons << DialogButton::Cancel;
        captions << Translate("Cancel");
    }
    return ShowMessageDialog(message, DialogKind::Confirmation, buttons, Translate("Confirmation"), captions);
}

bool TAppForm::inputQuery(const QString &title, const QString &prompt, QString &value)
{
    const bool onTop = windowFlags() & Qt::WindowStaysOnTopHint;
    if (onTop && isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    const bool ok = m_dialogs->inputQuery(this, title, prompt, value);
    if (onTop && isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
    return ok;
}

// ------------------------------------------------------------------ menus and status bar

void TAppForm::buildMenus()
{
    const std::vector<CommandRow> &rows = commandTable();
    // A top-level menu's place in the menu bar, by its name without '&'.
    const QStringList &menus = topLevelMenus();
    const auto topIndex = [&menus](const QString &name) {
        for (int i = 0; i < menus.size(); ++i)
            if (QString(menus[i]).remove(u'&') == name)
                return i;
        return int(menus.size());
    };
    // Rows in the order of the top-level menus, then of their menu, then of
    // their own order. The keys are worked out once per row, not per comparison.
    struct Keyed {
        int rank;
        QString top;
        const CommandRow *row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const CommandRow &r : rows) {
        const QString top = r.menuPath.section(u'/', 0, 0);
        keyed.push_back({topIndex(top), top, &r});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.top != b.top) return a.top < b.top;
        return a.row->order < b.row->order;
    });

    const bool programmers = isProgrammersEngine();
    for (const Keyed &k : keyed) {
        const CommandRow &row = *k.row;
        // Menus along the path, created on first use.
        const QStringList parts = row.menuPath.split(u'/', Qt::SkipEmptyParts);
        QMenu *parent = nullptr;
        QString path;
        for (const QString &part : parts) {
            path = path.isEmpty() ? part : path + u'/' + part;
            QMenu *m = m_menus.value(path);
            if (!m) {
                const int top = parent ? int(menus.size()) : topIndex(part);
                const QString caption = top < menus.size() ? menus[top] : part;
                m = parent ? parent->addMenu(Translate(caption)) : menuBar()->addMenu(Translate(caption));
                m->setObjectName(path);
                m_menus.insert(path, m);
            }
            parent = m;
        }
        if (!parent)
            continue;
        if (row.caption == QLatin1String("-")) {
            QAction *sep = parent->addSeparator();
            if (row.needsProgrammersEngine && !programmers)
                sep->setVisible(false);
            continue;
        }
        auto *a = new QAction(Translate(row.caption), this);
        a->setObjectName(row.id);
        if (!row.shortcut.isEmpty())
            a->setShortcut(row.shortcut);
        if (!row.hint.isEmpty())
            a->setStatusTip(Translate(row.hint));
        a->setCheckable(row.checkable);
        if (row.needsProgrammersEngine && !programmers)
            a->setVisible(false);
        auto handler = row.handler;
        connect(a, &QAction::triggered, this, [this, handler] {
            if (handler)
                handler(*this);
        });
        parent->addAction(a);
        m_actions.insert(row.id, a);
    }
    connectMenuHooks();
    buildToolBar();
}

void TAppForm::buildToolBar()
{
    chooseIconTheme();
    m_toolBar = addToolBar(QStringLiteral("ToolBar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    // Small: icons alone, the name in the tool tip; big: the name under the icon.
    const bool big = Ini.flag(Setting::BigIcons);
    m_toolBar->setIconSize(big ? QSize(32, 32) : QSize(16, 16));
    m_toolBar->setToolButtonStyle(big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    bool pendingSeparator = false;
    for (const ToolBarItem &item : defaultToolBarLayout()) {
        if (item.isSeparator()) {
            pendingSeparator = !m_toolBar->actions().isEmpty();
            continue;
        }
        QAction *command = m_actions.value(item.commandId);
        if (!command)
            continue;
        if (pendingSeparator) {
            m_toolBar->addSeparator();
            pendingSeparator = false;
        }
        // A button of its own: its caption and hint differ from the menu item's,
        // its enabled and visible state follow the command.
        auto *button = new QAction(QIcon::fromTheme(item.icon), Translate(item.name), m_toolBar);
        button->setObjectName(item.buttonName());
        const QString hint = item.hint.isEmpty() ? command->statusTip() : Translate(item.hint);
        button->setToolTip(hint);
        button->setStatusTip(hint);
        auto follow = [button, command] {
            button->setEnabled(command->isEnabled());
            button->setVisible(command->isVisible());
        };
        follow();
        connect(command, &QAction::changed, button, follow);
        connect(button, &QAction::triggered, command, &QAction::trigger);
        m_toolBar->addAction(button);
        if (QWidget *w = m_toolBar->widgetForAction(button))
            w->setObjectName(item.buttonName());
        m_actions.insert(item.buttonName(), button);
    }
}

void TAppForm::connectMenuHooks()
{
    for (const MenuHook &h : menuHooks()) {
        QMenu *m = m_menus.value(h.menuPath);
        if (!m)
            continue;
        auto fn = h.aboutToShow;
        connect(m, &QMenu::aboutToShow, this, [this, fn] { fn(*this); });
    }
}

// ------------------------------------------------------------------ editors

void TAppForm::wireEditor(EditorEngine *e, int tag)
{
    connect(e, &EditorEngine::textChanged, this, [this, e] {
        if (currentEditor() == e)
            MemoSynChange();
    });
    // The caret panels after a click or a key, as well as on every caret move.
    connect(e, &EditorEngine::clicked, this, &TAppForm::ImlecNerede);
    connect(e, &EditorEngine::keyReleased, this, &TAppForm::ImlecNerede);
    // Undoing back to the saved text leaves the tab unmodified again.
    connect(e, &EditorEngine::modificationChanged, this, [this, tag](bool modified) {
        if (!modified)
            tabs().setModified(tag, false);
    });
}

// The editor font: the stored face when it is installed, else the system's
// fixed-pitch face, at the same size (in points: Scintilla reads no pixel sizes).
static QFont editorFontFor(const QString &family, qreal pointSize)
{
    QFont f(family);
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(pointSize);
    if (!QFontInfo(f).exactMatch() && QFontInfo(f).family() != family) {
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSizeF(pointSize);
    }
    return f;
}

void TAppForm::MemoOlustur()
{
    const int tag = currentTag();
    EditorEngine *e = nullptr;
    if (isProgrammersEngine())
        e = new ProgrammersEngine(m_editors);
    else
        e = new ClassicEngine(m_editors);
    tabs().setEditor(tag, e);
    m_editors->addWidget(e->view()->widget());
    e->view()->setEditorFont(editorFontFor(QStringLiteral("Consolas"), 11.25));
    wireEditor(e, tag);
    tabs().setFileName(tag, QString());
    applyEditorSettings(e);
    runLifecycleHooks(LifecycleStage::EditorCreated, *this, tag);
    MemoSifirla();
}

void TAppForm::applyEditorSettings(EditorEngine *e)
{
    // The stored settings, applied again for every new editor, in this order;
    // the check marks are set from their entries again too.
    using S = Setting;
    auto check = [this](const char *id, Setting s) { bindCheck(*this, id, s); };
    // Right-to-left reading order works with the classic engine only.
    check("RighttoLeftLayout1", S::RightToLeft);
    e->view()->setRightToLeft(Ini.flag(S::RightToLeft));
    // 1 extra line spacing
    e->view()->setExtraLineSpacing(Ini.number(S::ExtraLineSpacing));
    // 2-7 file watching, session and clipboard toggles
    check("MonitorExternalFileModification1", S::MonitorExternallyModifiedFile);
    bindCheck(*this, "EnableSessionSnapshot1", {S::EnableSessionSnapshot, S::RememberCurrentSessionForNextLaunch},
              [this] { return Ini.flag(S::EnableSessionSnapshot) && Ini.flag(S::RememberCurrentSessionForNextLaunch); });
    check("RememberCurrentSessionforNextLaunch1", S::RememberCurrentSessionForNextLaunch);
    if (!Ini.flag(S::RememberCurrentSessionForNextLaunch))
        if (QAction *a = action(QStringLiteral("EnableSessionSnapshot1")))
            a->setEnabled(false);
    check("AutoRefreshFile1", S::AutoRefreshFile);
    check("AutoCopyHighlightedText1", S::AutoCopyHighlightedText);
    check("AutoPasteWhenClipboardChanges1", S::AutoPasteWhenClipboardChanges);
    // 8-10 tab options
    e->view()->setTabOptions(Ini.number(S::TabWidth), Ini.flag(S::TabsToSpaces), Ini.flag(S::TabIndent));
    // 11 selected-text highlighting, 12 active line
    check("HighlightSelectedText1", S::HighlightSelectedText);
    check("HighlightActiveLine1", S::HighlightActiveLine);
    e->view()->setActiveLine(Ini.flag(S::HighlightActiveLine), QColor(0xE8, 0xF2, 0xFE));
    // 14 word wrap
    check("Wordwrap1", S::WordWrap);
    e->view()->setWordWrap(Ini.flag(S::WordWrap));
    // 15 tool bar
    check("ToolBar1", S::ToolBar);
    if (m_toolBar)
        m_toolBar->setVisible(Ini.flag(S::ToolBar));
    // 16 code folding, 17 special characters
    check("CodeFolding1", S::CodeFolding);
    e->view()->setFolding(Ini.flag(S::CodeFolding));
    check("DisplaySpecialChars1", S::DisplaySpecialChars);
    e->view()->setWhitespaceVisible(Ini.flag(S::DisplaySpecialChars));
    // 18 fixed-pitch fonts, 19 status bar, 20 menu access keys
    check("FixedPitchFontsOnly1", S::FixedPitchFontsOnly);
    check("StatusBar1", S::StatusBar);
    statusBar()->setVisible(Ini.flag(S::StatusBar));
    check("MenuHotkeys1", S::MenuHotkeys);
    // 21 line numbers
    check("LineNumbers1", S::LineNumbers);
    e->view()->setLineNumbersVisible(Ini.flag(S::LineNumbers));
    // 22 load time, 23 alphabet
    check("DisplayLoadTime1", S::DisplayLoadTime);
    check("Turkish1", S::NonEnglishAlphabet);
    bindCheck(*this, "English1", {S::NonEnglishAlphabet}, [this] { return !Ini.flag(S::NonEnglishAlphabet); });
    // 25 always on top (24, the reset, follows in MemoOlustur): the window is
    // only ever put on top here, never taken down.
    check("AlwaysonTop1", S::AlwaysOnTop);
    if (Ini.flag(S::AlwaysOnTop)) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_status->setText(StatusPanel::Hint, u' ' + Translate("Stay on Top"));
    }
}

void TAppForm::MemoSifirla()
{
    const int tag = currentTag();
    {
        // Emptying the editor is no user change: no marker, no "Modified".
        const QSignalBlocker quiet(currentEditor());
        MemoClear();
    }
    tabs().setEncoding(tag, TextEncoding::Utf8);
    tabs().setFileName(tag, QString());
    tabs().setModified(tag, false);
    if (readyFlag())
        writeUnsavedMarker(false);
    ImlecNerede();
    runLifecycleHooks(LifecycleStage::DocumentReset, *this, tag);
    Q_EMIT activeTabChanged(tag);
}

void TAppForm::MemoSynChange()
{
    // An undo that lands on the save point is a change back to the saved text.
    if (EditorEngine *e = currentEditor(); e && !e->isModified()) {
        tabs().setModified(currentTag(), false);
        return;
    }
    // Set on every change: "Auto Saved" and the like stand until the next one.
    m_status->setText(StatusPanel::Modified, Translate("Modified"));
    tabs().setModified(currentTag(), true);
    QString err;
    if (readyFlag() && !unsavedMarkerWritten() && !writeUnsavedMarker(true, &err))
        reportCaught(QStringLiteral("MemoSynChange Error"), err);
}

bool TAppForm::writeUnsavedMarker(bool unsaved, QString *error)
{
    m_unsavedMarkerWritten = unsaved;
    // Every tab switch states the marker: when the file holds this value from
    // this window's last write and nothing wrote it since, it is not written
    // (and synced) again.
    const QString file = Ini.fileName();
    if (m_markerOnDisk == unsaved && !file.isEmpty() && m_markerStamp.size >= 0 && FileStamp::of(file) == m_markerStamp)
        return true;
    Ini.setFlag(Setting::UnsavedChanges, unsaved);
    const bool written = Ini.UpdateFile(error);
    m_markerOnDisk = written ? std::optional<bool>(unsaved) : std::nullopt;
    m_markerStamp = written && !file.isEmpty() ? FileStamp::of(file) : FileStamp();
    return written;
}

void TAppForm::markSaved(int tag)
{
    if (EditorEngine *e = editorOf(tag))
        e->storage()->setSavePoint();
    tabs().setModified(tag, false);
    m_unsavedMarkerWritten = false;
    if (readyFlag())
        writeUnsavedMarker(false);
}

void TAppForm::ImlecNerede() { m_status->refreshCaret(); }

// The active tab's record drives the window title, the Save button and the
// unclean-exit marker; the status bar listens on its own.
void TAppForm::onTabRecordChanged(int tag, TabField field)
{
    if (tag != currentTag())
        return;
    switch (field) {
    case TabField::FileName:
        updateWindowCaption();
        break;
    case TabField::Modified:
        showSaveState();
        // Back at the save point by undo: the marker follows the active tab.
        if (!tabs()[tag].modified && readyFlag() && unsavedMarkerWritten())
            writeUnsavedMarker(false);
        break;
    default:
        break;
    }
    if (field == TabField::FileName || field == TabField::All) {
        const int pos = tabPositionOfTag(tag);
        if (pos >= 0)
            m_tabBar->setTabToolTip(pos, QDir::toNativeSeparators(tabs()[tag].fileName));
    }
}

void TAppForm::showSaveState()
{
    // The Save button is enabled while the active document has unsaved changes.
    if (QAction *save = action(QStringLiteral("ToolButtonSave")))
        save->setEnabled(tabs()[currentTag()].modified);
}

void TAppForm::wireTabRecords()
{
    connect(&tabs(), &TabTable::changed, this, &TAppForm::onTabRecordChanged);
}

// ------------------------------------------------------------------ engine interface

static EditorEngine &need(EditorEngine *e)
{
    if (!e)
        throw std::runtime_error("No editor in the active tab");
    return *e;
}

QStringList TAppForm::MemoLines() { return need(currentEditor()).lines(); }
int TAppForm::MemoLinesCount() { return need(currentEditor()).linesCount(); }
QString TAppForm::MemoLinesTextGet() { return need(currentEditor()).textGet(); }
void TAppForm::MemoLinesTextSet(const QString &text) { need(currentEditor()).textSet(text); }
void TAppForm::MemoLinesAppend(const QString &line) { need(currentEditor()).storage()->linesAppend(line); }

void TAppForm::MemoLinesAddStrings(const QStringList &lines)
{
    // One change notification from the engine, as for every other edit.
    need(currentEditor()).storage()->linesAddStrings(lines);
}

qint64 TAppForm::MemoSelStartGet() { return need(currentEditor()).selStart(); }
void TAppForm::MemoSelStartSet(qint64 offset) { need(currentEditor()).setSelStart(offset); }
qint64 TAppForm::MemoSelLengthGet() { return need(currentEditor()).selLength(); }
void TAppForm::MemoSelLengthSet(qint64 count) { need(currentEditor()).setSelLength(count); }
QString TAppForm::MemoSelTextGet() { return need(currentEditor()).selText(); }
void TAppForm::MemoSelTextSet(const QString &text) { need(currentEditor()).setSelText(text); }
void TAppForm::MemoSelectAll() { need(currentEditor()).selectAll(); }
void TAppForm::MemoClearSelection() { need(currentEditor()).clearSelection(); }

void TAppForm::MemoClear()
{
    if (EditorEngine *e = currentEditor())
        e->storage()->clear();
}

int TAppForm::MemoCaretY() { return need(currentEditor()).caretY(); }
void TAppForm::MemoCaretYSet(int line) { need(currentEditor()).setCaretY(line); }
void TAppForm::MemoCaretXYSet(int column, int line) { need(currentEditor()).setCaretXY(column, line); }
void TAppForm::MemoBeginUpdate() { need(currentEditor()).beginUpdate(); }
void TAppForm::MemoEndUpdate() { need(currentEditor()).endUpdate(); }
void TAppForm::MemoRedo() { need(currentEditor()).redo(); }
QWidget *TAppForm::MemoHandle() { return need(currentEditor()).view()->widget(); }
void TAppForm::MemoLinesWriteBOM(bool BomOlsunmu)
{
    if (Document *d = currentDocument())
        d->setWriteBom(BomOlsunmu);
}

TextEncoding TAppForm::GetMemoLinesEncoding()
{
    need(currentEditor());
    return currentDocument()->fileEncoding();
}

void TAppForm::CursorHafizayaAl()
{
    m_savedSelStart = MemoSelStartGet();
    m_savedSelLength = MemoSelLengthGet();
}

void TAppForm::CursorGeriYukle()
{
    MemoSelStartSet(m_savedSelStart);
    MemoSelLengthSet(m_savedSelLength);
}

void TAppForm::MemoLinesLoadFromFile2(const QString &fileName, TextEncoding encoding)
{
    loadIntoEditor(fileName, encoding, isProgrammersEngine());
}

void TAppForm::MemoLinesSaveToFile(int TabTag, const QString &Filename, TextEncoding MyEncoding)
{
    const int tag = TabTag == -1 ? currentTag() : TabTag;
    EditorEngine &e = need(editorOf(tag));
    // Written beside the target and renamed over it: a failure leaves the old file intact.
    writeFileWhole(Filename, encodeDocument(e.textForSave(), MyEncoding, documentOf(tag)->writeBom()));
}

// ------------------------------------------------------------------ word wrap

bool TAppForm::wordWrapOn() const
{
    QAction *a = action(QStringLiteral("Wordwrap1"));
    return a && a->isChecked();
}

void TAppForm::applyWordWrapToAll(bool on)
{
    for (int i = 0; i < m_tabBar->count(); ++i)
        if (EditorEngine *e = editorOf(tagAt(i)))
            e->view()->setWordWrap(on);
}

void TAppForm::applyWordWrapSetting()
{
    const bool on = wordWrapOn();
    applyWordWrapToAll(on);
    Ini.setFlag(Setting::WordWrap, on);
    Ini.UpdateFile();
}

void TAppForm::switchWordWrapOffForLineCommand()
{
    if (wordWrapOn()) {
        action(QStringLiteral("Wordwrap1"))->setChecked(false);
        applyWordWrapSetting();
    }
}
