// The "Text Compare" window (see FormTextCompare.h).
#include "tools/gui/FormTextCompare.h"

#include "core/Translate.h"
#include "core/gui/AppForm.h"
#include "files/TextEncoding.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

// ---------------------------------------------------------------- model

void CompareGridModel::show(const CompareSource *source1, const CompareSource *source2,
                            const std::vector<TCompareRec> *records)
{
    // The model keeps raw pointers only, so the caller must keep the sources and records alive
    // until the next show().
    beginResetModel();
    m_source1 = source1;
    m_source2 = source2;
    m_records = records;
    endResetModel();
}

int CompareGridModel::kindOf(int row) const
{
    // -1 means no kind: either there is no comparison result yet, or the row lies outside it.
    if (!m_records || row < 0 || size_t(row) >= m_records->size())
        return -1;
    return (*m_records)[size_t(row)].Kind;
}

int CompareGridModel::rowCount(const QModelIndex &parent) const
{
    // There are no rows until both sources are set.
    if (parent.isValid() || !m_source1 || !m_source2)
        return 0;
    // After a comparison there is one row per record. Before one, line i of both texts sits side
    // by side, with as many rows as the longer text: 10 and 7 lines give 10 rows, and rows 7 to 9
    // are empty on the right.
    if (m_records)
        return int(m_records->size());
    return int(std::max(m_source1->size(), m_source2->size()));
}

int CompareGridModel::columnCount(const QModelIndex &parent) const
{
    // There are four columns: the number and text columns of each side.
    return parent.isValid() ? 0 : 4;
}

QColor CompareGridModel::kindColor(TChangeKind kind)
{
    // Each change kind gets its own light colour; unchanged rows and anything else are white.
    switch (kind) {
    case ckAdd: return QColor(0xAA, 0xAA, 0xFF);
    case ckDelete: return QColor(0xFF, 0xAA, 0xAA);
    case ckModify: return QColor(0xAA, 0xFF, 0xAA);
    case ckNone: break;
    }
    return QColor(Qt::white);
}

QVariant CompareGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source1)
        return {};
    const int row = index.row();
    const int col = index.column();
    // The kind depends on the row only, but the background is set only in the two text columns.
    if (role == KindRole)
        return kindOf(row);
    if (role == Qt::BackgroundRole) {
        const int kind = kindOf(row);
        if ((col == Line1 || col == Line2) && kind >= 0)
            return kindColor(TChangeKind(kind));
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    // Which line of which text the cell shows, or none.
    const bool first = col == Number1 || col == Line1;
    const CompareSource &s = first ? *m_source1 : *m_source2;
    qsizetype line = row;
    // With records, each row maps through its record. An added line has no line on the left, and a
    // deleted one has none on the right.
    if (m_records) {
        const TCompareRec &r = (*m_records)[size_t(row)];
        if ((first && r.Kind == ckAdd) || (!first && r.Kind == ckDelete))
            return QString();
        line = first ? r.oldIndex1 : r.oldIndex2;
    }
    // A row past the end of the shorter text shows nothing.
    if (line < 0 || line >= s.size())
        return QString();
    // Numbers are 1-based, so index 0 shows 1.
    if (col == Number1 || col == Number2)
        return QString::number(line + 1);
    return s.line(line).toString();
}

// ---------------------------------------------------------------- cells

