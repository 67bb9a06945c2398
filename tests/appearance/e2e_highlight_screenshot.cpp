// The real editor shows a .cpp file in more than one text colour: a screenshot
// of the screen, taken while the editor runs under a real X server (the
// ctest twin of this program runs under Xvfb), has several saturated hues in
// the text area. The editor writes "ready" to SCRIVORA_TEST_REPORT.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <set>

namespace {
QByteArray cppText()
{
    QByteArray out;
    for (int i = 0; i < 80; ++i)
        out += "    if (value_" + QByteArray::number(i) + " > 0) { return \"a string literal here\"; } "
               "// a comment after the code, long enough to reach across the window\n";
    return out;
}

// Hue buckets (of 12) of the saturated colours that cover at least minPixels.
std::set<int> saturatedHues(const QString &histogram, int minPixels)
{
    std::set<int> hues;
    static const QRegularExpression row(QStringLiteral(R"(^\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+))"));
    for (const QString &line : histogram.split(u'\n')) {
        const auto m = row.match(line);
        if (!m.hasMatch() || m.captured(1).toInt() < minPixels)
            continue;
        const double r = m.captured(2).toInt(), g = m.captured(3).toInt(), b = m.captured(4).toInt();
        const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
        if (hi - lo < 80)
            continue;
        double h = hi == r ? std::fmod((g - b) / (hi - lo), 6.0) : hi == g ? (b - r) / (hi - lo) + 2 : (r - g) / (hi - lo) + 4;
        if (h < 0)
            h += 6;
        hues.insert(int(h * 2) % 12);
    }
    return hues;
}
}

TEST(HighlightScreenshot, CppFileShowsSeveralTextColours)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs a real X server (the _xvfb twin of this test)";
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (import.isEmpty() || convert.isEmpty())
        GTEST_SKIP() << "imagemagick is not installed";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("colours.cpp"));
    const QString report = dir.filePath(QStringLiteral("report.txt"));
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cppText());
        QFile ini(dir.filePath(QStringLiteral("settings.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\r\nTextEngine=syn\r\nVCL=Light\r\n");
    }
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SCRIVORA_DATA_DIR"), dir.path());
    env.insert(QStringLiteral("SCRIVORA_TEST_REPORT"), report);
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(SCRIVORA_BIN_DIR "/scrivora"), {file});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const QDeadlineTimer deadline(20000);
    auto ready = [&] {
        QFile r(report);
        return r.open(QIODevice::ReadOnly) && r.readAll().contains("ready");
    };
    while (!ready() && !deadline.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(ready());
    QThread::msleep(1500);   // the idle styling and the first paints

    EXPECT_EQ(QProcess::execute(import, {QStringLiteral("-window"), QStringLiteral("root"), shot}), 0);
    editor.kill();
    editor.waitForFinished();

    // The middle of the screen: inside the editor's text, away from the tool bar's icons.
    QProcess histogram;
    histogram.start(convert, {shot, QStringLiteral("-crop"), QStringLiteral("50%x40%+25%+35%"), QStringLiteral("-format"),
                              QStringLiteral("%c"), QStringLiteral("histogram:info:-")});
    ASSERT_TRUE(histogram.waitForFinished(20000));
    const QString colours = QString::fromUtf8(histogram.readAllStandardOutput());
    const std::set<int> hues = saturatedHues(colours, 40);
    EXPECT_GE(hues.size(), 2u) << colours.left(2000).toStdString();
}
