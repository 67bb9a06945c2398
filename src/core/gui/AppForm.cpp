#include "core/gui/AppForm.h"

#include "core/DataFolder.h"
#include "core/gui/ClassicEngine.h"
#include "core/gui/CommandTable.h"
#include "core/gui/ProgrammersEngine.h"
#include "files/EngineLoader.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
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

TAppForm::TAppForm(Options options)
    : m_dialogs(options.dialogs ? std::move(options.dialogs) : std::make_unique<QtDialogs>()),
      m_platform(options.platform ? std::move(options.platform) : std::make_unique<QtPlatform>()),
      m_arguments(options.arguments)
{
    setObjectName(QStringLiteral("AppForm"));
    AppTitle = QStringLiteral("TESSARY - Scrivora");
    DataFolder = options.dataFolder.isEmpty()
                     ? computeDataFolder(QCoreApplication::applicationDirPath())
                     : (options.dataFolder.endsWith(u'/') ? options.dataFolder : options.dataFolder + u'/');
    openSettings();
    if (m_createFailed)
        return;
    TextEngineName = Ini.ReadString(kSettings, QStringLiteral("TextEngine"), QString()) == QLatin1String("memo")
                         ? QStringLiteral("memo") : QStringLiteral("syn");

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabBar = new QTabBar(central);
    m_tabBar->setObjectName(QStringLiteral("TabStrip"));
    m_tabBar->setTabsClosable(true);
    m_tabBar->setMovable(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDocumentMode(true);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addWidget(m_tabBar);
    auto *addButton = new QToolButton(central);
    addButton->setObjectName(QStringLiteral("AddTabButton"));
    addButton->setText(QStringLiteral("+"));
    addButton->setAutoRaise(true);
    tabRow->addWidget(addButton);
    tabRow->addStretch(1);
    layout->addLayout(tabRow);
    m_editors = new QStackedWidget(central);
    layout->addWidget(m_editors, 1);
    setCentralWidget(central);

    buildMenus();
    buildStatusBar();

    connect(addButton, &QToolButton::clicked, this, [this] { YeniSekmeOlustur(); });
    connect(m_tabBar, &QTabBar::currentChanged, this, &TAppForm::onTabActivated);
    m_tabChangedTimer.setSingleShot(true);
    m_tabChangedTimer.setInterval(10);
    connect(&m_tabChangedTimer, &QTimer::timeout, this, [this] {
        if (EditorEngine *e = currentEditor())
            e->widget()->setFocus();
    });

    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1200, 900);
    resize(screen.width() / 3 * 2, screen.height() / 3 * 2);

    YeniSekmeOlustur();
    ReadyFlag = true;
}

TAppForm::TAppForm() : TAppForm(Options{}) {}

TAppForm::~TAppForm() = default;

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

// ------------------------------------------------------------------ tabs

EditorEngine *TAppForm::currentEditor() const { return editorOf(CurrentTabTag); }

int TAppForm::tabPositionOfTag(int tag) const
{
    for (int i = 0; i < m_tabBar->count(); ++i)
        if (m_tabBar->tabData(i).toInt() == tag)
            return i;
    return -1;
}

int TAppForm::tagAt(int position) const
{
    if (position < 0 || position >= m_tabBar->count())
        return 0;
    return m_tabBar->tabData(position).toInt();
}

bool TAppForm::BuIsimdeTabVarmi(const QString &TabName) const
{
    for (int i = 0; i < m_tabBar->count(); ++i)
        if (m_tabBar->tabText(i) == TabName)
            return true;
    return false;
}

QString TAppForm::tabCaption(int tag) const
{
    const int pos = tabPositionOfTag(tag);
    return pos >= 0 ? m_tabBar->tabText(pos) : QString();
}

void TAppForm::setTabCaption(int tag, const QString &caption)
{
    const int pos = tabPositionOfTag(tag);
    if (pos >= 0)
        m_tabBar->setTabText(pos, caption);
}

