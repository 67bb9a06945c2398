// The window's stored place is made to fit the available screens, whatever
// settings.ini holds.
#include "core/gui/WindowPlacement.h"
#include "support/AppFixture.h"

#include <QScreen>

class WindowPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void placeOnScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        // Two screens side by side: 0..1919 x 0..1079 and 1920..3199 x 0..1023.
        QTest::newRow("inside stays") << QRect(100, 120, 640, 480) << QRect(100, 120, 640, 480);
        QTest::newRow("on the second screen") << QRect(2000, 50, 800, 600) << QRect(2000, 50, 800, 600);
        QTest::newRow("over the edge comes in") << QRect(1700, -30, 400, 300) << QRect(1520, 0, 400, 300);
        QTest::newRow("mostly on the second") << QRect(1900, 10, 600, 400) << QRect(1920, 10, 600, 400);
        QTest::newRow("larger than the screen") << QRect(0, 0, 2147483647, 2147483647) << QRect(0, 0, 1920, 1080);
        QTest::newRow("far off, centred on primary") << QRect(-2147483647 - 1, -2147483647 - 1, 640, 480)
                                                      << QRect(640, 300, 640, 480);
        QTest::newRow("no size, two thirds") << QRect(10, 10, 0, -5) << QRect(10, 10, 1280, 720);
    }
    void placeOnScreens()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        const QList<QRect> areas{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        // QRect's own width() of a huge rect overflows: pass the stored numbers.
        const qint64 w = stored.width() == 0 ? 0 : qint64(stored.right()) - stored.left() + 1;
        const qint64 h = qint64(stored.bottom()) - stored.top() + 1;
        QCOMPARE(::placeOnScreens(stored.left(), stored.top(), w, h, areas, areas[0]), expected);
    }

    // Hostile values in settings.ini still give a window on the screen.
    void hostileSettings()
    {
        AppFixture fx("syn", "Left=-2147483648\r\nTop=-2147483648\r\nWidth=2147483647\r\nHeight=2147483647\r\n");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect placed(fx.f().pos(), fx.f().size());
        QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y())
                                                       .arg(placed.width()).arg(placed.height())));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "qtest_window_placement.moc"
