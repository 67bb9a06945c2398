/*
 * Builds the analysis window and its table models, runs the count in time slices, then serves
 * exports, pie charts and synonym lookups from the finished result. The constructor makes one tab
 * per kTabs entry, each with a view and an AnalysisTableModel, and starts a 10 ms one-shot timer.
 * Timer1Timer then creates the TextAnalyzer, and a zero-interval timer drives stepAnalysis until
 * finishAnalysis moves the result into m_result. Every model points at that one m_result, handed
 * over only at the end. The export, chart and synonym handlers do nothing until m_finished is set.
 */
#include "tools/gui/AnalyzeText.h"

#include "commands/LineList.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "files/StateFiles.h"
#include "tools/gui/AnalyzeChart.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

using analyzer::Table;

// ---------------------------------------------------------------- model

AnalysisTableModel::AnalysisTableModel(Table table, const QLocale &locale, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_locale(locale)
{
}

// The model only keeps the pointer, so the result must outlive the model or be replaced by another
// setResult. A null pointer shows no rows.
void AnalysisTableModel::setResult(const analyzer::AnalysisResult *result)
{
    beginResetModel();
    m_result = result;
    endResetModel();
}

int AnalysisTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_result)
        return 0;
    // Qt addresses rows with int, so a longer table is capped at INT_MAX rows.
    return int(std::min<qsizetype>(analyzer::tableRowCount(*m_result, m_table), INT_MAX));
}

int AnalysisTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Any table other than the three frequency tables, such as the phrase tables, gets two
    // columns.
    switch (m_table) {
    case Table::General: return 2;
    case Table::Chars:
    case Table::Words:
    case Table::Lines: return 3;
    default: return 2;
    }
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_result || !index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // Each display or tooltip request formats its row afresh from the result, with nothing
        // cached; the tooltip shows the same text as the cell.
        const QStringList row = analyzer::tableRow(*m_result, m_table, index.row(), m_locale,
                                                   [](const QString &s) { return Translate(s); });
        return row.value(index.column());
    }
    // Every column but the first holds numbers and is right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers are 1-based row numbers.
    if (o == Qt::Vertical)
        return section + 1;
    const QStringList h = analyzer::tableHeader(m_table);
    // Sections past the header list, such as every section of the General table, get no caption.
    return section < h.size() ? Translate(h[section]) : QVariant();
}

// ---------------------------------------------------------------- window

namespace {
// One tab of the window: the table it shows, its caption, the view's object name, and the kind
// passed to ChartOlustur.
struct TabLayout {
    Table table;
    const char *caption;
    const char *view;
    const char *chartKind;  // nullptr: no pie chart
};
// Tabs appear in this order. Each table's value is also its index into the window's per-table
// arrays, so every value must be below kTableCount.
const TabLayout kTabs[analyzer::kTableCount] = {
    {Table::General, interfaceText("General"), "S1", nullptr},
    {Table::Chars, interfaceText("Char Frequency"), "S2", "char"},
    {Table::Words, interfaceText("Word Frequency"), "S3", "word"},
    {Table::Lines, interfaceText("Line Frequency"), "S4", "line"},
    {Table::Phrases2, interfaceText("2-Word Phrases"), "ListView2Word", nullptr},
    {Table::Phrases3, interfaceText("3-Word Phrases"), "ListView3Word", nullptr},
    {Table::Phrases4, interfaceText("4-Word Phrases"), "ListView4Word", nullptr},
};
} // namespace

