#pragma once
// The main window's place from settings.ini, made to fit the screens.
#include <QList>
#include <QRect>

// Where a window stored as left, top, width and height (any values a file may
// hold) goes on the screens' available areas: on the area it overlaps most,
// no larger than that area and wholly inside it. A window on no area is
// centred on the primary one; a width or height of zero or less takes two
// thirds of the primary area.
QRect placeOnScreens(qint64 left, qint64 top, qint64 width, qint64 height, const QList<QRect> &areas,
                     const QRect &primary);
