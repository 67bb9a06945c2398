#include "core/gui/SingleInstance.h"
#include "core/InstanceFrame.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace {
// The owner answers a request frame with one byte.
constexpr char kAck = 'K';
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;
constexpr int kFlushMs = 1000;

SingleInstance *g_current = nullptr;

// A folder only this user can enter: the session's runtime folder, else one
// of our own in the temp folder (made owner-only); the temp folder itself as
// the last resort, where the socket is still created owner-only.
QString privateRuntimeFolder()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString own = QDir::tempPath() + QStringLiteral("/scrivora-") + QString::number(::getuid());
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDir().mkpath(own);
    QFileInfo info(own);
    if (info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid()
        && (QFile::setPermissions(own, ownerOnly) || info.permissions() == ownerOnly))
        return own;
    return QDir::tempPath();
#else
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
#endif
}

QString userKey()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}
}

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent) : QObject(parent)
{
    // One name per user and data folder: separate portable copies (and tests
    // with their own folders) do not hand files to each other.
    const QByteArray key = (userKey() + u'\n' + QDir::cleanPath(dataFolder)).toUtf8();
    const QString name = QStringLiteral("scrivora-")
                         + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    const QString dir = privateRuntimeFolder();
    m_lockPath = dir + u'/' + name + QStringLiteral(".lock");
    const QString socketPath = dir + u'/' + name + QStringLiteral(".sock");
    // Unix socket paths are limited to about 100 bytes; a bare name goes to the temp folder.
    m_name = socketPath.toLocal8Bit().size() < 100 ? socketPath : name;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    g_current = this;
}

SingleInstance::~SingleInstance()
{
    if (g_current == this)
        g_current = nullptr;
}

SingleInstance *SingleInstance::current() { return g_current; }

SingleInstance::Outcome SingleInstance::start(bool singleInstanceMode, const QString &path)
{
    QLockFile lock(m_lockPath);
    lock.setStaleLockTime(30000);
    // Without the lock (unwritable folder) go on: the worst case is two owners racing.
    const bool locked = lock.tryLock(10000);

    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(kConnectMs)) {
        if (!singleInstanceMode) {
            probe.abort();
            return Outcome::Unlistened;
        }
        if (sendTo(probe, path))
            return Outcome::HandedOver;
        // The owner did not take the request: run as a window of its own
        // rather than lose the file.
        return Outcome::Unlistened;
    }
    // Nobody answers: a socket file left by a crashed owner is removed first.
    QLocalServer::removeServer(m_name);
    const bool ok = m_server.listen(m_name);
    if (locked)
        lock.unlock();
    return ok ? Outcome::Owner : Outcome::Unlistened;
}

bool SingleInstance::sendTo(QLocalSocket &socket, const QString &path)
{
    const QByteArray frame = encodeInstanceFrame(path);
    if (socket.write(frame) != frame.size())
        return false;
    QDeadlineTimer deadline(kAnswerMs);
    while (socket.bytesToWrite() > 0 && socket.state() == QLocalSocket::ConnectedState)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            break;
    // The owner closes right after answering, and the close may be seen
    // together with the answer: read until the answer is in or the connection
    // has ended, and count a byte that came before the close.
    while (socket.bytesAvailable() < 1 && socket.state() == QLocalSocket::ConnectedState
           && !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    char ack = 0;
    if (socket.bytesAvailable() > 0 && socket.getChar(&ack))
        return ack == kAck;
    // No answer. Still connected with the whole request sent: the owner is
    // busy (a dialog is up) and will read it, so it counts as delivered and is
    // not opened twice. Closed without an answer: the owner did not take it.
    return socket.state() == QLocalSocket::ConnectedState && socket.bytesToWrite() == 0;
}

void SingleInstance::release()
{
    if (m_server.isListening())
        m_server.close();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *s = m_server.nextPendingConnection()) {
        QPointer<QLocalSocket> socket(s);
        // A request that arrived whole counts even when the sender has gone.
        connect(s, &QLocalSocket::disconnected, this, [this, socket] {
            if (!socket)
                return;
            onReadyRead(socket);
            socket->deleteLater();
        });
        connect(s, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket)
                onReadyRead(socket);
        });
        if (s->bytesAvailable() > 0)
            onReadyRead(s);
    }
}

void SingleInstance::onReadyRead(QLocalSocket *socket)
{
    const InstanceFrame frame =
        readInstanceFrame(socket->peek(std::min<qint64>(socket->bytesAvailable(), kInstanceFrameMaxSize)));
    if (frame.status == InstanceFrame::Status::Invalid) {
        // Not ours: drop it without looking at it again when it closes.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (frame.status == InstanceFrame::Status::Incomplete)
        return;
    socket->skip(frame.size);
    const QString path = frame.path;
    if (socket->state() == QLocalSocket::ConnectedState) {
        // The answer must be out before the close, or the sender may see only
        // the close and open the file in a window of its own.
        socket->write(&kAck, 1);
        socket->flush();
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(kFlushMs)) {
        }
        socket->disconnectFromServer();
    }
    // Opening may show dialogs: do it after this socket's answer is on its way.
    QMetaObject::invokeMethod(this, [this, path] { Q_EMIT handOverRequested(path); }, Qt::QueuedConnection);
}

bool SingleInstance::waitForProcessEnd(qint64 pid, int timeoutMs)
{
#ifdef Q_OS_UNIX
    if (pid <= 0)
        return true;
    QDeadlineTimer deadline(timeoutMs);
    auto alive = [pid] {
        if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
            return false;
        // A finished process not yet reaped by its parent is gone for us.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            const int close = line.lastIndexOf(')');
            if (close > 0 && close + 2 < line.size() && line.at(close + 2) == 'Z')
                return false;
        }
        return true;
    };
    while (alive()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
#else
    Q_UNUSED(pid);
    Q_UNUSED(timeoutMs);
    return true;
#endif
}
