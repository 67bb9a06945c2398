#pragma once
// The "Chart" window: a pie of one frequency table, a slice per row.
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QChartView;
class QPieSeries;

class TFormAnalyzeChart : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAnalyzeChart(QWidget *parent = nullptr);

    // Adds one slice per (label, value), in order; the legend shows each
    // slice's share. At most kMaxSlices slices: the rest form one last slice
    // "Others", as a pie of more pieces is neither drawable nor readable.
    void setRows(const std::vector<std::pair<QString, qint64>> &rows);

    static constexpr int kMaxSlices = 500;
    static constexpr int kMaxLabel = 60;

    QPieSeries *series() const { return m_series; }
    QChartView *chartView() const { return m_view; }

private:
    QChartView *m_view = nullptr;
    QPieSeries *m_series = nullptr;
};
