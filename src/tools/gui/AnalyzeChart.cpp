/*
 * Shows a pie chart of label/value pairs in a window of its own. The constructor builds a chart
 * with one pie series, and every call to setRows clears that series and fills it again. Rows past
 * the slice limit are summed into one last slice. Each slice gets its own colour, and each legend
 * entry is relabelled with that slice's share of the whole pie.
 */
#include "tools/gui/AnalyzeChart.h"

#include "core/Translate.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QPieLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QColor>
#include <QVBoxLayout>

TFormAnalyzeChart::TFormAnalyzeChart(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Closing frees the window, so each chart request makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormAnalyzeChart"));
    setWindowTitle(Translate("Chart"));
    auto *chart = new QChart;
    m_series = new QPieSeries(chart);
    m_series->setObjectName(QStringLiteral("Series1"));
    chart->addSeries(m_series);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("Chart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(720, 520);
}

void TFormAnalyzeChart::setRows(const std::vector<std::pair<QString, qint64>> &rows)
{
    m_series->clear();
    QList<QPieSlice *> slices;
    // With more rows than kMaxSlices, one place is kept for the summed slice: 600 rows give 499
    // slices of their own plus one for the other 101 rows, 500 in all. Exactly 500 rows give 500
    // slices and no sum.
    const size_t shown = rows.size() > size_t(kMaxSlices) ? size_t(kMaxSlices) - 1 : rows.size();
    for (size_t i = 0; i < shown; ++i) {
        // A whole long line as a label would push the pie out of the window.
        QString label = rows[i].first;
        // A 75-character label becomes its first 59 characters plus one closing character, 60 in
        // all.
        if (label.size() > kMaxLabel)
            label = label.left(kMaxLabel - 1) + QChar(0x2026);
        auto *s = new QPieSlice(label, qreal(rows[i].second));
        s->setLabelVisible(true);
        slices << s;
    }
    if (shown < rows.size()) {
        qint64 rest = 0;
        for (size_t i = shown; i < rows.size(); ++i)
            rest += rows[i].second;
        auto *s = new QPieSlice(Translate("Others"), qreal(rest));
        s->setLabelVisible(true);
        slices << s;
    }
    m_series->append(slices);
    // Qt's themes shade one hue across a pie; neighbouring slices read better
    // in hues a golden angle apart.
    for (int i = 0; i < slices.size(); ++i) {
        // Hues step by 137 degrees from 200, so slice 0 gets hue 200, slice 1 hue 337 and slice 2
        // hue 114. Saturation cycles through 150, 185 and 220, and value alternates between 235
        // and 195.
        const QColor c = QColor::fromHsv((i * 137 + 200) % 360, 150 + (i % 3) * 35, 235 - (i % 2) * 40);
        slices[i]->setBrush(c);
        slices[i]->setBorderColor(Qt::white);
    }
    // The legend gives each slice's share; the slices carry their labels.
    const auto markers = m_view->chart()->legend()->markers(m_series);
    for (QLegendMarker *m : markers) {
        if (auto *pm = qobject_cast<QPieLegendMarker *>(m)) {
            const QPieSlice *s = pm->slice();
            // percentage() is a fraction of the series total, so 0.1234 reads as 12.34% after the
            // slice label.
            pm->setLabel(QStringLiteral("%1 %2%").arg(s->label()).arg(s->percentage() * 100, 0, 'f', 2));
        }
    }
}
