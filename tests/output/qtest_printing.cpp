// Printing from the command line.
#include "support/AppFixture.h"

#include <QPrinterInfo>
#include <QtTest>

class PrintingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void printWithoutPrinter()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is installed");
        AppFixture fx(AppFixture::WindowLater{});
        const QString a = fx.write("a.txt", "alpha");
        TAppForm &f = fx.create({"/p", "/c", a});
        f.show();
        f.TimerFormShowTimer();
        QCOMPARE(fx.dialogs->messages(), QStringList({"Printer not found!"}));
        QCOMPARE(fx.dialogs->asked[0].kind, DialogKind::Error);
        // The close request is dropped when printing failed.
        QVERIFY(f.isVisible());
        f.hide();
    }
};

QTEST_MAIN(PrintingTest)
#include "qtest_printing.moc"
