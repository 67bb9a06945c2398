// Where the main window appears and how its place is remembered: the saved
// position and size at creation (kept on an attached screen), and every move,
// resize and maximize written back once the window is ready.
#include "core/gui/AppForm.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

static QRect primaryArea()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1200, 900);
}

void TAppForm::SetDefaultWidthAndHeight()
{
    const QRect area = primaryArea();
    resize(area.width() / 3 * 2, area.height() / 3 * 2);
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TAppForm::PozisyonHatirla()
{
    if (!Ini.ValueExists(kSettings, QStringLiteral("Left")) || !Ini.ValueExists(kSettings, QStringLiteral("Top"))) {
        SetDefaultWidthAndHeight();
        return;
    }
    const int left = Ini.ReadInteger(kSettings, QStringLiteral("Left"), x());
    const int top = Ini.ReadInteger(kSettings, QStringLiteral("Top"), y());
    int w = Ini.ReadInteger(kSettings, QStringLiteral("Width"), width());
    int h = Ini.ReadInteger(kSettings, QStringLiteral("Height"), height());
    if (w <= 0 || h <= 0) {
        const QRect area = primaryArea();
        w = area.width() / 3 * 2;
        h = area.height() / 3 * 2;
    }
    setWindowState(Qt::WindowNoState);
    resize(w, h);
    // A position on a screen that is no longer attached would hide the window.
    bool visible = false;
    for (QScreen *s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(QRect(left, top, w, h)))
            visible = true;
    if (visible || QGuiApplication::screens().isEmpty())
        move(left, top);
    else
        move(primaryArea().center() - QPoint(w / 2, h / 2));
}

void TAppForm::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    if (!ReadyFlag || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    Ini.WriteInteger(kSettings, QStringLiteral("Left"), x());
    Ini.WriteInteger(kSettings, QStringLiteral("Top"), y());
    Ini.UpdateFile();   // failures are ignored: placement is a convenience
}

void TAppForm::writeWindowPlacement()
{
    if (!ReadyFlag)
        return;
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMaximized) {
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
    } else if (!(state & (Qt::WindowMinimized | Qt::WindowFullScreen))) {
        Ini.WriteInteger(kSettings, QStringLiteral("Left"), x());
        Ini.WriteInteger(kSettings, QStringLiteral("Top"), y());
        Ini.WriteInteger(kSettings, QStringLiteral("Height"), height());
        Ini.WriteInteger(kSettings, QStringLiteral("Width"), width());
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Normal"));
    } else {
        return;
    }
    Ini.UpdateFile();
}

void TAppForm::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    writeWindowPlacement();
}

void TAppForm::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // Some window managers report a maximize after its resize.
    if (e->type() == QEvent::WindowStateChange && ReadyFlag && (windowState() & Qt::WindowMaximized)) {
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
        Ini.UpdateFile();
    }
}
