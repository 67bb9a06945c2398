#pragma once
// The "Compare Side by Side" chooser: two lists of the open tabs; "Compare"
// saves both documents to scratch files in the data folder and opens a Text
// Compare window on them. While the chooser is not active a one-second timer
// keeps the lists in step with the tabs; each entry holds its tab's tag, so a
// tab closed or moved since then never puts another document in its place.
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QPushButton;
class TAppForm;
class TFormTextCompare;

class TFormSideBySide : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSideBySide(TAppForm &owner);

    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QTimer TimerRefresh;

    void TimerRefreshTimer();
    // "Compare": the new Text Compare window, or nullptr when a save failed.
    TFormTextCompare *Button1Click();

protected:
    void changeEvent(QEvent *e) override;

private:
    // Saves the document of the tab `tag` as UTF-8 with a mark, readable by the owner only.
    bool saveScratch(int tag, const QString &fileName);

    QPointer<TAppForm> m_owner;
};
