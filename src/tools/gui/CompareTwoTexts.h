#pragma once
// The "Compare Two Texts" statistics window: two text boxes, and after
// "Compare" the general summary, character and word tables of each text and
// the words both share. Counting runs in slices from a timer, the caption
// showing its progress, so the window stays responsive on long texts.
#include "tools/TwoTextStatistics.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TAppForm;

// One statistics table of the window as a model.
class StatisticsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    StatisticsTableModel(twotext::Table table, const twotext::TwoTextResult *result, QObject *parent);
    void refresh();
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    twotext::Table m_table;
    const twotext::TwoTextResult *m_result;
    QLocale m_locale;
    bool m_filled = false;
};

class TCompareTwoTexts : public QWidget
{
    Q_OBJECT
public:
    explicit TCompareTwoTexts(TAppForm &owner);
    ~TCompareTwoTexts() override;

    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QLabel *Label1 = nullptr;

    // "Compare": starts counting both texts; finished() follows.
    void Button4Click();
    bool running() const { return m_analyzer != nullptr; }
    // The "Save As CSV..." buttons.
    void SaveCsv(twotext::Table t);

    const twotext::TwoTextResult &result() const { return m_result; }
    QTabWidget *pageControl() const { return m_pages; }
    QTableView *grid(twotext::Table t) const { return m_grids[size_t(t)]; }

signals:
    void finished();

private:
    void step();
    void startText(int n);

    QPointer<TAppForm> m_owner;
    QString m_caption;
    QLocale m_locale;
    twotext::TwoTextResult m_result;
    int m_text = 0;   // the text being counted, 1 or 2
    std::unique_ptr<analyzer::TextAnalyzer> m_analyzer;
    QTimer m_stepTimer;
    QTabWidget *m_pages = nullptr;
    QPushButton *m_compare = nullptr;
    std::array<QTableView *, twotext::kTableCount> m_grids{};
    std::array<StatisticsTableModel *, twotext::kTableCount> m_models{};
};
