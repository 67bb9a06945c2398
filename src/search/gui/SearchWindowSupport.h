#pragma once
// Pieces the Regular Expression and Go To windows share.
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

// A button row at the foot of the layout: the default action button (returned)
// and a button that closes the window (Escape too).
QPushButton *addActionAndClose(QDialog &d, QBoxLayout &layout, const QString &action, const QString &close);
// Sized to its layout and centred on the primary screen.
void centreOnScreen(QWidget &w);
