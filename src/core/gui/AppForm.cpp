#include "core/gui/AppForm.h"

#include "core/DataFolder.h"
#include "core/gui/ClassicEngine.h"
#include "core/gui/CommandTable.h"
#include "core/gui/ProgrammersEngine.h"
#include "files/gui/FileIO.h"

#include <Qsci/qsciscintilla.h>
#include <Qsci/qsciscintillabase.h>

#include <QAction>
#include <QSignalBlocker>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

// ------------------------------------------------------------------ settings

void TAppForm::openSettings()
{
    const QString file = DataFolder + QStringLiteral("settings.ini");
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
    return Ini.ReadString(kSettings, QStringLiteral("DebugMode"), QString()) == QLatin1String("True");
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
    const QString lang = Ini.ReadString(kSettings, QStringLiteral("LanguageFile"), QString());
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
    std::vector<CommandRow> rows = commandTable();
    auto rank = [](const CommandRow &r) {
        const QString top = r.menuPath.section(u'/', 0, 0);
        const QStringList &menus = topLevelMenus();
        for (int i = 0; i < menus.size(); ++i)
            if (QString(menus[i]).remove(u'&') == top)
                return i;
        return int(menus.size());
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const CommandRow &a, const CommandRow &b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        if (a.menuPath.section(u'/', 0, 0) != b.menuPath.section(u'/', 0, 0))
            return a.menuPath.section(u'/', 0, 0) < b.menuPath.section(u'/', 0, 0);
        return a.order < b.order;
    });

    m_toolBar = addToolBar(QStringLiteral("ToolBar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    const bool programmers = isProgrammersEngine();
    for (const CommandRow &row : rows) {
        // Menus along the path, created on first use.
        const QStringList parts = row.menuPath.split(u'/', Qt::SkipEmptyParts);
        QMenu *parent = nullptr;
        QString path;
        for (const QString &part : parts) {
            path = path.isEmpty() ? part : path + u'/' + part;
            QMenu *m = m_menus.value(path);
            if (!m) {
                QString caption = part;
                if (!parent)
                    for (const QString &top : topLevelMenus())
                        if (QString(top).remove(u'&') == part)
                            caption = top;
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
        if (!row.toolBarName.isEmpty()) {
            m_toolBar->addAction(a);
            if (QWidget *w = m_toolBar->widgetForAction(a))
                w->setObjectName(row.toolBarName);
        }
    }
    connectMenuHooks();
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

void TAppForm::buildStatusBar()
{
    static const int widths[7] = {280, 100, 120, 100, 120, 90, 50};
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(widths[i]);
        l->setAlignment(i == 0 || i == 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        m_panels[i] = l;
        if (i == 0)
            statusBar()->addWidget(l, 1);
        else
            statusBar()->addPermanentWidget(l);
    }
    m_panels[2]->setText(QStringLiteral("Ln 1:0"));
    m_panels[3]->setText(QStringLiteral("Col 1:0"));
    m_panels[4]->setText(QStringLiteral("0 Bytes"));
    m_panels[5]->setText(QStringLiteral("UTF-8"));
    // Menu hints go to panel 0.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString &m) {
        if (!m.isEmpty())
            m_panels[0]->setText(m);
    });
}

QString TAppForm::statusText(int i) const { return m_panels[i]->text(); }
void TAppForm::setStatusText(int i, const QString &text) { m_panels[i]->setText(text); }

// ------------------------------------------------------------------ editors

void TAppForm::wireEditor(EditorEngine *e)
{
    connect(e, &EditorEngine::textChanged, this, [this, e] {
        if (MyMemo[CurrentTabTag] == e)
            MemoSynChange();
    });
    connect(e, &EditorEngine::clicked, this, &TAppForm::ImlecNerede);
    connect(e, &EditorEngine::keyReleased, this, &TAppForm::ImlecNerede);
}

void TAppForm::MemoOlustur()
{
    EditorEngine *e = nullptr;
    if (isProgrammersEngine())
        e = new ProgrammersEngine(m_editors);
    else
        e = new ClassicEngine(m_editors);
    MyMemo[CurrentTabTag] = e;
    m_editors->addWidget(e->widget());
    QFont f(QStringLiteral("Consolas"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(15);
    e->widget()->setFont(f);
    wireEditor(e);
    TabFileName[CurrentTabTag].clear();
    applyEditorSettings(e);
    MemoSifirla();
}

void TAppForm::applyEditorSettings(EditorEngine *e)
{
    // The stored settings, read again for every new editor, in this order.
    auto raw = [this](const char *key) { return Ini.ReadString(kSettings, QString::fromLatin1(key), QString()); };
    auto lower = [&](const char *key) { return raw(key).toLower(); };
    auto check = [this](const char *id, bool on) {
        if (QAction *a = action(QString::fromLatin1(id)))
            a->setChecked(on);
    };
    auto *p = qobject_cast<ProgrammersEngine *>(e);
    QsciScintilla *sci = p ? p->editor() : nullptr;
    // Right-to-left reading order works with the classic engine only.
    const bool rightToLeft = raw("RightToLeft") == QLatin1String("True");
    check("RighttoLeftLayout1", rightToLeft);
    if (!p && rightToLeft)
        e->widget()->setLayoutDirection(Qt::RightToLeft);
    // 1 extra line spacing
    if (sci) {
        const int extra = Ini.ReadInteger(kSettings, QStringLiteral("ExtraLineSpacing"), 0);
        sci->SendScintilla(QsciScintillaBase::SCI_SETEXTRAASCENT, extra / 2);
        sci->SendScintilla(QsciScintillaBase::SCI_SETEXTRADESCENT, extra - extra / 2);
    }
    // 2-7 file watching, session and clipboard toggles
    check("MonitorExternalFileModification1", raw("MonitorExternallyModifiedFile") != QLatin1String("False"));
    const bool remember = raw("RememberCurrentSessionForNextLaunch") == QLatin1String("True");
    check("EnableSessionSnapshot1", raw("EnableSessionSnapshot") == QLatin1String("True") && remember);
    check("RememberCurrentSessionforNextLaunch1", remember);
    if (!remember)
        if (QAction *a = action(QStringLiteral("EnableSessionSnapshot1")))
            a->setEnabled(false);
    check("AutoRefreshFile1", raw("AutoRefreshFile") == QLatin1String("True"));
    check("AutoCopyHighlightedText1", raw("AutoCopyHighlightedText") == QLatin1String("True"));
    check("AutoPasteWhenClipboardChanges1", raw("AutoPasteWhenClipboardChanges") == QLatin1String("True"));
    if (sci) {
        // 8-10 tab options
        const int width = Ini.ReadInteger(kSettings, QStringLiteral("TabWidth"), 0);
        if (width > 0)
            sci->setTabWidth(width);
        if (raw("TabsToSpaces") == QLatin1String("True"))
            sci->setIndentationsUseTabs(false);
        if (raw("TabIndent") == QLatin1String("False"))
            sci->setTabIndents(false);
    }
    // 11 selected-text highlighting, 12 active line
    check("HighlightSelectedText1", raw("HighlightSelectedText") != QLatin1String("False"));
    const bool activeLine = lower("HighlightActiveLine") != QLatin1String("false");
    check("HighlightActiveLine1", activeLine);
    if (sci) {
        sci->setCaretLineVisible(activeLine);
        sci->setCaretLineBackgroundColor(QColor(0xE8, 0xF2, 0xFE));
    }
    // 14 word wrap
    const bool wrap = lower("WordWrap") == QLatin1String("true");
    check("Wordwrap1", wrap);
    e->setWordWrap(wrap);
    // 15 tool bar
    const bool toolBar = lower("ToolBar") != QLatin1String("false");
    check("ToolBar1", toolBar);
    if (m_toolBar)
        m_toolBar->setVisible(toolBar);
    // 16 code folding, 17 special characters
    if (sci) {
        const bool folding = lower("CodeFolding") != QLatin1String("false");
        check("CodeFolding1", folding);
        sci->setFolding(folding ? QsciScintilla::BoxedTreeFoldStyle : QsciScintilla::NoFoldStyle);
        sci->setFoldMarginColors(QColor(0xF0, 0xF0, 0xF0), QColor(0xF0, 0xF0, 0xF0));
        const bool special = lower("DisplaySpecialChars") == QLatin1String("true");
        check("DisplaySpecialChars1", special);
        sci->setWhitespaceVisibility(special ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
        sci->setEolVisibility(special);
    }
    // 18 fixed-pitch fonts, 19 status bar, 20 menu access keys
    check("FixedPitchFontsOnly1", lower("FixedPitchFontsOnly") != QLatin1String("false"));
    const bool status = lower("StatusBar") != QLatin1String("false");
    check("StatusBar1", status);
    statusBar()->setVisible(status);
    check("MenuHotkeys1", lower("MenuHotkeys") != QLatin1String("false"));
    // 21 line numbers
    const bool numbers = lower("LineNumbers") != QLatin1String("false");
    check("LineNumbers1", numbers);
    if (p)
        p->setLineNumbersVisible(numbers);
    // 22 load time, 23 alphabet
    check("DisplayLoadTime1", lower("DisplayLoadTime") != QLatin1String("false"));
    const bool nonEnglish = lower("Alphabet") == QLatin1String("nonenglish");
    check("Turkish1", nonEnglish);
    check("English1", !nonEnglish);
    // 25 always on top (24, the reset, follows in MemoOlustur)
    if (lower("AlwaysOnTop") == QLatin1String("true")) {
        check("AlwaysonTop1", true);
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        setStatusText(0, u' ' + Translate("Stay on Top"));
    }
}

void TAppForm::MemoSifirla()
{
    TabEncoding[CurrentTabTag] = TextEncoding::Utf8;
    setStatusText(5, QStringLiteral("UTF-8"));
    setStatusText(1, QString());
    TabModified[CurrentTabTag] = false;
    if (ReadyFlag)
        writeUnsavedMarker(false);
    setSaveButtonUnsaved(false);
    TabFileName[CurrentTabTag].clear();
    {
        // Emptying the editor is no user change: no marker, no "Modified".
        const QSignalBlocker quiet(currentEditor());
        MemoClear();
    }
    ImlecNerede();
    Q_EMIT documentChanged();
}

void TAppForm::MemoSynChange()
{
    setStatusText(1, Translate("Modified"));
    TabModified[CurrentTabTag] = true;
    QString err;
    if (ReadyFlag && !UnsavedMarkerWritten && !writeUnsavedMarker(true, &err))
        reportCaught(QStringLiteral("MemoSynChange Error"), err);
    setSaveButtonUnsaved(true);
    ImlecNerede();
}

bool TAppForm::writeUnsavedMarker(bool unsaved, QString *error)
{
    UnsavedMarkerWritten = unsaved;
    Ini.WriteString(kSettings, QStringLiteral("UnsavedChanges"), unsaved ? QStringLiteral("Yes") : QString());
    return Ini.UpdateFile(error);
}

void TAppForm::markSaved(int tag)
{
    TabModified[tag] = false;
    if (tag == CurrentTabTag)
        setStatusText(1, QString());
    UnsavedMarkerWritten = false;
    if (ReadyFlag)
        writeUnsavedMarker(false);
}

void TAppForm::ImlecNerede()
{
    EditorEngine *e = currentEditor();
    if (!e)
        return;
    const QLocale loc;
    const int y = e->caretY();
    setStatusText(2, QStringLiteral("Ln %1:%2").arg(y).arg(e->linesCount()));
    setStatusText(3, QStringLiteral("Col %1:%2").arg(e->caretX()).arg(e->linesCount() ? e->line(y - 1).size() : 0));
    setStatusText(4, loc.toString(qlonglong(e->textLength())) + QStringLiteral(" Bytes"));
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
void TAppForm::MemoLinesAppend(const QString &line) { need(currentEditor()).linesAppend(line); }

void TAppForm::MemoLinesAddStrings(const QStringList &lines)
{
    EditorEngine &e = need(currentEditor());
    e.linesAddStrings(lines);
    // Appending raises no change event of its own in the programmer's engine.
    if (e.isProgrammers())
        MemoSynChange();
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
        e->clear();
}

int TAppForm::MemoCaretY() { return need(currentEditor()).caretY(); }
void TAppForm::MemoCaretYSet(int line) { need(currentEditor()).setCaretY(line); }
void TAppForm::MemoCaretXYSet(int column, int line) { need(currentEditor()).setCaretXY(column, line); }
void TAppForm::MemoBeginUpdate() { need(currentEditor()).beginUpdate(); }
void TAppForm::MemoEndUpdate() { need(currentEditor()).endUpdate(); }
void TAppForm::MemoRedo() { need(currentEditor()).redo(); }
QWidget *TAppForm::MemoHandle() { return need(currentEditor()).widget(); }
void TAppForm::MemoLinesWriteBOM(bool BomOlsunmu) { need(currentEditor()).writeBom = BomOlsunmu; }
TextEncoding TAppForm::GetMemoLinesEncoding() { return need(currentEditor()).encoding; }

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
    EditorEngine &e = need(editorOf(TabTag == -1 ? CurrentTabTag : TabTag));
    const QByteArray bytes = encodeDocument(e.textForSave(), MyEncoding, e.writeBom);
    // Written beside the target and renamed over it: a failure leaves the old file intact.
    QSaveFile f(Filename);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(f.errorString().toStdString());
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        const QString err = f.errorString();
        f.cancelWriting();
        throw std::runtime_error(err.toStdString());
    }
}

// ------------------------------------------------------------------ word wrap

bool TAppForm::wordWrapOn() const
{
    QAction *a = action(QStringLiteral("Wordwrap1"));
    return a && a->isChecked();
}

void TAppForm::applyWordWrapToAll(bool on)
{
    for (EditorEngine *e : MyMemo)
        if (e)
            e->setWordWrap(on);
}

void TAppForm::switchWordWrapOffForLineCommand()
{
    if (wordWrapOn()) {
        action(QStringLiteral("Wordwrap1"))->setChecked(false);
        Wordwrap1Click();
    }
}
