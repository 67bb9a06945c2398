// The Customize Tool Bar window.
#include "appearance/gui/FormCustomizeToolBar.h"

#include "core/gui/AppForm.h"
#include "core/gui/ToolBarLayout.h"
#include "files/StateFiles.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Visibility is stored as a bool in column 0's data. The Status text is only for display, and
// rows() reads this role.
constexpr int kVisibleRole = Qt::UserRole;

// A dropped row stays the selected one, as after the move buttons.
class RowList : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    // The current row is taken before the base class moves it. If the row is no longer top-level
    // after the drop, it is left alone. Otherwise it becomes the only selected row.
    void dropEvent(QDropEvent *event) override
    {
        QTreeWidgetItem *moved = currentItem();
        QTreeWidget::dropEvent(event);
        if (!moved || indexOfTopLevelItem(moved) < 0)
            return;
        clearSelection();
        setCurrentItem(moved);
        moved->setSelected(true);
    }
};

QPushButton *iconButton(QWidget *parent, const char *objectName, const char *icon, const QString &hint)
{
    // The button has no text, so the hint in its tool tip and status tip is its only label.
    auto *b = new QPushButton(QIcon::fromTheme(QString::fromLatin1(icon)), QString(), parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}

// Separator rows get a drawn bar so that every name starts at the same place.
QIcon separatorIcon()
{
    // A 16-by-16 transparent square with a grey 2-pixel vertical line, the same size as the theme
    // icons.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    painter.drawLine(8, 1, 8, 14);
    return QIcon(pixmap);
}

QPushButton *textButton(QWidget *parent, const char *objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    return b;
}
}

TFormCustomizeToolBar::TFormCustomizeToolBar(TAppForm &owner) : QWidget(&owner, Qt::Window), m_owner(&owner)
{
    // The window deletes itself on close, so Cancel, Escape and a successful Save all free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCustomizeToolBar"));
    setWindowTitle(Translate("Customize Tool Bar"));

    ListView1 = new RowList(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({Translate("Item"), Translate("Status")});
    ListView1->setColumnWidth(0, 250);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    // Extended selection lets Make Visible and Make Invisible act on several rows; the move
    // buttons act only on the current row.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Dragging reorders rows within the list only.
    ListView1->setDragDropMode(QAbstractItemView::InternalMove);
    ListView1->setDefaultDropAction(Qt::MoveAction);
    ListView1->header()->setSectionsMovable(false);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *popup = new QMenu(ListView1);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *showItems = popup->addAction(Translate("Make Visible"));
    showItems->setObjectName(QStringLiteral("MakeVisible1"));
    QAction *hideItems = popup->addAction(Translate("Make Invisible"));
    hideItems->setObjectName(QStringLiteral("MakeInvisible1"));
    connect(showItems, &QAction::triggered, this, &TFormCustomizeToolBar::MakeVisibleClick);
    connect(hideItems, &QAction::triggered, this, &TFormCustomizeToolBar::MakeInvisibleClick);
    // The request gives a position in viewport coordinates, so it is mapped from the viewport to
    // global before the popup opens.
    connect(ListView1, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint &pos) { popup->popup(ListView1->viewport()->mapToGlobal(pos)); });

    QPushButton *up = iconButton(this, "ButtonMoveUp", "go-up", Translate("Move Up"));
    QPushButton *down = iconButton(this, "ButtonMoveDown", "go-down", Translate("Move Down"));
    QPushButton *top = iconButton(this, "ButtonMoveTop", "go-top", Translate("Move to the Top"));
    QPushButton *bottom = iconButton(this, "ButtonMoveBottom", "go-bottom", Translate("Move to the Bottom"));
    QPushButton *visible = textButton(this, "ButtonMakeVisible", Translate("Make Visible"));
    QPushButton *invisible = textButton(this, "ButtonMakeInvisible", Translate("Make Invisible"));
    QPushButton *save = textButton(this, "ButtonSave", Translate("Save"));
    QPushButton *cancel = textButton(this, "ButtonCancel", Translate("Cancel"));
    save->setDefault(true);
    connect(up, &QPushButton::clicked, this, &TFormCustomizeToolBar::MoveUpClick);
    connect(down, &QPushButton::clicked, this, &TFormCustomizeToolBar::MoveDownClick);
    connect(top, &QPushButton::clicked, this, &TFormCustomizeToolBar::MoveTopClick);
    connect(bottom, &QPushButton::clicked, this, &TFormCustomizeToolBar::MoveBottomClick);
    connect(visible, &QPushButton::clicked, this, &TFormCustomizeToolBar::MakeVisibleClick);
    connect(invisible, &QPushButton::clicked, this, &TFormCustomizeToolBar::MakeInvisibleClick);
    connect(save, &QPushButton::clicked, this, &TFormCustomizeToolBar::SaveClick);
    // Cancel and Escape close without writing anything.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {top, up, down, bottom})
        side->addWidget(b);
    side->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(ListView1, 1);
    middle->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(visible);
    buttons->addWidget(invisible);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    // An absent or unreadable file gives the default rows, all visible. A readable empty file
    // lists every row as hidden.
    const std::optional<QStringList> shown = readToolBarFile(toolBarFilePath(owner));
    fill(shown ? toolBarRows(*shown) : defaultToolBarRows());

    resize(460, 560);
    // Centres the window over the owner.
    move(owner.geometry().center() - rect().center());
}

