/*
 * Gives the online tests a TLS endpoint that the feedback address can point at. makeCertificate
 * writes a certificate and key pair into a temporary folder. The server constructor loads that
 * pair into its TLS configuration and listens on a free loopback port, which address() reports.
 * Each accepted connection gets its own buffer, filled on every readyRead until the header block
 * and the body its Content-Length announces have both arrived; only then is the request appended
 * to requests. The tests read requests, handshakes and accepted directly.
 */
#pragma once
// A real HTTPS server on 127.0.0.1 for the tests, with certificates made at
// test time by the openssl command. It records each request it reads and
// answers "OK", or stays silent.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct TestCertificate {
    QString certFile, keyFile;
};

// A self-signed certificate (its own authority) for subjectAltName, e.g.
// "IP:127.0.0.1" or "DNS:other.example"; empty files when openssl fails.
inline TestCertificate makeCertificate(const QTemporaryDir &dir, const QString &name, const QString &altName)
{
    // Both paths lie inside dir, so the files go away with the temporary folder. They are returned
    // even when openssl fails, which is why callers check that the files exist.
    TestCertificate c{dir.filePath(name + QStringLiteral(".crt")), dir.filePath(name + QStringLiteral(".key"))};
    QProcess p;
    // -nodes leaves the key unencrypted, so the server can load it without a passphrase. -addext
    // writes altName as the subjectAltName, the field that TLS host-name checks compare against.
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=Scrivora test ") + name, QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=") + altName, QStringLiteral("-keyout"), c.keyFile,
             QStringLiteral("-out"), c.certFile});
    // Waits up to 30 seconds. A timeout, a crash or a nonzero exit only logs openssl's error
    // output, and the paths are still returned.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("openssl: %s", p.readAllStandardError().constData());
    return c;
}

class HttpsTestServer : public QObject
{
public:
    struct Request {
        QByteArray head;   // request line and headers
        QByteArray body;
    };
    enum class Mode { AnswerOk, Silent };

    explicit HttpsTestServer(const TestCertificate &cert, Mode mode = Mode::AnswerOk) : m_mode(mode)
    {
        QFile certFile(cert.certFile), keyFile(cert.keyFile);
        certFile.open(QIODevice::ReadOnly);
        keyFile.open(QIODevice::ReadOnly);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
        // The key is read as an EC key in PEM form, which matches the ec key that makeCertificate
        // asks openssl for.
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);   // no client certificates
        m_server.setSslConfiguration(tls);
        m_server.setHandshakeTimeout(10000);
        // pendingConnectionAvailable fires only after a connection's TLS handshake has succeeded,
        // so accepted counts finished handshakes. startedEncryptionHandshake fires for every
        // attempt, including those the client aborts.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, this, [this] { ++handshakes; });
        // With no port given, listen lets the system pick a free one, and port() reads it back.
        m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const
    {
        // The path is fixed, so tests can compare the request line against it.
        return QStringLiteral("https://127.0.0.1:%1/php/feedback.php").arg(port());
    }

    QList<Request> requests;
    int handshakes = 0;   // connections that began TLS
    int accepted = 0;     // connections whose handshake succeeded

private:
    void accept()
    {
        // Drains every waiting connection in one call, because a single signal can announce
        // several.
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            ++accepted;
            // The shared pointer keeps the buffer alive for as long as the read lambda's copies
            // exist, beyond this loop iteration.
            auto buffer = std::make_shared<QByteArray>();
            const auto read = [this, s, buffer] {
                buffer->append(s->readAll());
                // Nothing is parsed until the blank line that ends the headers has arrived;
                // partial data waits in the buffer for the next readyRead.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                qsizetype length = 0;
                // Header names match case-insensitively. Without a Content-Length header the body
                // is taken as empty.
                for (const QByteArray &line : head.split('\n'))
                    if (line.trimmed().toLower().startsWith("content-length:"))
                        length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
                // For example, with end at 80 and Content-Length 12, at least 80 + 4 + 12 = 96
                // bytes must be buffered.
                if (buffer->size() < end + 4 + length)
                    return;
                requests.append({head, buffer->mid(end + 4, length)});
                // Clearing lets a further request on the same socket start from an empty buffer.
                buffer->clear();
                // In Silent mode the request is recorded, but the socket stays open without a
                // reply, which makes the client's post time out.
                if (m_mode == Mode::AnswerOk) {
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 4\r\n"
                             "Connection: close\r\n\r\nOK\r\n");
                    s->disconnectFromHost();
                }
            };
            QObject::connect(s, &QTcpSocket::readyRead, this, read);
            // Data may already be waiting when the socket is handed over, and readyRead is only
            // emitted for data that arrives later, so it is read at once.
            if (s->bytesAvailable())
                read();
            // The socket deletes itself once the connection closes, whether the peer closes it or
            // disconnectFromHost does.
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    Mode m_mode;
    QSslServer m_server;
};
