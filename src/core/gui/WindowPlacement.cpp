// Where the main window appears and how its place is remembered: the saved
// position and size at creation (kept on an attached screen), and every move,
// resize and maximize written back once the window is ready.
#include "core/gui/WindowPlacement.h"

#include "core/gui/AppForm.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

static QRect primaryArea()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1200, 900);
}

QRect placeOnScreens(qint64 left, qint64 top, qint64 width, qint64 height, const QList<QRect> &areas,
                     const QRect &primary)
{
    if (width <= 0 || height <= 0) {
        width = primary.width() / 3 * 2;
        height = primary.height() / 3 * 2;
    }
    // 64-bit sums: stored values near the int limits must not wrap.
    QRect area = primary;
    qint64 best = 0;
    for (const QRect &a : areas) {
        const qint64 ox = std::min(left + width, qint64(a.x()) + a.width()) - std::max(left, qint64(a.x()));
        const qint64 oy = std::min(top + height, qint64(a.y()) + a.height()) - std::max(top, qint64(a.y()));
        if (ox > 0 && oy > 0 && ox * oy > best) {
            best = ox * oy;
            area = a;
        }
    }
    width = std::clamp<qint64>(width, 1, std::max(1, area.width()));
    height = std::clamp<qint64>(height, 1, std::max(1, area.height()));
    if (best == 0) {
        left = area.x() + (area.width() - width) / 2;
        top = area.y() + (area.height() - height) / 2;
    }
    left = std::clamp<qint64>(left, area.x(), qint64(area.x()) + area.width() - width);
    top = std::clamp<qint64>(top, area.y(), qint64(area.y()) + area.height() - height);
    return QRect(int(left), int(top), int(width), int(height));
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
    const int w = Ini.ReadInteger(kSettings, QStringLiteral("Width"), width());
    const int h = Ini.ReadInteger(kSettings, QStringLiteral("Height"), height());
    // A stored place off every attached screen, or larger than it, would hide
    // the window or fill the screen with it.
    QList<QRect> areas;
    for (QScreen *s : QGuiApplication::screens())
        areas << s->availableGeometry();
    const QRect place = placeOnScreens(left, top, w, h, areas, primaryArea());
    setWindowState(Qt::WindowNoState);
    resize(place.size());
    move(place.topLeft());
}

void TAppForm::moveEvent(QMoveEvent *e)
{
    QMainWindow::moveEvent(e);
    if (!readyFlag() || m_placementPaused || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    Ini.WriteInteger(kSettings, QStringLiteral("Left"), x());
    Ini.WriteInteger(kSettings, QStringLiteral("Top"), y());
    Ini.UpdateFile();   // failures are ignored: placement is a convenience
}

void TAppForm::writeWindowPlacement()
{
    if (!readyFlag() || m_placementPaused)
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
    if (e->type() == QEvent::WindowStateChange && readyFlag() && !m_placementPaused && (windowState() & Qt::WindowMaximized)) {
        Ini.WriteString(kSettings, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
        Ini.UpdateFile();
    }
}
