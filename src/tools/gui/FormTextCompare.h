#pragma once
// The "Text Compare" window: two texts aligned row by row, coloured by change
// kind, with the totals in the status bar. The grid is a view over a model
// that makes each row when it is shown, so a million-line comparison costs no
// widget item per cell; the comparison runs on a worker thread (the window
// stays live, a busy bar shows it working) and its result lands in one step.
#include "textdiff/Diff.h"
#include "tools/CompareSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <array>
#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;
class TAppForm;

// The four grid columns over the two sources and, once compared, the records.
class CompareGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number1, Line1, Number2, Line2 };
    static constexpr int KindRole = Qt::UserRole + 1;   // the row's TChangeKind, -1 before a result

    using QAbstractTableModel::QAbstractTableModel;
    // records == nullptr: the two texts listed unaligned.
    void show(const CompareSource *source1, const CompareSource *source2,
              const std::vector<TCompareRec> *records);
    bool hasResult() const { return m_records != nullptr; }
    bool bothEmpty() const { return (!m_source1 || m_source1->empty()) && (!m_source2 || m_source2->empty()); }
    int kindOf(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    static QColor kindColor(TChangeKind kind);

private:
    const CompareSource *m_source1 = nullptr;
    const CompareSource *m_source2 = nullptr;
    const std::vector<TCompareRec> *m_records = nullptr;
};

class TFormTextCompare : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTextCompare(TAppForm *owner);
    ~TFormTextCompare() override;

    // Loads a side from a file (a missing file changes nothing) and lists both
    // texts unaligned.
    void OpenFile1(const QString &fileName);
    void OpenFile2(const QString &fileName);
    // Starts the comparison (nothing when a side is empty); compared() is
    // emitted when its result is shown.
    void CompareNow();
    bool comparing() const { return m_worker != nullptr; }

    void Button1Click();   // "Previous"
    void Button2Click();   // "Next"
    void Copy1Click();     // context menu "Copy"
    void CheckBoxClick();  // either option box
    void ComboBox1Change();

    TDiffAlgorithm diffAlgorithm() const { return FDiffAlgorithm; }
    const TDiff &diff() const { return *Diff; }
    QStringList statusPanels() const;
    QTableView *grid() const { return ResultGrid; }
    CompareGridModel *gridModel() const { return m_model; }
    QCheckBox *ignoreCaseBox() const { return CheckBoxIgnoreCase; }
    QCheckBox *ignoreWhiteSpaceBox() const { return CheckBoxIgnoreWhiteSpace; }
    QComboBox *algorithmList() const { return ComboBox1; }
    const CompareSource &source(int side) const { return side == 1 ? source1 : source2; }

signals:
    void compared();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void openFile(int side, const QString &fileName);
    void clearResult();
    void finishComparison();
    void stopComparison();
    void setBusy(bool busy);
    void resizeColumns();
    int visibleRows() const;
    void selectRow(int row);
    int selectedRow() const;

    QPointer<TAppForm> m_owner;
    std::unique_ptr<TDiff> Diff;
    CompareSource source1, source2;
    std::vector<quint32> hashlist1, hashlist2;
    bool m_hashesStale = true;
    TDiffAlgorithm FDiffAlgorithm = algNP;

    // The running comparison: its own engine and hashes, handed over when done.
    struct Run;
    std::unique_ptr<Run> m_run;
    QThread *m_worker = nullptr;

    QTableView *ResultGrid = nullptr;
    CompareGridModel *m_model = nullptr;
    QPushButton *ButtonPrevious = nullptr;
    QPushButton *ButtonNext = nullptr;
    QCheckBox *CheckBoxIgnoreCase = nullptr;
    QCheckBox *CheckBoxIgnoreWhiteSpace = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QProgressBar *m_busy = nullptr;
    std::array<QLabel *, 4> m_panels{};
};
