#pragma once
// A real HTTP server on 127.0.0.1 for the download tests: each path answers a
// fixed response, "silent" paths accept the request and never answer, "held"
// paths answer when the test releases them (a slow server, without a clock).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class LoopbackHttp : public QObject
{
public:
    LoopbackHttp()
    {
        // Port 0 lets the system choose a free port, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, keeps each socket, and serves it each time data
            // arrives.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_sockets << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QString::fromLatin1(path));
    }

    // The whole response is built up front, with Content-Length taken from the body. Any
    // extraHeaders must end each header with CR LF, because they go just before the blank line.
    void page(const QByteArray &path, const QByteArray &body, const QByteArray &contentType = "text/html; charset=utf-8",
              const QByteArray &status = "200 OK", const QByteArray &extraHeaders = {})
    {
        m_routes.insert(path, "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType + "\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders
                                  + "\r\n" + body);
    }
    void silent(const QByteArray &path) { m_silent << path; }
    void hold(const QByteArray &path) { m_held << path; }
    // The held requests of path get their answer now, and later ones at once.
    void release(const QByteArray &path)
    {
        // Removed first, so requests that arrive later are answered at once.
        m_held.removeAll(path);
        // Sockets that were destroyed while waiting have null QPointers and are skipped.
        for (const QPointer<QTcpSocket> &s : m_waiting.take(path))
            if (s)
                answer(s, path);
    }
    int requests(const QByteArray &path) const { return m_count.value(path); }
    QByteArray lastUserAgent;

private:
    void serve(QTcpSocket *s)
    {
        // Data is accumulated per socket until the blank line that ends the header arrives; any
        // request body is ignored.
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> head = buf.split('\n');
        // The path is the second word of the request line, for example "/a" from "GET /a
        // HTTP/1.1".
        const QByteArray path = head.value(0).split(' ').value(1);
        for (const QByteArray &h : head)
            if (h.toLower().startsWith("user-agent:"))
                lastUserAgent = h.mid(11).trimmed();
        buf.clear();
        // Counted before the silent and held checks, so those requests are counted too.
        ++m_count[path];
        if (m_silent.contains(path))
            return;
        if (m_held.contains(path)) {
            m_waiting[path] << s;
            return;
        }
        answer(s, path);
    }
    void answer(QTcpSocket *s, const QByteArray &path)
    {
        // An unknown path gets an empty 404.
        s->write(m_routes.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        // Data already written is sent before the socket closes.
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_routes;
    QList<QByteArray> m_silent;
    QList<QByteArray> m_held;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> m_waiting;
    QHash<QByteArray, int> m_count;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
};