void TFormCustomizeToolBar::fill(const std::vector<ToolBarRow> &rows)
{
    ListView1->clear();
    for (const ToolBarRow &row : rows) {
        const ToolBarItem *item = toolBarItem(row.name);
        auto *line = new QTreeWidgetItem(ListView1);
        line->setText(0, row.name);   // item names are identities: never translated
        // A name outside the layout gets no icon but is still listed.
        if (item)
            line->setIcon(0, item->isSeparator() ? separatorIcon() : QIcon::fromTheme(item->icon));
        // Rows are dropped between rows, never into one.
        line->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        markVisible(line, row.visible);
    }
    // Selects the first row so the move buttons work at once. An empty list leaves nothing
    // selected.
    if (QTreeWidgetItem *first = ListView1->topLevelItem(0)) {
        ListView1->setCurrentItem(first);
        first->setSelected(true);
    }
}

void TFormCustomizeToolBar::markVisible(QTreeWidgetItem *item, bool visible)
{
    item->setData(0, kVisibleRole, visible);
    item->setText(1, visible ? Translate("Visible") : Translate("Invisible"));
}

std::vector<ToolBarRow> TFormCustomizeToolBar::rows() const
{
    std::vector<ToolBarRow> out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListView1->topLevelItem(i);
        // Visibility comes from kVisibleRole, not from the translated Status text.
        out.push_back({item->text(0), item->data(0, kVisibleRole).toBool()});
    }
    return out;
}

void TFormCustomizeToolBar::moveCurrentTo(int position)
{
    QTreeWidgetItem *current = ListView1->currentItem();
    // The current row must also be selected. After a Ctrl-click deselects it, the move buttons do
    // nothing.
    if (!current || !current->isSelected())
        return;
    const int from = ListView1->indexOfTopLevelItem(current);
    // Example: Move Up on row 0 asks for -1, which clamps to 0, equal to from, so nothing moves.
    position = std::clamp(position, 0, ListView1->topLevelItemCount() - 1);
    if (from == position)
        return;
    // The row is removed and then inserted into the shorter list, so it ends up exactly at
    // position. Moving from 2 to 5 leaves it at index 5.
    ListView1->takeTopLevelItem(from);
    ListView1->insertTopLevelItem(position, current);
    // Only the moved row stays selected, so repeated clicks keep moving the same row.
    ListView1->clearSelection();
    ListView1->setCurrentItem(current);
    current->setSelected(true);
    ListView1->scrollToItem(current);
}

void TFormCustomizeToolBar::MoveUpClick()
{
    if (QTreeWidgetItem *current = ListView1->currentItem())
        moveCurrentTo(ListView1->indexOfTopLevelItem(current) - 1);
}

void TFormCustomizeToolBar::MoveDownClick()
{
    if (QTreeWidgetItem *current = ListView1->currentItem())
        moveCurrentTo(ListView1->indexOfTopLevelItem(current) + 1);
}

void TFormCustomizeToolBar::MoveTopClick()
{
    moveCurrentTo(0);
}

void TFormCustomizeToolBar::MoveBottomClick()
{
    moveCurrentTo(ListView1->topLevelItemCount() - 1);
}

void TFormCustomizeToolBar::markSelected(bool visible)
{
    // Acts on every selected row, not just the current one.
    for (QTreeWidgetItem *item : ListView1->selectedItems())
        markVisible(item, visible);
}

void TFormCustomizeToolBar::MakeVisibleClick()
{
    markSelected(true);
}

void TFormCustomizeToolBar::MakeInvisibleClick()
{
    markSelected(false);
}

void TFormCustomizeToolBar::SaveClick()
{
    TAppForm *f = m_owner;
    if (!f)
        return;
    // The question of this window is never mirrored right to left.
    MessageRequest question;
    question.message = Translate("Restart Application?");
    question.kind = DialogKind::Confirmation;
    question.buttons = {DialogButton::Yes, DialogButton::No};
    question.title = Translate("Confirmation");
    question.captions = {Translate("Yes"), Translate("No")};
    // Any answer other than Yes, including closing the dialog, leaves the window open with nothing
    // written.
    if (f->dialogs().message(this, question) != DialogButton::Yes)
        return;
    const QString path = toolBarFilePath(*f);
    try {
        // Only visible rows are written, in list order. Hidden rows come back from the default
        // layout on the next read.
        writeFileWhole(path, encodeToolBarFile(visibleToolBarNames(rows())));
    } catch (const std::exception &e) {
        // On a write error the window stays open, so the user can try again or cancel.
        f->showGeneralError(Translate("Cannot write the file:") + u'\r' + path + u'\r' + QString::fromUtf8(e.what()));
        return;
    }
    // The owner was copied into f beforehand, so the restart does not go through this window after
    // close has scheduled its deletion.
    close();
    f->restartApplication();
}
