#pragma once
// Building blocks of the commands' tool windows. Each window is created by its
// menu item, shown modeless, deleted when closed, and acts on whatever tab is
// active when its button is pressed.
#include <QDialogButtonBox>
#include <QString>

#include <limits>

class QDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

inline constexpr int kIntMin = std::numeric_limits<int>::min();
inline constexpr int kIntMax = std::numeric_limits<int>::max();

// Modeless, deleted when closed, with this caption. fixedSize locks the window
// to its layout, which must be set already.
void setupToolWindow(QDialog *d, const QString &caption, bool fixedSize = false);
// The window's default button, in the action role.
QPushButton *defaultActionButton(QDialogButtonBox *box, const QString &caption);
QSpinBox *spinBox(QWidget *parent, int lo, int hi, int value);
QLabel *boldLabel(const QString &text, QWidget *parent);
