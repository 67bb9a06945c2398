#pragma once
// The "Customize Tool Bar" window: every tool bar item with its status
// ("Visible" or "Invisible"), reordered with the move buttons or by dragging.
// Save asks to restart, writes toolbar.txt whole and restarts; the new layout
// applies at the next start.
#include "appearance/ToolBarFile.h"

#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TAppForm;

class TFormCustomizeToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCustomizeToolBar(TAppForm &owner);

    QTreeWidget *ListView1 = nullptr;   // columns "Item" and "Status"

    // The rows as listed now.
    std::vector<ToolBarRow> rows() const;

    // The selected row (the current one) one place up or down, or to either end.
    void MoveUpClick();
    void MoveDownClick();
    void MoveTopClick();
    void MoveBottomClick();
    // Every selected row.
    void MakeVisibleClick();
    void MakeInvisibleClick();
    // "Restart Application?"; on Yes writes toolbar.txt and restarts.
    void SaveClick();

private:
    void fill(const std::vector<ToolBarRow> &rows);
    void markVisible(QTreeWidgetItem *item, bool visible);
    void moveCurrentTo(int position);
    void markSelected(bool visible);

    QPointer<TAppForm> m_owner;
};
