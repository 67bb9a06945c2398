// The real editor remembers its session: started with two files and given an
// unsaved unnamed tab, it closes, starts again and shows the same tabs with
// their text, names, encodings and the same active tab. The editor reports its
// tabs through SCRIVORA_TEST_REPORT; SCRIVORA_TEST_SESSION makes it type the
// unsaved text (run 1), report, and close its window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kEditor = QStringLiteral(SCRIVORA_BIN_DIR "/scrivora");

struct Folder {
    QTemporaryDir dir;
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    // Runs the editor to its end; the tab and active lines it reported.
    QStringList run(const QStringList &args, const QString &session)
    {
        const QString report = dir.filePath("report.txt");
        QFile::remove(report);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains("QT_QPA_PLATFORM"))
            env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SCRIVORA_DATA_DIR", dir.path());
        env.insert("SCRIVORA_TEST_REPORT", report);
        env.insert("SCRIVORA_TEST_SESSION", session);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(kEditor, args);
        EXPECT_TRUE(p.waitForFinished(60000)) << "the editor did not close";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        QFile in(report);
        in.open(QIODevice::ReadOnly);
        QStringList out;
        for (const QString &l : QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts))
            if (l.startsWith("tab ") || l.startsWith("active ") || l.startsWith("message "))
                out << l;
        return out;
    }
};

QByteArray utf16le(const QString &s) { return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); }

} // namespace

TEST(SessionE2E, TabsComeBackAsTheyWere)
{
    Folder f;
    f.file("settings.ini", "[Settings]\r\nRememberCurrentSessionForNextLaunch=True\r\nEnableSessionSnapshot=True\r\n");
    const QString a = f.file("a.txt", "caf\xE9 cr\xE8me\r\n");                 // ANSI
    const QString b = f.file("b.txt", QByteArray("\xFE\xFF\x03\xB2\0e\0t\0a", 10));   // UTF-16 BE, "βeta"
    // Greek, Cyrillic and Japanese, a character outside the BMP and a NUL.
    const QString typed = QString::fromUtf8("Ελληνικά\r\nРусский\r\n日本語 \xF0\x9F\x98\x80") + QChar(0) + "end";
    const QString typeFile = f.file("typed.bin", utf16le(typed));

    const QStringList first = f.run({a, b}, "type:" + typeFile);
    ASSERT_EQ(first.size(), 4) << first.join('\n').toStdString();
    EXPECT_TRUE(first[0].startsWith("tab 0|a.txt|" + a + "|ANSI|0|")) << first[0].toStdString();
    EXPECT_TRUE(first[1].startsWith("tab 1|b.txt|" + b + "|UTF16BEBOM|0|")) << first[1].toStdString();
    EXPECT_TRUE(first[2].startsWith("tab 2|New ")) << first[2].toStdString();
    EXPECT_TRUE(first[2].endsWith("||ANSI|1|" + utf16le(typed).toHex())) << first[2].toStdString();
    EXPECT_EQ(first[3], "active 0");
    ASSERT_TRUE(QFile::exists(f.dir.filePath("remembersession.txt")));

    // Started again without arguments: the same tabs, nothing asked.
    const QStringList second = f.run({}, "report");
    EXPECT_EQ(second, first);
}
