#pragma once
// The "Analysis Results" window: counts a copy of a document's text in slices
// run from a timer (progress in the status bar, the window stays responsive),
// then shows the seven tables through models, exports them as CSV, draws pie
// charts and looks words up on a synonym site.
#include "tools/Analyzer.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class TAppForm;
class TFormAnalyzeChart;

// One table of the analysis as a model (rows are formatted when shown).
class AnalysisTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    AnalysisTableModel(analyzer::Table table, const QLocale &locale, QObject *parent);
    void setResult(const analyzer::AnalysisResult *result);
    analyzer::Table table() const { return m_table; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    analyzer::Table m_table;
    QLocale m_locale;
    const analyzer::AnalysisResult *m_result = nullptr;
};

class TAnalyzetext : public QWidget
{
    Q_OBJECT
public:
    // `text` is the document's text; `sourceFile` its file name (may be empty).
    TAnalyzetext(TAppForm *owner, const QString &text, const QString &sourceFile);
    ~TAnalyzetext() override;

    QStringList AnalyzeLines;
    QString AnalyzeLetters = analyzer::defaultAnalyzeLetters();

    // The one-shot 10 ms start timer's handler: starts the analysis.
    void Timer1Timer();
    bool analysisFinished() const { return m_finished; }
    const analyzer::AnalysisResult &result() const { return m_result; }

    QString statusText() const;
    QTabWidget *pageControl() const { return m_pages; }
    QTableView *view(analyzer::Table t) const { return m_views[size_t(t)]; }
    QPushButton *exportButton(analyzer::Table t) const { return m_exportButtons[size_t(t)]; }
    QPushButton *chartButton(analyzer::Table t) const { return m_chartButtons[size_t(t)]; }
    QMenu *wordGridMenu() const { return m_wordMenu; }
    QChar csvSeparator() const { return m_csvSeparator; }

    // The "Export..." buttons.
    void ExportTable(analyzer::Table t);
    // The "Pie Chart..." buttons: "char", "word" or "line".
    TFormAnalyzeChart *ChartOlustur(const QString &kind);
    // Context menu of the word grid.
    void Synonyms1Click();
    QString DosyaAdiTavsiye(const QString &tableName) const;

    static QString synonymsBaseAddress();

private:
    void stepAnalysis();
    void finishAnalysis();
    void setStatus(const QString &text);

    QPointer<TAppForm> m_owner;
    QString m_sourceFile;
    QLocale m_locale;
    QChar m_csvSeparator;
    QTimer m_timer1;
    QTimer m_stepTimer;
    QElapsedTimer m_clock;
    std::unique_ptr<analyzer::TextAnalyzer> m_analyzer;
    analyzer::AnalysisResult m_result;
    bool m_finished = false;

    QTabWidget *m_pages = nullptr;
    QLabel *m_status = nullptr;
    QMenu *m_wordMenu = nullptr;
    std::array<QTableView *, analyzer::kTableCount> m_views{};
    std::array<AnalysisTableModel *, analyzer::kTableCount> m_models{};
    std::array<QPushButton *, analyzer::kTableCount> m_exportButtons{};
    std::array<QPushButton *, analyzer::kTableCount> m_chartButtons{};
};
