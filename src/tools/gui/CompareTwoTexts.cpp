// The "Compare Two Texts" statistics window (see CompareTwoTexts.h).
#include "tools/gui/CompareTwoTexts.h"

#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "files/StateFiles.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

using twotext::Table;

// The model reads the window's result through this pointer but shows counts only after the first
// refresh.
StatisticsTableModel::StatisticsTableModel(Table table, const twotext::TwoTextResult *result, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_result(result)
{
}

void StatisticsTableModel::refresh()
{
    // The reset makes the views re-read rows and columns once a compare ends; m_filled stays true
    // from then on.
    beginResetModel();
    m_filled = true;
    endResetModel();
}

int StatisticsTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_filled)
        return m_table == Table::General1 || m_table == Table::General2 ? 7 : 0;
    return int(std::min<qsizetype>(twotext::tableRowCount(*m_result, m_table), INT_MAX));
}

int StatisticsTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The General tables have a label and a value; the other tables have the char or word, its
    // usage and its percent.
    return m_table == Table::General1 || m_table == Table::General2 ? 2 : 3;
}

QVariant StatisticsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole) {
        // Until the first compare, only column 0 shows a label; a row past the label list reads
        // empty.
        if (!m_filled)
            return index.column() == 0 ? Translate(analyzer::generalLabels().value(index.row())) : QString();
        // Rows are formatted on every request, using Translate for the labels and the model's own
        // default-constructed locale.
        return twotext::tableRow(*m_result, m_table, index.row(), m_locale,
                                 [](const QString &s) { return Translate(s); })
            .value(index.column());
    }
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant StatisticsTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    // No row numbers are shown, only horizontal headers get text, and the General tables have
    // none.
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return {};
    const QStringList h = twotext::tableHeader(m_table);
    return section < h.size() ? Translate(h[section]) : QVariant();
}

namespace {
// One statistics tab: its table, its caption and its grid's object name.
struct StatisticsPage {
    Table table;
    const char *caption;
    const char *grid;
};
// In page order.
const StatisticsPage kPages[] = {
    {Table::General1, interfaceText("General1"), "S1"},        {Table::General2, interfaceText("General2"), "S4"},
    {Table::Chars1, interfaceText("Char Frequency1"), "S2"},   {Table::Chars2, interfaceText("Char Frequency2"), "S5"},
    {Table::Words1, interfaceText("Word Frequency1"), "S3"},   {Table::Words2, interfaceText("Word Frequency2"), "S6"},
};
} // namespace

