// Installs the built tree into a temporary prefix, as a user or a package
// would, and checks what lands there: the desktop files pass the freedesktop
// validators, the installed programs run without a display, the completion
// covers the command table, and the Debian package declares what it loads.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ProgramRun {
    // Both a crash and a failure to start are folded into -2, so callers test a single value.
    int exitCode = -1;   // -2: crashed or did not start
    QString out;
    QString err;
};

// A clean desktop-less environment: the installed editor must answer
// --version and --help without any window system.
QProcessEnvironment plainEnvironment()
{
    // With the display variables removed, no window system is reachable. LC_ALL fixes the locale
    // of tool output and messages.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(var));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// Waits up to two minutes by default. Closing the write channel after the input gives the program
// end of file on stdin, even when there is no input.
ProgramRun run(const QString &program, const QStringList &args, const QByteArray &input = {},
        int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessEnvironment(plainEnvironment());
    p.start(program, args);
    ProgramRun r;
    // A program that never started reports -2 and carries the process error text in err.
    if (!p.waitForStarted()) {
        r.exitCode = -2;
        r.err = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(timeoutMs);
    // A crash leaves the exit code meaningless, so it is replaced by -2.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Lets an assertion stream a whole ProgramRun, exit code and both outputs, into its failure
// message.
std::ostream &operator<<(std::ostream &os, const ProgramRun &r)
{
    return os << "exit " << r.exitCode << "\nstdout:\n" << r.out.toStdString() << "\nstderr:\n" << r.err.toStdString();
}

// A missing tool is a non-fatal failure that returns an empty path. The next run of that path then
// fails to start and reports -2.
QString tool(const char *name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is missing: run scripts/install-deps.sh";
    return path;
}

// The one version of the project, as CMake recorded it for this build.
QString projectVersion()
{
    // SCRIVORA_BIN_DIR is the build tree given to this test at compile time.
    QFile cache(QStringLiteral(SCRIVORA_BIN_DIR "/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    // A cache line such as "CMAKE_PROJECT_VERSION:STATIC=1.2.3" yields "1.2.3". A cache that
    // cannot be read gives an empty string.
    const QRegularExpression re(QStringLiteral("^CMAKE_PROJECT_VERSION:\\w+=(.+)$"),
                                QRegularExpression::MultilineOption);
    return re.match(QString::fromUtf8(cache.readAll())).captured(1).trimmed();
}

// Command names as `scrivora-cli --help` lists them: the table itself.
QStringList commandNames(const QString &cli)
{
    // Takes the lines after the "Commands:" heading up to the first blank line, keeping the first
    // word of each. The line "  sort-alphabetical  Sort lines" gives "sort-alphabetical".
    const ProgramRun help = run(cli, {QStringLiteral("--help")});
    QStringList names;
    bool inCommands = false;
    for (const QString &line : help.out.split(u'\n')) {
        if (line == QLatin1String("Commands:"))
            inCommands = true;
        else if (inCommands && line.trimmed().isEmpty())
            break;
        else if (inCommands)
            names << line.trimmed().section(u' ', 0, 0);
    }
    return names;
}

// The application id names both the installed desktop entry and the metainfo file.
const char kAppId[] = "com.tessary.Scrivora";

class InstallTest : public ::testing::Test {
protected:
    // One install into one temporary prefix is shared by every test in the suite.
    // TearDownTestSuite removes it again.
    static std::unique_ptr<QTemporaryDir> dir;
    static QString prefix;

    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        prefix = dir->filePath(QStringLiteral("prefix"));
        // cmake --install copies the already built tree; it does not build.
        const ProgramRun r = run(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(SCRIVORA_BIN_DIR),
                                                   QStringLiteral("--prefix"), prefix});
        ASSERT_EQ(r.exitCode, 0) << r;
    }
    static void TearDownTestSuite() { dir.reset(); }

    // Paths under the install prefix, for example "bin/scrivora" gives prefix + "/bin/scrivora".
    static QString at(const QString &relative) { return prefix + QLatin1Char('/') + relative; }
    static QString desktopFile() { return at(QStringLiteral("share/applications/%1.desktop").arg(QLatin1String(kAppId))); }
    static QString metainfoFile() { return at(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QLatin1String(kAppId))); }

    // Runs the installed bash completion for the words typed so far (the last
    // one being completed) and returns the candidates.
    static QStringList complete(const QStringList &words, QString *registration = nullptr)
    {
        // The script sources the installed completion and prints its registration line. It then
        // sets COMP_WORDS and COMP_CWORD to the last word's index, so {"scrivora-cli", ""} gives
        // 1. Finally it calls _scrivora_cli and prints COMPREPLY one entry per line.
        QString script = QStringLiteral("source '%1'\n").arg(at(QStringLiteral("share/bash-completion/completions/scrivora-cli")));
        script += QStringLiteral("complete -p scrivora-cli\n");
        script += QStringLiteral("COMP_WORDS=(");
        for (const QString &w : words)
            script += QStringLiteral("'%1' ").arg(w);
        script += QStringLiteral(")\nCOMP_CWORD=%1\n_scrivora_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n").arg(words.size() - 1);
        const ProgramRun r = run(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("--noprofile")}, script.toUtf8());
        EXPECT_EQ(r.exitCode, 0) << r;
        // Empty lines are dropped, so an empty reply gives an empty list.
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty() && registration)
            *registration = lines.first();
        // The first output line is the registration from complete -p, not a candidate. The
        // remaining lines are sorted so comparisons do not depend on the order the completion
        // produced.
        if (!lines.isEmpty())
            lines.removeFirst();
        lines.sort();
        return lines;
    }
};