void TAppForm::YeniSekmeOlustur()
{
    if (TabTagCounter + 1 >= kMaxTabs) {
        showWarning(Translate("No more tabs can be opened in this session."));
        return;
    }
    const int tag = ++TabTagCounter;
    CurrentTabTag = tag;
    TabSyntax[tag] = 0;
    m_creatingTab = true;
    const int pos = m_tabBar->addTab(QString());
    m_tabBar->setTabData(pos, tag);
    QString caption;
    do {
        ++NewTabCounter;
        caption = Translate("New") + u' ' + QString::number(NewTabCounter);
    } while (BuIsimdeTabVarmi(caption));
    m_tabBar->setTabText(pos, caption);
    m_tabBar->setCurrentIndex(pos);
    m_creatingTab = false;
    CurrentTabTag = tag;
    setWindowTitle(caption + QStringLiteral(" - ") + AppTitle);
    try {
        MemoOlustur();
    } catch (const std::exception &ex) {
        reportCaught(QStringLiteral("MemoCreate Error"), QString::fromUtf8(ex.what()));
    }
    if (EditorEngine *e = MyMemo[tag])
        m_editors->setCurrentWidget(e->widget());
    m_tabChangedTimer.start();
}

void TAppForm::onTabActivated(int position)
{
    const int tag = tagAt(position);
    if (tag <= 0 || m_creatingTab)
        return;
    try {
        CurrentTabTag = tag;
        EditorEngine *e = MyMemo[tag];
        if (!e)
            return;
        m_editors->setCurrentWidget(e->widget());
        updateWindowCaption();
        if (TabModified[tag]) {
            setStatusText(1, Translate("Modified"));
            if (ReadyFlag) {
                UnsavedMarkerWritten = true;
                Ini.WriteString(kSettings, QStringLiteral("UnsavedChanges"), QStringLiteral("Yes"));
                Ini.UpdateFile();
            }
        } else {
            setStatusText(1, QString());
            if (ReadyFlag) {
                UnsavedMarkerWritten = false;
                Ini.WriteString(kSettings, QStringLiteral("UnsavedChanges"), QString());
                Ini.UpdateFile();
            }
        }
        ImlecNerede();
        Q_EMIT documentChanged();
    } catch (const std::exception &ex) {
        reportCaught(QStringLiteral("Tab Change Error"), QString::fromUtf8(ex.what()));
    }
    m_tabChangedTimer.start();
}

void TAppForm::activateTab(int position)
{
    if (position >= 0 && position < m_tabBar->count())
        m_tabBar->setCurrentIndex(position);
}

void TAppForm::updateWindowCaption()
{
    const QString file = TabFileName[CurrentTabTag];
    const QString shown = file.isEmpty() ? tabCaption(CurrentTabTag) : QFileInfo(file).fileName();
    setWindowTitle(shown + QStringLiteral(" - ") + AppTitle);
}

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
    auto lower = [this](const char *key) {
        return Ini.ReadString(kSettings, QString::fromLatin1(key), QString()).toLower();
    };
    if (auto *p = qobject_cast<ProgrammersEngine *>(e)) {
        const int width = Ini.ReadInteger(kSettings, QStringLiteral("TabWidth"), 0);
        if (width > 0)
            p->editor()->setTabWidth(width);
        if (Ini.ReadString(kSettings, QStringLiteral("TabsToSpaces"), QString()) == QLatin1String("True"))
            p->editor()->setIndentationsUseTabs(false);
        if (Ini.ReadString(kSettings, QStringLiteral("TabIndent"), QString()) == QLatin1String("False"))
            p->editor()->setTabIndents(false);
        if (lower("LineNumbers") == QLatin1String("false"))
            p->editor()->setMarginWidth(0, 0);
    }
    const bool wrap = lower("WordWrap") == QLatin1String("true");
    if (QAction *a = action(QStringLiteral("Wordwrap1")))
        a->setChecked(wrap);
    e->setWordWrap(wrap);
    if (lower("StatusBar") == QLatin1String("false"))
        statusBar()->hide();
    if (m_toolBar && lower("ToolBar") == QLatin1String("false"))
        m_toolBar->hide();
    if (QAction *a = action(QStringLiteral("DebugMode1")))
        a->setChecked(debugMode());
    if (lower("AlwaysOnTop") == QLatin1String("true")) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        setStatusText(0, u' ' + Translate("Stay on Top"));
    }
}