TAnalyzetext::TAnalyzetext(TAppForm *owner, const QString &text, const QString &sourceFile)
    : QWidget(owner, Qt::Window), m_owner(owner), m_sourceFile(sourceFile)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Analyzetext"));
    setWindowTitle(Translate("Analysis Results"));
    // The text is split into lines now; the count reads these lines later, when the start timer
    // fires.
    AnalyzeLines = splitLines(text);
    // The list separator is read once, when the window is made.
    m_csvSeparator = analyzer::csvSeparatorFor(m_locale);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    for (const TabLayout &tab : kTabs) {
        // The per-table arrays are indexed by the table's value, not by tab position.
        const size_t i = size_t(tab.table);
        auto *page = new QWidget(m_pages);
        auto *layout = new QVBoxLayout(page);
        auto *view = new QTableView(page);
        view->setObjectName(QString::fromLatin1(tab.view));
        // The model is parented to the window and gets its result only in finishAnalysis, so every
        // grid stays empty until then.
        auto *model = new AnalysisTableModel(tab.table, m_locale, this);
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->horizontalHeader()->setStretchLastSection(false);
        // The first column takes the spare width; the other columns are fitted to their contents
        // once results arrive.
        view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        // The General table is a plain label and value list, so both of its headers are hidden.
        if (tab.table == Table::General) {
            view->horizontalHeader()->hide();
            view->verticalHeader()->hide();
        }
        layout->addWidget(view, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *exportButton = new QPushButton(Translate("Export..."), page);
        exportButton->setObjectName(QStringLiteral("ButtonExport%1").arg(analyzer::tableName(tab.table)));
        // The TabLayout is copied into the lambda, so the handler keeps its own table after the
        // loop moves on.
        connect(exportButton, &QPushButton::clicked, this, [this, tab] { ExportTable(tab.table); });
        // Only tabs with a chart kind get a pie button; the other tabs leave their chart-button
        // slot null.
        if (tab.chartKind) {
            auto *chartButton = new QPushButton(Translate("Pie Chart..."), page);
            chartButton->setObjectName(QStringLiteral("ButtonChart%1").arg(analyzer::tableName(tab.table)));
            const QString kind = QString::fromLatin1(tab.chartKind);
            connect(chartButton, &QPushButton::clicked, this, [this, kind] { ChartOlustur(kind); });
            buttons->addWidget(chartButton);
            m_chartButtons[i] = chartButton;
        }
        buttons->addWidget(exportButton);
        layout->addLayout(buttons);
        m_pages->addTab(page, Translate(tab.caption));
        m_views[i] = view;
        m_models[i] = model;
        m_exportButtons[i] = exportButton;
    }

    // The word grid's context menu; a right click first makes the cell under
    // the pointer current.
    QTableView *words = m_views[size_t(Table::Words)];
    m_wordMenu = new QMenu(this);
    QAction *synonyms = m_wordMenu->addAction(Translate("Synonyms"));
    synonyms->setObjectName(QStringLiteral("Synonyms1"));
    connect(synonyms, &QAction::triggered, this, [this] { Synonyms1Click(); });
    words->setContextMenuPolicy(Qt::CustomContextMenu);
    // Opening the menu on a cell makes that word current, which is the row Synonyms1Click looks
    // up. A click outside any cell keeps the previous current row.
    connect(words, &QWidget::customContextMenuRequested, this, [this, words](const QPoint &p) {
        const QModelIndex at = words->indexAt(p);
        if (at.isValid())
            words->setCurrentIndex(at);
        m_wordMenu->popup(words->viewport()->mapToGlobal(p));
    });

    auto *bar = new QStatusBar(this);
    bar->setSizeGripEnabled(true);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("StatusBar1Panel"));
    bar->addWidget(m_status, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(bar);
    resize(800, 540);

    // Because the count starts from a timer, the window appears first. Values stored in the public
    // AnalyzeLines and AnalyzeLetters right after construction are the ones counted.
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(10);
    connect(&m_timer1, &QTimer::timeout, this, &TAnalyzetext::Timer1Timer);
    m_timer1.start();
    // A zero interval fires whenever the event loop is idle, so slices run back to back while
    // other events still get through.
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, &TAnalyzetext::stepAnalysis);
}

TAnalyzetext::~TAnalyzetext() = default;

QString TAnalyzetext::statusText() const { return m_status->text(); }

void TAnalyzetext::setStatus(const QString &text) { m_status->setText(text); }

void TAnalyzetext::Timer1Timer()
{
    m_timer1.stop();
    // The guard makes a second call, whether direct or from the timer, do nothing once a count has
    // begun or ended.
    if (m_analyzer || m_finished)
        return;
    setStatus(Translate("Loading..."));
    setCursor(Qt::BusyCursor);
    // The elapsed time shown at the end runs from here, across every slice.
    m_clock.start();
    analyzer::AnalyzerOptions options;
    options.letters = AnalyzeLetters;
    m_analyzer = std::make_unique<analyzer::TextAnalyzer>(AnalyzeLines, m_locale, options);
    m_stepTimer.start();
}

void TAnalyzetext::stepAnalysis()
{
    if (!m_analyzer)
        return;
    // Work in slices of a few tens of milliseconds; the event loop runs in
    // between, so the window repaints and can be closed at any time.
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    // At least one step of 65536 runs per tick, even if that step alone takes longer than 40 ms.
    while (more && slice.elapsed() < 40)
        more = m_analyzer->step(1 << 16);
    if (more) {
        // While work remains, show the progress and wait for the next tick.
        setStatus(Translate("Loading...") + QStringLiteral(" (%1%)").arg(m_analyzer->percent()));
        return;
    }
    finishAnalysis();
}

