#pragma once
// Starts the real scrivora-cli and collects what it wrote and how it ended.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }

struct CliRun {
    int exitCode = -1;   // -2: the process crashed
    QByteArray out;
    QByteArray err;
};

// Runs scrivora-cli with args, feeding stdinBytes, under a C.UTF-8 locale
// unless env says otherwise.
inline CliRun runCli(const QStringList &args, const QByteArray &stdinBytes = {},
                     QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    if (!env.contains(QStringLiteral("LC_ALL")))
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(QStringLiteral(SCRIVORA_BIN_DIR "/scrivora-cli"));
    p.setArguments(args);
    p.start();
    EXPECT_TRUE(p.waitForStarted());
    p.write(stdinBytes);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    CliRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Writes a real file into dir and returns its path.
inline QString writeTestFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}