void TAppForm::MemoSifirla()
{
    TabEncoding[CurrentTabTag] = TextEncoding::Utf8;
    setStatusText(5, QStringLiteral("UTF-8"));
    Q_EMIT documentChanged();
    setStatusText(1, QString());
    TabModified[CurrentTabTag] = false;
    if (ReadyFlag) {
        UnsavedMarkerWritten = false;
        Ini.WriteString(kSettings, QStringLiteral("UnsavedChanges"), QString());
        Ini.UpdateFile();
    }
    TabFileName[CurrentTabTag].clear();
    MemoClear();
    TabModified[CurrentTabTag] = false;
    setStatusText(1, QString());
    ImlecNerede();
}

void TAppForm::MemoSynChange()
{
    setStatusText(1, Translate("Modified"));
    TabModified[CurrentTabTag] = true;
    if (ReadyFlag && !UnsavedMarkerWritten) {
        UnsavedMarkerWritten = true;
        Ini.WriteString(kSettings, QStringLiteral("UnsavedChanges"), QStringLiteral("Yes"));
        QString err;
        if (!Ini.UpdateFile(&err))
            reportCaught(QStringLiteral("MemoSynChange Error"), err);
    }
    ImlecNerede();
}

void TAppForm::markModified()
{
    MemoSynChange();
}

void TAppForm::markSaved(int tag)
{
    TabModified[tag] = false;
    if (tag == CurrentTabTag)
        setStatusText(1, QString());
    UnsavedMarkerWritten = false;
    if (ReadyFlag) {
        Ini.WriteString(kSettings, QStringLiteral("UnsavedChanges"), QString());
        Ini.UpdateFile();
    }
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
    setStatusText(4, loc.toString(qlonglong(e->textGet().size())) + QStringLiteral(" Bytes"));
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

// True when another process holds the file: it cannot be opened for reading
// and writing, or someone holds a lock on it.
static bool fileIsLocked(const QString &fileName)
{
    QFile f(fileName);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadWrite))
        return true;
    const bool locked = ::flock(f.handle(), LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        ::flock(f.handle(), LOCK_UN);
    return locked;
}

void TAppForm::MemoLinesLoadFromFile2(const QString &fileName, TextEncoding encoding)
{
    EditorEngine &e = need(currentEditor());
    QFile f(fileName);
    if (fileIsLocked(fileName)) {
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(f.errorString().toStdString());
        const EngineLoadResult r = sharedReadDecode(f.readAll(), encoding);
        e.beginUpdate();
        if (auto *p = qobject_cast<ProgrammersEngine *>(&e)) {
            p->loadText(r.text);
            p->lineBreakStyle = r.lineBreaks;
            p->writeBom = r.writeBom;
        } else {
            e.textSet(r.text);
        }
        e.encoding = r.encoding;
        e.endUpdate();
        e.setCaretXY(1, 1);
        return;
    }
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());
    const QByteArray bytes = f.readAll();
    f.close();
    const auto r = engineDecode(bytes, encoding, e.isProgrammers());
    if (!r)
        throw std::runtime_error(kNoMappingError);
    e.beginUpdate();
    if (auto *p = qobject_cast<ProgrammersEngine *>(&e)) {
        p->loadText(r->text);
        p->lineBreakStyle = r->lineBreaks;
        p->writeBom = r->writeBom;
    } else {
        e.textSet(r->text);
    }
    e.encoding = r->encoding;
    e.endUpdate();
    e.setCaretXY(1, 1);
}

void TAppForm::MemoLinesSaveToFile(int TabTag, const QString &Filename, TextEncoding MyEncoding)
{
    EditorEngine &e = need(editorOf(TabTag == -1 ? CurrentTabTag : TabTag));
    const QByteArray bytes = encodeDocument(e.textForSave(), MyEncoding, e.writeBom);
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

void TAppForm::restartApplication()
{
    Restarting = true;
    QCoreApplication::processEvents();
    m_platform->restartApplication({});
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TAppForm::closeEvent(QCloseEvent *e)
{
    e->accept();
}
