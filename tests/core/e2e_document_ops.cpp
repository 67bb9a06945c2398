// The real editor under an X server, driven by keys and clicks sent through
// the X server (xdotool): work started on tab A stays on A while the user goes
// to tab B. The keypress simulator types A's text while the user presses
// Ctrl+Tab, and Escape in B; Extract Text waits for a local server that answers
// only once the user has clicked tab B. The editor takes its first steps and
// reports its tabs through SCRIVORA_TEST_REPORT and SCRIVORA_TEST_STEPS
// (src/core/gui/TestSteps.cpp). Offscreen there is no X server: skipped.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace {

// SCRIVORA_BIN_DIR comes from the build; the literal is joined with "/scrivora" at compile time.
const QString kEditor = QStringLiteral(SCRIVORA_BIN_DIR "/scrivora");
// Tab B's text, in CR LF; every test checks it is neither changed nor marked modified.
const QByteArray kBravo = "BRAVO document\r\nkeep me";

// Ten lines joined by CR LF with no break after the last; the first gets no leading break.
QByteArray alphaLines()
{
    QByteArray out;
    for (int i = 1; i <= 10; ++i)
        out += (i > 1 ? "\r\n" : "") + QByteArray("line ") + QByteArray::number(i) + " of the ALPHA text";
    return out;
}