std::unique_ptr<QTemporaryDir> InstallTest::dir;
QString InstallTest::prefix;

TEST_F(InstallTest, PutsEveryFileInItsPlace)
{
    for (const QString &f : {QStringLiteral("bin/scrivora"), QStringLiteral("bin/scrivora-cli"),
                             QStringLiteral("share/icons/hicolor/scalable/apps/scrivora.svg"),
                             QStringLiteral("share/man/man1/scrivora.1"), QStringLiteral("share/man/man1/scrivora-cli.1"),
                             QStringLiteral("share/bash-completion/completions/scrivora-cli"),
                             QStringLiteral("share/zsh/vendor-completions/_scrivora-cli")})
        EXPECT_TRUE(QFileInfo(at(f)).isFile()) << f.toStdString();
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("bin/scrivora"))).isExecutable());
    EXPECT_TRUE(QFileInfo(desktopFile()).isFile());
    EXPECT_TRUE(QFileInfo(metainfoFile()).isFile());
}

TEST_F(InstallTest, DesktopEntryAndAppStreamPassTheValidators)
{
    const ProgramRun desktop = run(tool("desktop-file-validate"), {desktopFile()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop;
    EXPECT_TRUE(desktop.out.trimmed().isEmpty()) << desktop;   // hints count as faults too

    // --no-net stops appstreamcli from checking URLs over the network.
    const ProgramRun meta = run(tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfoFile()});
    EXPECT_EQ(meta.exitCode, 0) << meta;

    // What the validators do not judge: several files at once, the window
    // action, plain text, and the release naming this version.
    QFile entry(desktopFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The newlines on both sides make each key match a whole line, not a prefix of a longer value.
    EXPECT_TRUE(text.contains(QLatin1String("\nExec=scrivora %F\n")));
    EXPECT_TRUE(text.contains(QLatin1String("\nName=Open in New Window\n")));
    EXPECT_TRUE(text.contains(QLatin1String("MimeType=text/plain;")));
    EXPECT_TRUE(text.contains(QLatin1String("\nIcon=scrivora\n")));
    QFile meta2(metainfoFile());
    ASSERT_TRUE(meta2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(meta2.readAll().contains(QStringLiteral("<release version=\"%1\"").arg(projectVersion()).toUtf8()));
}

TEST_F(InstallTest, ManualPagesRenderWithoutWarnings)
{
    for (const char *page : {"share/man/man1/scrivora.1", "share/man/man1/scrivora-cli.1"}) {
        // man -l renders the local file, and --warnings sends formatting problems to stderr, which
        // must stay empty.
        const ProgramRun r = run(tool("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), at(QLatin1String(page))});
        EXPECT_EQ(r.exitCode, 0) << r;
        EXPECT_TRUE(r.err.trimmed().isEmpty()) << page << '\n' << r;
        EXPECT_TRUE(r.out.contains(QLatin1String("SYNOPSIS"))) << page;
    }
}

TEST_F(InstallTest, InstalledProgramsRunAndShareOneVersion)
{
    const QString version = projectVersion();
    ASSERT_FALSE(version.isEmpty());
    const ProgramRun editorVersion = run(at(QStringLiteral("bin/scrivora")), {QStringLiteral("--version")});
    EXPECT_EQ(editorVersion.exitCode, 0) << editorVersion;
    // The whole output is compared, so the editor and the tool must print exactly the version
    // CMake recorded.
    EXPECT_EQ(editorVersion.out, QStringLiteral("Scrivora %1\n").arg(version));
    const ProgramRun editorHelp = run(at(QStringLiteral("bin/scrivora")), {QStringLiteral("--help")});
    EXPECT_EQ(editorHelp.exitCode, 0) << editorHelp;
    EXPECT_TRUE(editorHelp.out.startsWith(QLatin1String("Usage: scrivora "))) << editorHelp;
    const ProgramRun cliVersion = run(at(QStringLiteral("bin/scrivora-cli")), {QStringLiteral("--version")});
    EXPECT_EQ(cliVersion.exitCode, 0) << cliVersion;
    EXPECT_EQ(cliVersion.out, QStringLiteral("scrivora-cli %1\n").arg(version));

    // The installed command line tool on a sample file, keeping its LF breaks.
    QFile sample(dir->filePath(QStringLiteral("sample.txt")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write("pear\napple\nfig\n");
    sample.close();
    // The output must be the sorted lines with their LF breaks kept.
    const ProgramRun sorted = run(at(QStringLiteral("bin/scrivora-cli")), {QStringLiteral("sort-alphabetical"), sample.fileName()});
    EXPECT_EQ(sorted.exitCode, 0) << sorted;
    EXPECT_EQ(sorted.out, QStringLiteral("apple\nfig\npear\n"));

    const ProgramRun badShell = run(at(QStringLiteral("bin/scrivora-cli")), {QStringLiteral("--completion"), QStringLiteral("fish")});
    // An unsupported shell for --completion is a usage error: exit code 2 and a message on stderr.
    EXPECT_EQ(badShell.exitCode, 2) << badShell;
    EXPECT_TRUE(badShell.err.startsWith(QLatin1String("Error: "))) << badShell;
}

TEST_F(InstallTest, BashCompletionCoversTheCommandTable)
{
    const QStringList names = commandNames(at(QStringLiteral("bin/scrivora-cli")));
    // The lower bound makes a help parse that found nothing fail here, not pass the comparisons
    // below with an empty table.
    ASSERT_GT(names.size(), 20);

    QString registration;
    QStringList expected = names;
    expected << QStringLiteral("--help") << QStringLiteral("--version");
    expected.sort();
    // With an empty current word, bash must offer every command and the two global options.
    EXPECT_EQ(complete({QStringLiteral("scrivora-cli"), QString()}, &registration), expected);
    EXPECT_TRUE(registration.contains(QLatin1String("-F _scrivora_cli"))) << registration.toStdString();

    EXPECT_EQ(complete({QStringLiteral("scrivora-cli"), QStringLiteral("sort-al")}),
              QStringList{QStringLiteral("sort-alphabetical")});
    // A command's own options, then the common ones.
    EXPECT_EQ(complete({QStringLiteral("scrivora-cli"), QStringLiteral("delete-string"), QStringLiteral("--e")}),
              (QStringList{QStringLiteral("--encoding"), QStringLiteral("--ending"), QStringLiteral("--eol")}));
    EXPECT_EQ(complete({QStringLiteral("scrivora-cli"), QStringLiteral("sort-alphabetical"), QStringLiteral("--e")}),
              (QStringList{QStringLiteral("--encoding"), QStringLiteral("--eol")}));

    // zsh gets the same table.
    QFile zsh(at(QStringLiteral("share/zsh/vendor-completions/_scrivora-cli")));
    ASSERT_TRUE(zsh.open(QIODevice::ReadOnly));
    const QString zshText = QString::fromUtf8(zsh.readAll());
    // Each command must appear as a quoted 'name: entry in the zsh script.
    EXPECT_TRUE(zshText.startsWith(QLatin1String("#compdef scrivora-cli\n")));
    for (const QString &n : names)
        EXPECT_TRUE(zshText.contains(QStringLiteral("'%1:").arg(n))) << n.toStdString();
    EXPECT_TRUE(zshText.contains(QLatin1String("'delete-string') opts=(--starting --ending)")));
}

// The package is what a clean machine installs: every library the programs
// link must be a declared dependency, and the unpacked tree must run.
TEST_F(InstallTest, DebianPackageDeclaresItsLibrariesAndRuns)
{
    const QString out = dir->filePath(QStringLiteral("package"));
    // cpack builds the DEB package from the build tree's config into its own directory, with a
    // ten-minute limit.
    const ProgramRun pack = run(tool("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                         QStringLiteral(SCRIVORA_BIN_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out},
                         {}, 600000);
    ASSERT_EQ(pack.exitCode, 0) << pack;
    const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one package file is expected, so debs.first() is the one built here.
    ASSERT_EQ(debs.size(), 1) << pack;
    const QString deb = QDir(out).filePath(debs.first());

    const ProgramRun depends = run(tool("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(depends.exitCode, 0) << depends;
    QSet<QString> declared;
    // A Depends entry such as "libfoo1 (>= 2.0)" or "libfoo1:amd64" is reduced to the package name
    // "libfoo1".
    for (const QString &d : depends.out.split(u',', Qt::SkipEmptyParts))
        declared.insert(d.trimmed().section(u' ', 0, 0).section(u':', 0, 0));

    for (const char *program : {"bin/scrivora", "bin/scrivora-cli"}) {
        const QString binary = at(QLatin1String(program));
        // readelf lists the sonames each binary asks for, and ldd shows the file each one resolves
        // to.
        const ProgramRun needed = run(tool("readelf"), {QStringLiteral("-d"), binary});
        const ProgramRun resolved = run(tool("ldd"), {binary});
        const QRegularExpression neededRe(QStringLiteral("\\(NEEDED\\).*\\[(.+)\\]"));
        for (auto m = neededRe.globalMatch(needed.out); m.hasNext();) {
            const QString soname = m.next().captured(1);
            // "libc.so.6 => /lib/.../libc.so.6 (0x...)", the loader as "/lib64/ld-linux-x86-64.so.2 (0x...)".
            const QString name = QRegularExpression::escape(soname);
            // The soname is escaped because it holds dots. The first alternative matches "name =>
            // path", the second a bare absolute path such as the loader.
            const QRegularExpression pathRe(QStringLiteral("^\\s*(?:%1 => (\\S+)|(\\S*/%1) )").arg(name),
                                            QRegularExpression::MultilineOption);
            const QRegularExpressionMatch pm = pathRe.match(resolved.out);
            const QString path = pm.captured(1).isEmpty() ? pm.captured(2) : pm.captured(1);
            ASSERT_FALSE(path.isEmpty()) << soname.toStdString() << '\n' << resolved.out.toStdString();
            // dpkg knows a file by the path its package put it at, before or after /usr merging.
            QString package;
            // dpkg-query -S prints "package:arch: path". The text before the first colon is the
            // package name.
            for (const QString &candidate : {path, QFileInfo(path).canonicalFilePath()}) {
                const ProgramRun owner = run(tool("dpkg-query"), {QStringLiteral("-S"), candidate});
                if (owner.exitCode == 0) {
                    package = owner.out.section(u':', 0, 0).trimmed();
                    break;
                }
            }
            // If neither path is owned by a package, package stays empty and the check fails with
            // the soname and the Depends line.
            EXPECT_TRUE(declared.contains(package))
                << program << " needs " << soname.toStdString() << " from " << package.toStdString()
                << ", not in Depends: " << depends.out.toStdString();
        }
    }

    // Package contents are listed with a leading "./" before each installed path.
    const ProgramRun contents = run(tool("dpkg-deb"), {QStringLiteral("--contents"), deb});
    for (const char *path : {"./usr/bin/scrivora", "./usr/bin/scrivora-cli", "./usr/share/applications/com.tessary.Scrivora.desktop",
                             "./usr/share/metainfo/com.tessary.Scrivora.metainfo.xml", "./usr/share/man/man1/scrivora-cli.1",
                             "./usr/share/bash-completion/completions/scrivora-cli"})
        EXPECT_TRUE(contents.out.contains(QLatin1String(path))) << path;

    // Unpacked into a scratch root, the editor starts and answers.
    const QString root = dir->filePath(QStringLiteral("root"));
    // The unpacked binary runs from the scratch root, and its libraries still come from the
    // system.
    const ProgramRun unpack = run(tool("dpkg-deb"), {QStringLiteral("-x"), deb, root});
    ASSERT_EQ(unpack.exitCode, 0) << unpack;
    const ProgramRun version = run(root + QStringLiteral("/usr/bin/scrivora"), {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version;
    EXPECT_EQ(version.out, QStringLiteral("Scrivora %1\n").arg(projectVersion()));
}

} // namespace
