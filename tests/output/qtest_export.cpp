// Export to HTML and PDF through the File menu, checked by reading the files back.
#include "PdfTools.h"
#include "output/gui/PdfExport.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFontDatabase>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
void addEngineRows()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("classic") << "memo";
    QTest::newRow("programmers") << "syn";
}

// Python's html.parser over a page, with HTML's own rules for a block's text:
// CR LF read as LF, the line break right after the start tag dropped.
QJsonObject parseHtml(const QString &file)
{
    static const char *script = R"(
import sys, json
from html.parser import HTMLParser
class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.open, self.text = [], [], {'pre': '', 'title': ''}
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.open.append(tag)
    def handle_endtag(self, tag):
        if self.open and self.open[-1] == tag:
            self.open.pop()
    def handle_data(self, data):
        if self.open and self.open[-1] in self.text:
            self.text[self.open[-1]] += data
page = Page()
page.feed(open(sys.argv[1], encoding='utf-8-sig', newline='').read().replace('\r\n', '\n'))
page.close()
pre = page.text['pre']
json.dump({'tags': page.tags, 'title': page.text['title'], 'pre': pre[1:] if pre.startswith('\n') else pre}, sys.stdout)
)";
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QVariantMap saveAs(const QString &path) { return {{QStringLiteral("fileName"), path}}; }

// A line longer than an A4 page is wide: numbered words, so the cut is visible.
QString longLine()
{
    QString l = QStringLiteral("Long:");
    for (int i = 1; i <= 300; ++i)
        l += QStringLiteral(" W%1").arg(i, 3, 10, QLatin1Char('0'));
    return l;
}

// Three scripts (four where a CJK font is installed), an empty line, a line
// wider than the page and enough numbered lines for several pages.
QStringList pdfFixture()
{
    QStringList lines = {QStringLiteral("Latin: The quick brown fox"), QStringLiteral("Greek: Καλημέρα κόσμε"),
                         QStringLiteral("Cyrillic: Привет мир"), QString(), longLine()};
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        lines << QStringLiteral("CJK: 你好世界");
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1 of the fixture").arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}
}

class ExportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("SCRIVORA_DATA_DIR", QByteArray()); }

    void htmlShowsTheTextExactly_data() { addEngineRows(); }
    void htmlShowsTheTextExactly()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        const QString text = QStringLiteral("</pre><script>alert('x')</script>\r\n"
                                            "a & b &amp; <b>bold\r\n"
                                            "\tindented\t> quoted\r\n"
                                            "smile \U0001F600 \U00020BB7 end");
        f.MemoLinesTextSet(text);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(13);
        f.currentEditor()->view()->setEditorFont(font);
        const QString out = fx.path("page.html");
        fx.dialogs->answer(saveAs(out));
        fx.trigger("ExporttoHTML1");

        QCOMPARE(fx.dialogs->asked.last().what, QString("save"));
        const QByteArray bytes = AppFixture::read(out);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<!DOCTYPE html>\r\n"));
        QVERIFY(bytes.endsWith("</pre>\r\n</body>\r\n</html>\r\n"));
        QVERIFY(bytes.contains("<title>New 1 | Tessary Scrivora</title>\r\n"));
        QVERIFY(bytes.contains("<pre style=\"font-family: DejaVu Sans Mono; font-size: 13px;\">\r\n"));
        QVERIFY(!bytes.contains("<script>"));

        // A standard HTML parser gives back the document's own text, and sees
        // no tag of the text's own.
        const QJsonObject parsed = parseHtml(out);
        QCOMPARE(parsed["tags"].toVariant().toStringList(), QStringList({"html", "head", "meta", "title", "body", "pre"}));
        QCOMPARE(parsed["title"].toString(), QString("New 1 | Tessary Scrivora"));
        QCOMPARE(parsed["pre"].toString(), f.MemoLines().join(u'\n') + u'\n');
        QCOMPARE(f.MemoLinesTextGet(), text);   // the export changes nothing
    }

    void htmlFailures()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QStringLiteral("kept"));
        // Cancel writes nothing.
        fx.trigger("ExporttoHTML1");
        QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files), QStringList({"settings.ini"}));
        // A folder that does not exist: the reason in the error box, nothing written.
        fx.dialogs->answer(saveAs(fx.path("missing/page.html")));
        fx.trigger("ExporttoHTML1");
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        QVERIFY(!fx.dialogs->asked.last().text.isEmpty());
        QVERIFY(!QFile::exists(fx.path("missing/page.html")));
    }

    void pdfLayoutAndText_data() { addEngineRows(); }
    void pdfLayoutAndText()
    {
        QFETCH(QString, engine);
        AppFixture fx(engine);
        TAppForm &f = fx.f();
        const QStringList fixture = pdfFixture();
        f.MemoLinesTextSet(fixture.join(QStringLiteral("\r\n")));
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(10);
        font.setBold(true);   // the export draws the regular face
        f.currentEditor()->view()->setEditorFont(font);
        const QString out = fx.path("doc.pdf");
        fx.dialogs->answer(saveAs(out));
        fx.trigger("ExporttoPDF1");
        QTRY_VERIFY_WITH_TIMEOUT(!f.findChild<PdfExportJob *>(), 60000);

        // Opened with the desktop's viewer.
        QCOMPARE(fx.platform->calls, QStringList({"openUrl " + QUrl::fromLocalFile(out).toString()}));
        QVERIFY(pdf::isA4(out));
        QCOMPARE(pdf::info(out, "Creator"), f.appTitle());
        for (const QString &row : pdf::fonts(out)) {
            QVERIFY2(!row.contains("Bold"), qPrintable(row));
            const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);   // ... emb sub uni object ID
            QVERIFY2(columns.size() > 5 && columns[columns.size() - 5] == "yes", qPrintable(row));   // embedded
        }

        // Every line where the layout keeps it; the long line only up to the page's edge.
        const QStringList text = pdf::lines(out);
        QStringList expected;
        for (const QString &l : fixture)
            if (!l.isEmpty())
                expected << l;
        QCOMPARE(text.size(), expected.size());
        for (int i = 0; i < text.size(); ++i) {
            if (expected[i] == longLine()) {
                QVERIFY2(text[i].startsWith("Long: W001 W002 W003"), qPrintable(text[i]));
                QVERIFY2(expected[i].startsWith(text[i]), qPrintable(text[i]));
                QVERIFY2(!text[i].contains("W300"), qPrintable(text[i]));
            } else {
                QCOMPARE(text[i], expected[i]);
            }
        }

        // Every page starts again at the same top and left edge; a page holds
        // the same number of rows (the empty one counted) until the last.
        const QList<QList<double>> tops = pdf::lineTops(out);
        const int pages = pdf::pages(out);
        QVERIFY(pages >= 3);
        QCOMPARE(tops.size(), pages);
        const int perPage = int(tops[0].size()) + 1;   // line 4 is empty
        QCOMPARE(pages, (int(fixture.size()) + perPage - 1) / perPage);
        for (int p = 1; p + 1 < pages; ++p)
            QCOMPARE(tops[p].size(), perPage);
        const double pointsPerPixel = 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();
        for (const pdf::Word &w : pdf::words(out)) {
            if (w.text == "Latin:" || w.text == "Line") {
                QVERIFY2(qAbs(w.x - 50 * pointsPerPixel) < 1.0, qPrintable(QString::number(w.x)));
            }
        }
        for (int p = 1; p < pages; ++p)
            QVERIFY(qAbs(tops[p][0] - tops[0][0]) < 0.5);
        QVERIFY(qAbs(tops[0][0] - 50 * pointsPerPixel) < 10 * pointsPerPixel);
        QCOMPARE(f.MemoLinesTextGet(), fixture.join(QStringLiteral("\r\n")));
    }

    void pdfOfEmptyDocumentIsOneBlankPage()
    {
        AppFixture fx;
        const QString out = fx.path("empty.pdf");
        fx.dialogs->answer(saveAs(out));
        fx.trigger("ExporttoPDF1");
        QTRY_VERIFY(!fx.f().findChild<PdfExportJob *>());
        QCOMPARE(pdf::pages(out), 1);
        QVERIFY(pdf::isA4(out));
        QCOMPARE(pdf::lines(out), QStringList());
    }

    void pdfFailures()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QStringLiteral("kept"));
        fx.trigger("ExporttoPDF1");   // Cancel in the save dialog
        QVERIFY(!f.findChild<PdfExportJob *>());
        fx.dialogs->answer(saveAs(fx.path("missing/doc.pdf")));
        fx.trigger("ExporttoPDF1");
        QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
        QVERIFY(!QFile::exists(fx.path("missing/doc.pdf")));
        QVERIFY(fx.platform->calls.isEmpty());
    }

    // The export goes through the safe writer: a hard-linked target is
    // rewritten through its inode (the other name shows the page too), and a
    // pipe nobody reads is refused with a message, never replaced by a file.
    void exportKeepsTheTargetWhatItIs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        for (const char *command : {"ExporttoHTML1", "ExporttoPDF1"}) {
            QTest::newRow(QByteArray(command).append(" hard link").constData()) << command << "link";
            QTest::newRow(QByteArray(command).append(" pipe").constData()) << command << "pipe";
        }
    }
    void exportKeepsTheTargetWhatItIs()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        AppFixture fx;
        TAppForm &f = fx.f();
        f.MemoLinesTextSet(QStringLiteral("exported"));
        const QString out = fx.path("target"), other = fx.path("other name");
        const QByteArray native = QFile::encodeName(out);
        if (target == "link") {
            fx.write("target", "old");
            QCOMPARE(::link(native.constData(), QFile::encodeName(other).constData()), 0);
        } else {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        }
        fx.dialogs->answer(saveAs(out));
        fx.trigger(command.toLatin1().constData());
        QTRY_VERIFY_WITH_TIMEOUT(!f.findChild<PdfExportJob *>(), 60000);

        struct stat st;
        QCOMPARE(::lstat(native.constData(), &st), 0);
        if (target == "link") {
            QCOMPARE(int(st.st_nlink), 2);
            const QByteArray bytes = AppFixture::read(other);
            QVERIFY(bytes.startsWith(command == "ExporttoPDF1" ? "%PDF" : "\xEF\xBB\xBF<!DOCTYPE html>"));
            QCOMPARE(AppFixture::read(out), bytes);
        } else {
            QVERIFY(S_ISFIFO(st.st_mode));
            QCOMPARE(fx.dialogs->asked.last().kind, DialogKind::Error);
            QCOMPARE(fx.dialogs->asked.last().text, QString("No program is reading from the pipe."));
        }
        // Nothing built on the way is left in the temp folder.
        QCOMPARE(QDir::temp().entryList({"scrivora-export-*"}, QDir::Files), QStringList());
    }

    void pdfLongExportShowsProgressAndCancels()
    {
        AppFixture fx;
        TAppForm &f = fx.f();
        QStringList lines;
        for (int i = 0; i < 300000; ++i)
            lines << QStringLiteral("line %1").arg(i);
        f.MemoLinesTextSet(lines.join(QStringLiteral("\r\n")));
        const QString out = fx.path("long.pdf");
        fx.dialogs->answer(saveAs(out));
        fx.trigger("ExporttoPDF1");
        auto *job = f.findChild<PdfExportJob *>();
        QVERIFY(job);
        QVERIFY(job->progressWindow() && job->progressWindow()->isVisible());
        QTest::qWait(100);   // a few slices
        auto *cancel = job->progressWindow()->findChild<QPushButton *>("Cancel");
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY(!f.findChild<PdfExportJob *>());
        // Nothing left behind, not even the half-written file; nothing opened.
        QCOMPARE(QDir(fx.dir.path()).entryList(QDir::Files), QStringList({"settings.ini"}));
        QVERIFY(fx.platform->calls.isEmpty());
        QVERIFY(fx.dialogs->messages().isEmpty());
    }
};

QTEST_MAIN(ExportTest)
#include "qtest_export.moc"