// Runs xdotool, waits up to 20 s and returns its trimmed standard output, such as the window ids
// of a search.
QString xdo(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Polls every 50 ms until done() holds or the time runs out, then checks once more so a condition
// met at the deadline still counts.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

// One "tab" line of the report: caption, modified flag, text and the tab's rectangle on screen.
struct TabState {
    QString caption;
    bool modified = false;
    QString text;
    QRect rect;
};

// active stays -1 when no report arrives.
struct Snapshot {
    QList<TabState> tabs;
    int active = -1;
    QStringList checked;
    QHash<QString, QRect> buttons;   // "<window title>|<caption>"
};

// Owns the temporary directory, which holds the files, the data directory and the report, and the
// editor process, which the destructor kills.
class Editor
{
public:
    QTemporaryDir dir;
    QProcess process;
    QString window;

    // Creates any parent directories first, as "data/extracttext.txt" needs, then writes the bytes
    // as given.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    QString report() const { return dir.filePath(QStringLiteral("report.txt")); }
    // A report that does not exist yet gives an empty list, so polling before the editor writes it
    // is harmless.
    QStringList lines() const
    {
        QFile in(report());
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    bool reported(const QString &line) const { return lines().contains(line); }

    // Starts the editor on the files and waits for its window and the steps.
    bool start(const QStringList &files, const QString &steps, const QString &lastStep)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The data directory lies inside the temporary directory, so files written there, such as
        // data/extracttext.txt, are the ones the editor reads.
        env.insert(QStringLiteral("SCRIVORA_DATA_DIR"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("SCRIVORA_TEST_REPORT"), report());
        env.insert(QStringLiteral("SCRIVORA_TEST_STEPS"), steps);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(kEditor, files);
        if (!process.waitForStarted(20000))
            return false;
        // Waits up to 60 s for the "triggered <lastStep>" line, so the action is running before
        // the test acts.
        if (!waitFor([&] { return reported(QStringLiteral("triggered ") + lastStep); }, 60000))
            return false;
        // Takes the first visible window of this process whose name matches "TESSARY"; an empty
        // result after 20 s fails the start.
        waitFor([&] {
            window = xdo({"search", "--onlyvisible", "--pid", QString::number(process.processId()), "--name",
                          "TESSARY"})
                         .section(u'\n', 0, 0);
            return !window.isEmpty();
        },
                20000);
        if (window.isEmpty())
            return false;
        // Focuses the window so the keys that follow reach the editor.
        xdo({"windowfocus", "--sync", window});
        return true;
    }
    ~Editor()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    // --clearmodifiers lets the keys arrive without any modifier still held.
    void key(const QString &keys) { xdo({"key", "--clearmodifiers", keys}); }
    void click(const QRect &r)
    {
        // Moves the pointer to the rectangle's centre and waits for it before clicking.
        xdo({"mousemove", "--sync", QString::number(r.center().x()), QString::number(r.center().y())});
        xdo({"click", "1"});
    }

    // The tabs as the editor reports them on its report key.
    Snapshot snapshot()
    {
        // Counts the "end" lines before asking, so a new report is told apart from earlier ones.
        const int before = int(lines().count(QStringLiteral("end")));
        key(QStringLiteral("ctrl+alt+shift+F12"));
        Snapshot s;
        if (!waitFor([&] { return lines().count(QStringLiteral("end")) > before; }, 20000))
            return s;
        QStringList all = lines();
        const int end = int(all.lastIndexOf(QStringLiteral("end")));
        int from = end - 1;
        while (from >= 0 && all[from] != QLatin1String("end"))
            --from;
        for (int i = from + 1; i < end; ++i) {
            const QString &l = all[i];
            if (l.startsWith(QLatin1String("tab "))) {
                // Fields split on '|': 1 is the caption, 2 the modified flag, 3 the text in hex
                // and 4 the rectangle as "x y w h"; field 0 is not used.
                const QStringList f = l.mid(4).split(u'|');
                TabState t;
                t.caption = f.value(1);
                t.modified = f.value(2) == QLatin1String("1");
                const QByteArray bytes = QByteArray::fromHex(f.value(3).toLatin1());
                // The hex bytes are taken as UTF-16 code units in the host's byte order, two bytes
                // per QChar.
                t.text = QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
                const QStringList r = f.value(4).split(u' ');
                t.rect = QRect(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt());
                s.tabs << t;
            } else if (l.startsWith(QLatin1String("active "))) {
                s.active = l.mid(7).toInt();
            } else if (l.startsWith(QLatin1String("checked "))) {
                s.checked = l.mid(8).split(u' ', Qt::SkipEmptyParts);
            } else if (l.startsWith(QLatin1String("button "))) {
                // Window title, caption and rectangle; the first two become the key, as in
                // "Extract Text|Extract".
                const QStringList f = l.mid(7).split(u'|');
                const QStringList r = f.value(2).split(u' ');
                s.buttons.insert(f.value(0) + u'|' + f.value(1),
                                 QRect(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt()));
            }
        }
        return s;
    }
};

bool haveXServer()
{
    // Needs the xcb platform, a DISPLAY and xdotool on the PATH.
    return qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY")
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Starts "Computer will press keys" on a.txt; returns the snapshot taken while it types.
Snapshot startTyping(Editor &ed)
{
    const QString a = ed.file(QStringLiteral("a.txt"), alphaLines());
    const QString b = ed.file(QStringLiteral("b.txt"), kBravo);
    // The steps end in the typing action; start returns once the editor reports it triggered.
    EXPECT_TRUE(ed.start({a, b}, QStringLiteral("tab:0;Computerwillpresskeys1"),
                         QStringLiteral("Computerwillpresskeys1")));
    const Snapshot s = ed.snapshot();
    EXPECT_EQ(s.tabs.size(), 2);
    EXPECT_EQ(s.active, 0);
    EXPECT_TRUE(s.checked.contains(QStringLiteral("Computerwillpresskeys1")));
    // The typing is still under way when the user acts.
    EXPECT_LT(s.tabs.value(0).text.size(), alphaLines().size());
    return s;
}

// Polls snapshots for up to 120 s until the action is no longer checked; the last snapshot is
// returned even if that never happens.
Snapshot afterTyping(Editor &ed)
{
    Snapshot s;
    waitFor([&] {
        s = ed.snapshot();
        return !s.checked.contains(QStringLiteral("Computerwillpresskeys1"));
    },
            120000);
    return s;
}

void expectBravoUntouched(const Snapshot &s)
{
    // Tab B is the second tab.
    ASSERT_EQ(s.tabs.size(), 2);
    EXPECT_EQ(s.tabs[1].text.toStdString(), QString::fromLatin1(kBravo).toStdString());
    EXPECT_FALSE(s.tabs[1].modified);
}

} // namespace

TEST(DocumentOpsE2E, KeypressSimulatorKeepsTypingIntoItsTabAfterCtrlTab)
{
    if (!haveXServer())
        GTEST_SKIP() << "needs an X server and xdotool (runs as core_e2e_document_ops_xvfb)";
    Editor ed;
    startTyping(ed);
    // Switches to B while the simulator is still typing into A.
    ed.key(QStringLiteral("ctrl+Tab"));
    const Snapshot s = afterTyping(ed);
    // B stays active, and A still receives the whole text.
    EXPECT_EQ(s.active, 1);
    expectBravoUntouched(s);
    EXPECT_EQ(s.tabs.value(0).text.toStdString(), QString::fromLatin1(alphaLines()).toStdString());
}

TEST(DocumentOpsE2E, EscapeInTheOtherTabRestoresTheTypedTab)
{
    if (!haveXServer())
        GTEST_SKIP() << "needs an X server and xdotool (runs as core_e2e_document_ops_xvfb)";
    Editor ed;
    startTyping(ed);
    ed.key(QStringLiteral("ctrl+Tab"));
    // The switch must be seen before Escape, so Escape lands in B.
    ASSERT_EQ(ed.snapshot().active, 1);
    ed.key(QStringLiteral("Escape"));
    const Snapshot s = afterTyping(ed);
    expectBravoUntouched(s);
    EXPECT_EQ(s.tabs.value(0).text.toStdString(), QString::fromLatin1(alphaLines()).toStdString());
}

TEST(DocumentOpsE2E, ExtractTextLandsInItsTabWhileTheUserClicksAnother)
{
    if (!haveXServer())
        GTEST_SKIP() << "needs an X server and xdotool (runs as core_e2e_document_ops_xvfb)";
    Editor ed;
    // A server on loopback that answers only once the release file exists.
    const QString release = ed.dir.filePath(QStringLiteral("release"));
    QProcess server;
    server.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import os, socket, sys, time
srv = socket.socket()
srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
srv.bind(("127.0.0.1", 0))
srv.listen(5)
print(srv.getsockname()[1], flush=True)
while True:
    c, _ = srv.accept()
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = c.recv(4096)
        if not chunk:
            break
        data += chunk
    print("request", data.split(b" ")[1].decode(), flush=True)
    while not os.path.exists(sys.argv[1]):
        time.sleep(0.05)
    body = b"page text"
    c.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %d\r\n"
              b"Connection: close\r\n\r\n" % len(body) + body)
    c.close()
)"), release});
    // The server's first line is the port it bound.
    ASSERT_TRUE(server.waitForReadyRead(20000));
    const QString port = QString::fromLatin1(server.readLine()).trimmed();
    // The extract text file gets a UTF-8 BOM and CR LF breaks and names the server's slow page.
    ed.file(QStringLiteral("data/extracttext.txt"),
            "\xEF\xBB\xBF$GETURL[http://127.0.0.1:" + port.toLatin1() + "/slow]\r\n$GETLINE[1]");
    const QString a = ed.file(QStringLiteral("a.txt"), "alpha line\r\nsecond");
    const QString b = ed.file(QStringLiteral("b.txt"), kBravo);
    ASSERT_TRUE(ed.start({a, b}, QStringLiteral("tab:0;Extract1"), QStringLiteral("Extract1")));

    Snapshot s = ed.snapshot();
    const QString button = QStringLiteral("Extract Text|Extract");
    ASSERT_TRUE(s.buttons.contains(button)) << QStringList(s.buttons.keys()).join(u',').toStdString();
    ASSERT_EQ(s.active, 0);
    // Clicks the dialog's Extract button from the reported rectangle.
    ed.click(s.buttons[button]);
    // The request line from the server shows the editor is now waiting for its answer.
    ASSERT_TRUE(waitFor([&] {
        server.waitForReadyRead(100);
        return server.canReadLine();
    },
                        20000));
    const QByteArray got = server.readAll();
    EXPECT_TRUE(got.contains("request /slow")) << got.toStdString();

    // The user clicks tab B, using the rectangle from the earlier snapshot, while the answer is
    // held back.
    ed.click(s.tabs.value(1).rect);
    ASSERT_TRUE(waitFor([&] { return ed.snapshot().active == 1; }, 20000));
    // The temporary QFile creates the empty release file and closes it at the end of the
    // statement; the server then answers.
    QFile(release).open(QIODevice::WriteOnly);
    // Polls for up to 60 s until either tab's text changes.
    ASSERT_TRUE(waitFor([&] {
        s = ed.snapshot();
        return s.tabs.size() == 2
            && (s.tabs[0].text != QLatin1String("alpha line\r\nsecond") || s.tabs[1].text != QLatin1String(kBravo));
    },
                60000));
    server.kill();
    server.waitForFinished(5000);
    // B is still active and unchanged, while the page text has gone into A.
    EXPECT_EQ(s.active, 1);
    expectBravoUntouched(s);
    EXPECT_EQ(s.tabs.value(0).text.toStdString(), std::string("page text\r\nalpha line\r\n"));
}