namespace {

// Draws every cell itself: kind colours in the text columns, highlight only in
// the number columns of the selected row, thin separating lines.
class CompareCellDelegate : public QStyledItemDelegate
{
public:
    CompareCellDelegate(const CompareGridModel *model, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const bool selected = option.state & QStyle::State_Selected;
        const bool number = col == CompareGridModel::Number1 || col == CompareGridModel::Number2;
        const QRect r = option.rect;
        // Before any result the grid is white. After one, cells take the palette's window colour
        // unless a kind colour applies below.
        QColor bg = m_model->hasResult() ? option.palette.color(QPalette::Window) : QColor(Qt::white);
        QColor fg = Qt::black;
        // Selection shows only in the number columns; the text columns keep their kind colour, so
        // the change stays visible.
        if (selected && number) {
            bg = option.palette.color(QPalette::Highlight);
            fg = option.palette.color(QPalette::HighlightedText);
        } else if (!number) {
            const int kind = m_model->kindOf(index.row());
            if (kind >= 0)
                bg = CompareGridModel::kindColor(TChangeKind(kind));
        }
        p->save();
        p->fillRect(r, bg);
        p->setPen(fg);
        p->setFont(option.font);
        p->drawText(r.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        // Separators appear only when some text is loaded: a light line left of each text column,
        // a dark one right of Line1 dividing the halves, and a white one right of each number
        // column.
        if (!m_model->bothEmpty()) {
            if (!number) {
                p->setPen(QColor(0xC0, 0xC0, 0xC0));
                p->drawLine(r.topLeft(), r.bottomLeft());
                if (col == CompareGridModel::Line1) {
                    p->setPen(QColor(0x33, 0x33, 0x33));
                    p->drawLine(r.topRight(), r.bottomRight());
                }
            } else {
                p->setPen(Qt::white);
                p->drawLine(r.topRight(), r.bottomRight());
            }
        }
        // The dotted outline starts at the viewport's left edge, not the cell's. It stops one
        // pixel short of the right and bottom edges so the pen stays inside.
        if (selected && !number) {
            QPen pen(Qt::black);
            pen.setStyle(Qt::DotLine);
            p->setPen(pen);
            p->drawRect(QRect(QPoint(0, r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
        }
        p->restore();
    }

private:
    const CompareGridModel *m_model;
};

// The file's text as opening a document reads it (byte-order mark honoured).
QString readText(const QString &fileName, bool *ok)
{
    QFile f(fileName);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    return decodeDocument(f.readAll()).text;
}

} // namespace

// ---------------------------------------------------------------- window

struct TFormTextCompare::Run {
    // Holds the work of one comparison, owned by the window and handed to the worker. The GUI
    // thread reads its results only after the thread has finished, and the sources must outlive
    // it.
    const CompareSource *source1 = nullptr;
    const CompareSource *source2 = nullptr;
    // This is false when the window's hashes were still valid and were moved in.
    bool rehash = true;
    bool ignoreCase = false;
    bool ignoreWhiteSpace = false;
    TDiffAlgorithm algorithm = algNP;
    std::vector<quint32> hashes1, hashes2;
    std::unique_ptr<TDiff> diff = std::make_unique<TDiff>();
    // The GUI thread sets this to stop the run, and both hashing and the engine's hook poll it.
    std::atomic<bool> cancel{false};
    QString error;

    void work()
    {
        // Hashing polls cancel as well, and a cancelled run returns before the engine starts.
        if (rehash) {
            hashes1 = hashCompareSource(*source1, ignoreCase, ignoreWhiteSpace, QLocale(), &cancel);
            hashes2 = hashCompareSource(*source2, ignoreCase, ignoreWhiteSpace, QLocale(), &cancel);
        }
        if (cancel)
            return;
        // The engine checks its own flag at its fixed intervals.
        diff->SetProgressHook([this] {
            if (cancel.load(std::memory_order_relaxed))
                diff->Cancel();
        });
        // An engine error is kept as text for the GUI thread instead of leaving the thread as an
        // exception.
        try {
            diff->Execute(hashes1, hashes2, algorithm);
        } catch (const EDiffError &e) {
            error = QString::fromUtf8(e.what());
        }
    }
};

// Diff starts as an empty engine, so clearResult has an engine to clear before any comparison.
TFormTextCompare::TFormTextCompare(TAppForm *owner)
    : QWidget(owner, Qt::Window), m_owner(owner), Diff(std::make_unique<TDiff>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormTextCompare"));
    setWindowTitle(Translate("Text Compare"));
    resize(900, 600);

    auto *top = new QHBoxLayout;
    ButtonPrevious = new QPushButton(Translate("Previous"), this);
    ButtonPrevious->setObjectName(QStringLiteral("Button1"));
    ButtonNext = new QPushButton(Translate("Next"), this);
    ButtonNext->setObjectName(QStringLiteral("Button2"));
    CheckBoxIgnoreCase = new QCheckBox(Translate("Ignore Case"), this);
    CheckBoxIgnoreCase->setObjectName(QStringLiteral("CheckBoxIgnoreCase"));
    CheckBoxIgnoreWhiteSpace = new QCheckBox(Translate("Ignore Whitespace"), this);
    CheckBoxIgnoreWhiteSpace->setObjectName(QStringLiteral("CheckBoxIgnoreWhiteSpace"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Item order matters: index 1 selects algND in ComboBox1Change, and anything else selects
    // algNP.
    ComboBox1->addItems({Translate("Sequence Comparison Algorithm"), Translate("Difference Algorithm")});
    for (QWidget *w : std::initializer_list<QWidget *>{ButtonPrevious, ButtonNext, CheckBoxIgnoreCase,
                                                       CheckBoxIgnoreWhiteSpace, ComboBox1})
        top->addWidget(w);
    top->addStretch();
    connect(ButtonPrevious, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ButtonNext, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(CheckBoxIgnoreCase, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    connect(CheckBoxIgnoreWhiteSpace, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

    m_model = new CompareGridModel(this);
    // With no records yet, the grid shows the two texts line by line.
    m_model->show(&source1, &source2, nullptr);
    ResultGrid = new QTableView(this);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    ResultGrid->setFont(mono);
    ResultGrid->horizontalHeader()->hide();
    ResultGrid->verticalHeader()->hide();
    // Fixed row heights keep a million rows as cheap as ten.
    ResultGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The same 17 pixels is the row height that visibleRows divides by.
    ResultGrid->verticalHeader()->setDefaultSectionSize(17);
    ResultGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ResultGrid->setShowGrid(false);
    ResultGrid->setWordWrap(false);
    ResultGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ResultGrid->setModel(m_model);
    // The delegate paints every cell, reading the kinds from the model.
    ResultGrid->setItemDelegate(new CompareCellDelegate(m_model, ResultGrid));
    // Resizes of the viewport reach eventFilter, which refits the columns.
    ResultGrid->viewport()->installEventFilter(this);

    auto *menu = new QMenu(this);
    QAction *copy = menu->addAction(Translate("Copy"));
    copy->setObjectName(QStringLiteral("Copy1"));
    connect(copy, &QAction::triggered, this, [this] { Copy1Click(); });
    ResultGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ResultGrid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(ResultGrid->viewport()->mapToGlobal(p)); });

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (QLabel *&panel : m_panels) {
        panel = new QLabel(status);
        panel->setMinimumWidth(100);
        status->addWidget(panel);
    }
    m_busy = new QProgressBar(status);
    m_busy->setRange(0, 0);   // no measure of the engine's progress: a busy bar
    m_busy->setMaximumWidth(160);
    m_busy->setFormat(Translate("Comparing..."));
    m_busy->hide();
    status->addPermanentWidget(m_busy);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(top);
    layout->addWidget(ResultGrid, 1);
    layout->addWidget(status);
    resizeColumns();
}

TFormTextCompare::~TFormTextCompare()
{
    // The worker reads source1 and source2, so it must stop before these members go.
    stopComparison();
}

void TFormTextCompare::OpenFile1(const QString &fileName) { openFile(1, fileName); }
void TFormTextCompare::OpenFile2(const QString &fileName) { openFile(2, fileName); }

void TFormTextCompare::openFile(int side, const QString &fileName)
{
    // A missing file changes nothing: the old text and result stay as they are.
    if (!QFile::exists(fileName))
        return;
    // A running comparison reads the sources, so it stops before one of them is replaced.
    stopComparison();
    clearResult();
    CompareSource &s = side == 1 ? source1 : source2;
    (side == 1 ? hashlist1 : hashlist2).clear();
    bool ok = false;
    QString text = readText(fileName, &ok);
    s = splitCompareSource(std::move(text));
    m_hashesStale = true;
    m_model->show(&source1, &source2, nullptr);
    resizeColumns();
}

void TFormTextCompare::clearResult()
{
    Diff->Clear();
    for (QLabel *p : m_panels)
        p->clear();
    m_model->show(&source1, &source2, nullptr);
}

void TFormTextCompare::CompareNow()
{
    // Both texts must have lines, and only one comparison runs at a time.
    if (source1.empty() || source2.empty() || m_worker)
        return;
    // Each comparison gets a new Run. Still-valid hashes are moved into it and come back in
    // finishComparison.
    m_run = std::make_unique<Run>();
    m_run->source1 = &source1;
    m_run->source2 = &source2;
    m_run->rehash = m_hashesStale;
    m_run->ignoreCase = CheckBoxIgnoreCase->isChecked();
    m_run->ignoreWhiteSpace = CheckBoxIgnoreWhiteSpace->isChecked();
    m_run->algorithm = FDiffAlgorithm;
    if (!m_hashesStale) {
        m_run->hashes1 = std::move(hashlist1);
        m_run->hashes2 = std::move(hashlist2);
    }
    Run *run = m_run.get();
    // The thread gets a raw pointer; m_run keeps the Run alive until finishComparison or
    // stopComparison takes it after the thread has ended.
    m_worker = QThread::create([run] { run->work(); });
    connect(m_worker, &QThread::finished, this, &TFormTextCompare::finishComparison);
    setBusy(true);
    m_worker->start();
}

void TFormTextCompare::finishComparison()
{
    // A finished signal is ignored for a worker that is already gone or still running.
    if (!m_worker || !m_worker->isFinished())
        return;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    std::unique_ptr<Run> run = std::move(m_run);
    setBusy(false);
    // The hashes come back even when the engine failed, so the next run reuses them.
    hashlist1 = std::move(run->hashes1);
    hashlist2 = std::move(run->hashes2);
    m_hashesStale = false;
    // The run's engine, holding the compare list the grid will show, replaces the window's engine.
    Diff = std::move(run->diff);
    // On an engine error only the message is shown; the grid gets no new result.
    if (!run->error.isEmpty()) {
        if (m_owner)
            m_owner->showError(run->error);
        return;
    }
    m_model->show(&source1, &source2, &Diff->CompareList());
    const TDiffStats s = Diff->DiffStats();
    m_panels[0]->setText(Translate(" Matches: ") + QString::number(s.matches));
    m_panels[1]->setText(Translate(" Modifies: ") + QString::number(s.modifies));
    m_panels[2]->setText(Translate(" Adds: ") + QString::number(s.adds));
    m_panels[3]->setText(Translate(" Deletes: ") + QString::number(s.deletes));
    resizeColumns();
    emit compared();
}

void TFormTextCompare::stopComparison()
{
    if (!m_worker)
        return;
    // The worker is disconnected first, so the ending thread does not call finishComparison for a
    // run that is dropped here.
    disconnect(m_worker, nullptr, this, nullptr);
    // Hashing and the engine poll this flag, so wait returns soon after.
    m_run->cancel = true;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // The engine's hashes may be partial: compute them again next time.
    m_run.reset();
    m_hashesStale = true;
    setBusy(false);
}

void TFormTextCompare::setBusy(bool busy)
{
    // The options must not restart the engine while it runs.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBoxIgnoreCase, CheckBoxIgnoreWhiteSpace, ComboBox1,
                                                       ButtonPrevious, ButtonNext})
        w->setEnabled(!busy);
    m_busy->setVisible(busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFormTextCompare::CheckBoxClick()
{
    if (m_worker)
        return;
    clearResult();
    // Case and whitespace options change the hashes, so the hashes are computed again.
    m_hashesStale = true;
    CompareNow();
}

void TFormTextCompare::ComboBox1Change()
{
    if (m_worker)
        return;
    // Only the algorithm changes here, so the hashes stay valid and are reused.
    FDiffAlgorithm = ComboBox1->currentIndex() == 1 ? algND : algNP;
    clearResult();
    CompareNow();
}

QStringList TFormTextCompare::statusPanels() const
{
    QStringList out;
    for (const QLabel *p : m_panels)
        out << p->text();
    return out;
}

bool TFormTextCompare::eventFilter(QObject *watched, QEvent *e)
{
    // The text columns share the grid's width whenever it changes.
    if (e->type() == QEvent::Resize && watched == ResultGrid->viewport())
        resizeColumns();
    return QWidget::eventFilter(watched, e);
}

void TFormTextCompare::resizeColumns()
{
    // Line numbers of a long text would not fit the usual 40 pixels.
    const qsizetype most = std::max(source1.size(), source2.size());
    // The number columns fit the widest line number. With 123456 lines the width is the advance of
    // "123456" plus 8 pixels, never under 40. A 900-pixel viewport with 40-pixel numbers gives
    // each text column (900 - 80) / 2 = 410.
    const int numbers = std::max(40, ResultGrid->fontMetrics().horizontalAdvance(QString::number(most)) + 8);
    const int text = std::max(0, (ResultGrid->viewport()->width() - 2 * numbers) / 2);
    ResultGrid->setColumnWidth(CompareGridModel::Number1, numbers);
    ResultGrid->setColumnWidth(CompareGridModel::Line1, text);
    ResultGrid->setColumnWidth(CompareGridModel::Number2, numbers);
    ResultGrid->setColumnWidth(CompareGridModel::Line2, text);
}

int TFormTextCompare::visibleRows() const
{
    // Counts the rows that fit at 17 pixels each, at least 1 so the scrolling arithmetic never
    // works with zero.
    return std::max(1, ResultGrid->viewport()->height() / 17);
}

int TFormTextCompare::selectedRow() const
{
    const QModelIndex i = ResultGrid->currentIndex();
    // When there is no current row, row 0 is used.
    return i.isValid() ? i.row() : 0;
}

void TFormTextCompare::selectRow(int row)
{
    ResultGrid->setCurrentIndex(m_model->index(row, 0));
    // Both the current index and the row selection are set, so the keyboard position and the
    // painted selection agree.
    ResultGrid->selectRow(row);
}

void TFormTextCompare::Button2Click()
{
    const int n = m_model->rowCount();
    const int row = selectedRow();
    // There is nothing to do on the last row.
    if (n == 0 || row >= n - 1)
        return;
    // Skips the rest of the current block of one kind, then any unchanged rows, landing on the
    // first row of the next change. With the kinds none, add, add, none, delete, it stops at row 4
    // when started from row 1.
    const int kind = m_model->kindOf(row);
    int i = row;
    while (i < n && m_model->kindOf(i) == kind)
        ++i;
    while (i < n && m_model->kindOf(i) == ckNone)
        ++i;
    // With no later change, it stops on the last row.
    i = std::min(i, n - 1);
    selectRow(i);
    const int topRow = ResultGrid->verticalScrollBar()->value();
    // Scrolls only when the row is below the view. The row is put at the top, but the view goes no
    // further than the last full page.
    if (i >= topRow + visibleRows())
        ResultGrid->verticalScrollBar()->setValue(std::max(0, std::min(i, n - visibleRows())));
}

void TFormTextCompare::Button1Click()
{
    const int row = selectedRow();
    if (m_model->rowCount() == 0 || row <= 0)
        return;
    // Walks back over the current block and any unchanged rows, landing on the last row of the
    // previous change. With the kinds above, it stops at row 2 when started from row 4.
    const int kind = m_model->kindOf(row);
    int i = row;
    while (i >= 0 && m_model->kindOf(i) == kind)
        --i;
    while (i >= 0 && m_model->kindOf(i) == ckNone)
        --i;
    // -1 means there is no earlier change, so the first row is chosen.
    i = std::max(i, 0);
    selectRow(i);
    // Scrolls only when the row is above the view, leaving it at the bottom.
    if (i < ResultGrid->verticalScrollBar()->value())
        ResultGrid->verticalScrollBar()->setValue(std::max(0, i - visibleRows() + 1));
}

void TFormTextCompare::Copy1Click()
{
    const QModelIndexList rows = ResultGrid->selectionModel()->selectedRows();
    // Copies only when exactly one row is selected.
    if (rows.size() != 1 || !m_owner)
        return;
    QString text;
    // Copies both numbers and both texts, each followed by a space; an empty cell still adds its
    // space.
    for (int c = 0; c < 4; ++c)
        text += m_model->index(rows.first().row(), c).data().toString() + QLatin1Char(' ');
    qsizetype end = text.size();
    // Trailing spaces, tabs and control characters (code 32 and below) are cut, including those at
    // the end of the right-hand text.
    while (end > 0 && text.at(end - 1).unicode() <= 32)
        --end;
    text.truncate(end);
    m_owner->platform().setClipboardText(text);
}
