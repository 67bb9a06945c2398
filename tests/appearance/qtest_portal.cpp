// "Automatic" follows the desktop's colour-scheme preference: a small portal
// service on a private session bus answers and changes its mind; the window
// follows. The service is this same program started with --portal-service.
#include "appearance/gui/Appearance.h"
#include "support/AppFixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSocketNotifier>
#include <QStyle>
#include <QTabBar>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {
// org.freedesktop.portal.Settings with the one value the look reads.
class PortalSettings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Values follow the portal's colour-scheme setting: 0 no preference, 1 prefers dark, 2 prefers
    // light.
    uint scheme = 0;
public Q_SLOTS:
    QDBusVariant ReadOne(const QString &group, const QString &key)
    {
        // Every group and key is answered with the scheme, since the look reads only that one
        // value.
        Q_UNUSED(group);
        Q_UNUSED(key);
        return QDBusVariant(scheme);
    }
    QDBusVariant Read(const QString &group, const QString &key)
    {
        // Nests the answer one variant deeper than ReadOne, which is the shape the older Read
        // method replies with.
        return QDBusVariant(QVariant::fromValue(ReadOne(group, key)));
    }
};

// The service side: "dark", "light" or "none" lines on standard input change
// the preference and announce it.
int runPortalService(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PortalSettings settings;
    // Only "dark" starts dark; "light", any other word or no argument starts light.
    settings.scheme = argc > 2 && QByteArray(argv[2]) == "dark" ? 1 : 2;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Fails with exit code 2 if the object path or the service name cannot be taken on the session
    // bus.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
        return 2;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;   // several lines can arrive in one read
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[64];
        // Reads at most 64 bytes; a line can be split across two reads and is finished from
        // pending.
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // End of input, which comes when the test closes the write channel, or a read error ends
        // the service.
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(chunk, int(n));
        // Handles every complete line now buffered, so "none\ndark\n" in one read changes the
        // setting twice and sends two signals.
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            // trimmed() also drops a trailing CR, so "dark\r\n" still counts as "dark".
            const QByteArray word = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            // Any word other than "dark" or "light", "none" included, means no preference.
            settings.scheme = word == "dark" ? 1 : word == "light" ? 2 : 0;
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                             QStringLiteral("org.freedesktop.portal.Settings"),
                                                             QStringLiteral("SettingChanged"));
            signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                   << QVariant::fromValue(QDBusVariant(settings.scheme));
            bus.send(signal);
        }
    });
    return app.exec();
}
}

class PortalTest : public QObject
{
    Q_OBJECT
    QProcess m_bus;
    QProcess m_service;

    void startService(const char *scheme)
    {
        // The child is this same test binary; main sends it to runPortalService.
        m_service.setProgram(QCoreApplication::applicationFilePath());
        m_service.setArguments({QStringLiteral("--portal-service"), QString::fromLatin1(scheme)});
        // The service's error output shows among the test's own output.
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start();
        QVERIFY(m_service.waitForStarted());
        // Waits until the name is owned, up to 10 seconds, so the window does not start before the
        // portal can answer.
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QStringLiteral("org.freedesktop.portal.Desktop")),
                                 10000);
    }
    void stopService()
    {
        // Closing standard input makes the service read end of input and quit; it is killed only
        // if it has not finished within 5 seconds.
        m_service.closeWriteChannel();
        if (!m_service.waitForFinished(5000))
            m_service.kill();
        m_service.waitForFinished();
    }
    void say(const char *word)
    {
        m_service.write(QByteArray(word) + '\n');
        // Waits until the line has reached the pipe, so the service can see it.
        QVERIFY(m_service.waitForBytesWritten());
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh)");
        // A private session bus; with --print-address=1 its address is written to standard output.
        m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(m_bus.waitForStarted());
        QVERIFY(m_bus.waitForReadyRead(10000));
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Must be set before the first sessionBus() call, so that connection goes to the private
        // bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }
    void cleanupTestCase()
    {
        if (m_service.state() != QProcess::NotRunning)
            stopService();
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

    void automaticFollowsThePortal()
    {
        startService("light");
        AppFixture fx;
        TAppForm &f = fx.f();
        QVERIFY(f.action(QStringLiteral("Auto1"))->isChecked());
        QVERIFY(!Appearance::of(f).DarkFlag);
        // White for light and, below, 25,25,25 for dark, read from the editor's view.
        QCOMPARE(f.currentEditor()->view()->backgroundColor(), QColor(255, 255, 255));

        say("dark");
        QTRY_VERIFY(Appearance::of(f).DarkFlag);
        QCOMPARE(f.currentEditor()->view()->backgroundColor(), QColor(25, 25, 25));
        QVERIFY(f.tabBar()->styleSheet().contains(QStringLiteral("rgb(55,71,79)")));
        // Following the desktop stores no look, so the key stays absent.
        QCOMPARE(fx.stored("VCL"), QStringLiteral("<absent>"));   // following is no choice

        // A look chosen by hand no longer follows.
        fx.trigger("Light1");
        say("none");
        say("dark");
        // There are no signals to wait for, so a fixed 300 ms gives the two changes time to arrive
        // and be ignored.
        QTest::qWait(300);
        QVERIFY(!Appearance::of(f).DarkFlag);

        // "Automatic" asks again and takes the desktop's dark.
        fx.trigger("Auto1");
        // Asks the portal straight away, so dark applies without waiting for a signal.
        QVERIFY(Appearance::of(f).DarkFlag);
        QCOMPARE(fx.stored("VCL"), QStringLiteral("Auto"));
        say("light");
        QTRY_VERIFY(!Appearance::of(f).DarkFlag);
        stopService();
    }

    void startsDarkAndFallsBackToLight()
    {
        startService("dark");
        {
            AppFixture fx;
            QVERIFY(Appearance::of(fx.f()).DarkFlag);
            QVERIFY(fx.f().action(QStringLiteral("Auto1"))->isChecked());
            // A value the look does not know leaves "Automatic" checked and stays light.
            AppFixture odd(QStringLiteral("syn"), "VCL=Sepia\r\n");
            QVERIFY(!Appearance::of(odd.f()).DarkFlag);
            QVERIFY(odd.f().action(QStringLiteral("Auto1"))->isChecked());
        }
        stopService();
        // No portal on the bus: light.
        AppFixture none;
        QVERIFY(!Appearance::of(none.f()).DarkFlag);
        // Puts back the standard palette so the dark one does not outlast the test.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
};

int main(int argc, char **argv)
{
    // Checked before any application object is built, so the service child runs with only a
    // QCoreApplication.
    if (argc > 1 && QByteArray(argv[1]) == "--portal-service")
        return runPortalService(argc, argv);
    QApplication app(argc, argv);
    PortalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qtest_portal.moc"