TCompareTwoTexts::TCompareTwoTexts(TAppForm &owner) : QWidget(&owner, Qt::Window), m_owner(&owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CompareTwoTexts"));
    m_caption = Translate("Compare Two Texts");
    setWindowTitle(m_caption);
    resize(760, 520);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto *texts = new QWidget(m_pages);
    auto *textsLayout = new QVBoxLayout(texts);
    auto *boxes = new QHBoxLayout;
    Memo1 = new QPlainTextEdit(QStringLiteral("Text1"), texts);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2 = new QPlainTextEdit(QStringLiteral("Text2"), texts);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    boxes->addWidget(Memo1, 1);
    boxes->addWidget(Memo2, 1);
    textsLayout->addLayout(boxes);
    m_compare = new QPushButton(Translate("Compare"), texts);
    m_compare->setObjectName(QStringLiteral("Button4"));
    QFont bold = m_compare->font();
    bold.setBold(true);
    m_compare->setFont(bold);
    connect(m_compare, &QPushButton::clicked, this, [this] { Button4Click(); });
    textsLayout->addWidget(m_compare, 0, Qt::AlignLeft);
    m_pages->addTab(texts, Translate("Texts"));

    for (const StatisticsPage &page : kPages) {
        auto *w = new QWidget(m_pages);
        auto *layout = new QVBoxLayout(w);
        auto *grid = new QTableView(w);
        grid->setObjectName(QString::fromLatin1(page.grid));
        // Every model shares the window's m_result. The same-words table has no grid, so its slot
        // in m_models stays null.
        auto *model = new StatisticsTableModel(page.table, &m_result, this);
        grid->setModel(model);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
        grid->horizontalHeader()->setStretchLastSection(true);
        // The General grids also hide the column header, since their rows are labels.
        if (page.table == Table::General1 || page.table == Table::General2)
            grid->horizontalHeader()->hide();
        layout->addWidget(grid);
        auto *save = new QPushButton(Translate("Save As CSV..."), w);
        const Table t = page.table;
        // The table is captured by value, so each button saves its own table.
        connect(save, &QPushButton::clicked, this, [this, t] { SaveCsv(t); });
        layout->addWidget(save, 0, Qt::AlignRight);
        m_pages->addTab(w, Translate(page.caption));
        // Grids and models are stored by table value, not by tab order, which alternates between
        // the two texts.
        m_grids[size_t(t)] = grid;
        m_models[size_t(t)] = model;
    }

    auto *same = new QWidget(m_pages);
    auto *sameLayout = new QVBoxLayout(same);
    Memo3 = new QPlainTextEdit(same);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    // The label reads 0 / 0 until a compare sets it.
    Label1 = new QLabel(QStringLiteral("0 / 0"), same);
    Label1->setObjectName(QStringLiteral("Label1"));
    sameLayout->addWidget(Memo3);
    auto *sameButtons = new QHBoxLayout;
    sameButtons->addWidget(Label1);
    sameButtons->addStretch();
    auto *saveSame = new QPushButton(Translate("Save As CSV..."), same);
    connect(saveSame, &QPushButton::clicked, this, [this] { SaveCsv(Table::SameWords); });
    sameButtons->addWidget(saveSame);
    sameLayout->addLayout(sameButtons);
    m_pages->addTab(same, Translate("Same Words"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    // A zero-interval timer runs step whenever the event loop is idle. It runs only while an
    // analyzer exists, which step relies on.
    m_stepTimer.setInterval(0);
    connect(&m_stepTimer, &QTimer::timeout, this, [this] { step(); });
}

TCompareTwoTexts::~TCompareTwoTexts() = default;

void TCompareTwoTexts::Button4Click()
{
    // A click while a count is running is ignored.
    if (m_analyzer)
        return;
    // The old result is cleared before text 1 is counted. The Compare button stays disabled until
    // both texts are done.
    m_result = {};
    m_compare->setEnabled(false);
    setCursor(Qt::BusyCursor);
    startText(1);
}

void TCompareTwoTexts::startText(int n)
{
    m_text = n;
    // Each text is read from its box when its own count starts, so text 2 is read only after text
    // 1 is finished.
    const QString text = (n == 1 ? Memo1 : Memo2)->toPlainText();
    // The statistics options set keepWordOrder, which sameWords needs later.
    m_analyzer = std::make_unique<analyzer::TextAnalyzer>(text, m_locale, twotext::statisticsOptions());
    m_stepTimer.start();
}

void TCompareTwoTexts::step()
{
    // Slices small enough to keep the window responsive between them.
    if (m_analyzer->step(1 << 18)) {
        // Progress goes in the title, held at 99 so that 100% never shows before the end.
        setWindowTitle(QString::number(std::min(m_analyzer->percent(), 99)) + QLatin1Char('%'));
        return;
    }
    (m_text == 1 ? m_result.text1 : m_result.text2) = m_analyzer->takeResult();
    // The title returns to the caption after each text.
    setWindowTitle(m_caption);
    if (m_text == 1) {
        // Once text 1 is done, the new analyzer replaces the old one and the same timer keeps
        // running.
        startText(2);
        return;
    }
    m_stepTimer.stop();
    m_analyzer.reset();
    // The shared words come in text 1's first-seen order.
    m_result.sameWords = twotext::sameWords(m_result.text1, m_result.text2);
    // The null check skips the same-words slot, which has no model.
    for (StatisticsTableModel *m : m_models)
        if (m)
            m->refresh();
    // Each run lists the shared words afresh instead of appending them again.
    Memo3->setPlainText(m_result.sameWords.join(QLatin1Char('\n')));
    // The label is built from the number of lines put in the box and from both results.
    Label1->setText(twotext::sameWordsLabel(m_result.sameWords.size(), m_result));
    m_compare->setEnabled(true);
    unsetCursor();
    // Tells listeners that both texts and the shared words are ready.
    emit finished();
}

void TCompareTwoTexts::SaveCsv(Table t)
{
    // Saving is refused while a count runs; before any compare, the empty result is written.
    if (!m_owner || m_analyzer)
        return;
    SaveRequest req;
    req.title = Translate("Save As CSV...");
    req.fileName = twotext::tableFileName(t);
    req.filter = Translate("CSV File") + QStringLiteral(" (*.csv)");
    req.encodingIndex = -1;
    req.defaultSuffix = QStringLiteral("csv");
    if (!m_owner->dialogs().saveFileName(this, req))
        return;
    QString path = req.fileName;
    // Only a name with no extension gets .csv appended.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // The separator is taken from the locale again on each save.
    const QString csv = twotext::exportCsv(m_result, t, m_locale, analyzer::csvSeparatorFor(m_locale),
                                           [](const QString &s) { return Translate(s); });
    // The fixed three-byte prefix comes first, then the CSV as UTF-8.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
    try {
        // Write failures arrive as exceptions and are reported together with the path.
        writeFileWhole(path, bytes);
    } catch (const std::exception &e) {
        m_owner->showError(Translate("Cannot write the file:") + QLatin1Char('\r') + path + QLatin1Char('\r')
                           + QString::fromUtf8(e.what()));
    }
}