void TAnalyzetext::finishAnalysis()
{
    m_stepTimer.stop();
    // The result must be taken before the analyzer is released, since it lives in the analyzer
    // until then.
    m_result = m_analyzer->takeResult();
    m_analyzer.reset();
    AnalyzeLines = QStringList();  // the tables hold what they show
    m_finished = true;
    // All models point to the same m_result member, which lives as long as the window.
    for (AnalysisTableModel *m : m_models)
        m->setResult(&m_result);
    for (QTableView *v : m_views)
        for (int c = 1; c < v->model()->columnCount(); ++c)
            v->resizeColumnToContents(c);
    const double seconds = double(m_clock.nsecsElapsed()) / 1e9;
    setStatus(Translate("Elapsed time: ") + QString::number(seconds, 'f', 3) + QStringLiteral(" (sec)"));
    unsetCursor();
    // When no word was found, the owner shows a warning followed by two CRs and the letters that
    // make up words.
    if (m_result.noWords() && m_owner)
        m_owner->showWarning(Translate(analyzer::kNoWordWarning) + QStringLiteral("\r\r") + AnalyzeLetters);
}

QString TAnalyzetext::DosyaAdiTavsiye(const QString &tableName) const
{
    return analyzer::DosyaAdiTavsiye(tableName, m_sourceFile);
}

void TAnalyzetext::ExportTable(Table t)
{
    // There is nothing to export before the count ends, or once the owner form is gone.
    if (!m_finished || !m_owner)
        return;
    SaveRequest req;
    req.title = Translate("Export...");
    req.fileName = DosyaAdiTavsiye(analyzer::tableName(t));
    // The dialog opens in the source file's folder when there is one.
    if (!m_sourceFile.isEmpty())
        req.folder = QFileInfo(m_sourceFile).absolutePath();
    req.filter = Translate("CSV File") + QStringLiteral(" (*.csv)");
    req.encodingIndex = -1;
    req.defaultSuffix = QStringLiteral("csv");
    if (!m_owner->dialogs().saveFileName(this, req))
        return;
    QString path = req.fileName;
    // A name without an extension gets .csv appended, so "report" becomes "report.csv".
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
        // The dialog asked about the name as typed; ask again for the real one.
        if (QFileInfo::exists(path)
            && m_owner->askYesNo(QFileInfo(path).fileName() + QLatin1Char('\r')
                                 + Translate("already exists. Do you want to replace it?"))
                   != DialogButton::Yes)
            return;
    }
    // Labels go through Translate and numbers follow the window's locale; the separator is the one
    // read at construction.
    const QString csv = analyzer::exportCsv(m_result, t, m_locale, m_csvSeparator,
                                            [](const QString &s) { return Translate(s); });
    try {
        // The file holds the fixed three-byte prefix followed by the CSV as UTF-8. A write failure
        // arrives as an exception and is shown together with the path.
        writeFileWhole(path, QByteArray("\xEF\xBB\xBF") + csv.toUtf8());
    } catch (const std::exception &e) {
        m_owner->showError(Translate("Cannot write the file:") + QLatin1Char('\r') + path
                           + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}

TFormAnalyzeChart *TAnalyzetext::ChartOlustur(const QString &kind)
{
    Table t;
    // An unknown kind returns null even before the finished check.
    if (kind == QLatin1String("char"))
        t = Table::Chars;
    else if (kind == QLatin1String("word"))
        t = Table::Words;
    else if (kind == QLatin1String("line"))
        t = Table::Lines;
    else
        return nullptr;
    if (!m_finished)
        return nullptr;
    // Rows are taken in the table's own order; setRows merges any rows beyond its limit into one
    // summed slice.
    const std::vector<analyzer::FrequencyRow> &rows =
            t == Table::Chars ? m_result.chars : t == Table::Words ? m_result.words : m_result.lines;
    std::vector<std::pair<QString, qint64>> slices;
    // The reserve is only a size hint; every row is copied, not just the first kMaxSlices.
    slices.reserve(std::min<size_t>(rows.size(), TFormAnalyzeChart::kMaxSlices));
    for (const auto &r : rows)
        slices.emplace_back(r.text, r.count);
    // A window of its own, living on when this one closes.
    auto *chart = new TFormAnalyzeChart(m_owner ? static_cast<QWidget *>(m_owner.data()) : this);
    chart->setRows(slices);
    chart->show();
    // The caller gets the window, which deletes itself when closed.
    return chart;
}

QString TAnalyzetext::synonymsBaseAddress()
{
    return QStringLiteral("https://www.synonym.com/synonyms/");
}

void TAnalyzetext::Synonyms1Click()
{
    QTableView *words = m_views[size_t(Table::Words)];
    const QModelIndex current = words->currentIndex();
    // The grid may have no current row; then nothing opens.
    if (!m_finished || !current.isValid() || !m_owner)
        return;
    const QString word = m_result.words[size_t(current.row())].text;
    // The word is percent-encoded as UTF-8, appended to the base address, and opened through the
    // owner's platform layer.
    m_owner->platform().openUrl(QUrl(synonymsBaseAddress() + QString::fromLatin1(QUrl::toPercentEncoding(word))));
}
