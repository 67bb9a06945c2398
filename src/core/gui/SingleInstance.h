#pragma once
// Finds the running editor and hands it one path. Every instance tries to own
// a local server whose name is private to the user and the data folder; in
// single-instance mode a later start connects to it, sends its first argument
// and ends. A lock file serialises the check-and-listen step so that two
// simultaneous starts cannot both become the owner.
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Owner,       // listening: later starts reach this process
        HandedOver,  // another instance took the request: end this process with code 0
        Unlistened   // running without the server (another owner exists, or listening failed)
    };

    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // singleInstanceMode: AllowMultipleInstances is "False". path: the first
    // argument made absolute, empty when there was none.
    Outcome start(bool singleInstanceMode, const QString &path);
    // Stops listening, so that a process started next becomes the owner.
    void release();
    bool isListening() const { return m_server.isListening(); }
    QString serverName() const { return m_name; }

    // The instance of this process, if any (used by the restart).
    static SingleInstance *current();

    // Waits until process pid has ended (at most timeoutMs); true when gone.
    static bool waitForProcessEnd(qint64 pid, int timeoutMs);

Q_SIGNALS:
    // A later start asked this window to come to the front and open path
    // (empty: only come to the front). Emitted after the sender got its answer.
    void handOverRequested(const QString &path);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    bool sendTo(QLocalSocket &socket, const QString &path);

    QString m_name;
    QString m_lockPath;
    QLocalServer m_server;
};
