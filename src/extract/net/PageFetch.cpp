/*
 * Fetches web addresses one at a time and keeps each outcome, text or reason, keyed by address.
 * start resets the state and calls next, which sends one request. The reply's handlers gather the
 * body and classify the result, and done stores it and queues next again. When the list ends or a
 * cancel is seen, finished is emitted. fetchPagesWaiting drives the same cycle in a local event
 * loop.
 */
#include "extract/net/PageFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>

QString readableText(const QString &html)
{
    QString t = QTextDocumentFragment::fromHtml(cutAfterHtmlEnd(html)).toPlainText();
    // Images leave an object mark behind; a reader sees nothing there.
    t.remove(QChar::ObjectReplacementCharacter);
    return t;
}

PageFetcher::PageFetcher(QObject *parent)
    : QObject(parent), m_net(new QNetworkAccessManager(this)), m_idle(new QTimer(this))
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    m_idle->setSingleShot(true);
    // The flag is set before abort so the finished handler reports a timeout instead of the
    // abort's own error.
    connect(m_idle, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
}

PageFetcher::~PageFetcher()
{
    if (m_reply) {
        // Disconnected first, since abort can make the reply finish, and its handler would then
        // store a page and queue next on a fetcher being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void PageFetcher::start(const QStringList &addresses)
{
    m_addresses = addresses;
    m_index = -1;
    m_pages.clear();
    m_readable.clear();
    m_cancelled = false;
    m_running = true;
    next();
}

void PageFetcher::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    // Between requests there is no reply, but the queued next still sees m_cancelled and ends the
    // run with finished.
    if (m_reply)
        m_reply->abort();
}

void PageFetcher::next()
{
    ++m_index;
    // m_index starts at -1, so the first call fetches index 0; an empty list ends right here,
    // inside start.
    if (m_cancelled || m_index >= m_addresses.size()) {
        m_running = false;
        m_idle->stop();
        Q_EMIT finished();
        return;
    }
    const QString address = m_addresses.at(m_index);
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        done({QString(), QStringLiteral("Not a web address: %1").arg(address)});
        return;
    }
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kExtractUserAgent));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(20);
    m_body.clear();
    m_tooLarge = false;
    m_timedOut = false;
    QNetworkReply *reply = m_net->get(req);
    m_reply = reply;
    m_idle->start(m_timeoutMs);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        // Restarted on each chunk, so the timeout measures silence, not the length of the whole
        // transfer.
        m_idle->start(m_timeoutMs);
        m_body += reply->readAll();
        if (m_body.size() > m_sizeLimit) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
        Q_EMIT progress(m_index, int(m_addresses.size()), got, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
        reply->deleteLater();
        m_idle->stop();
        if (!m_tooLarge)
            m_body += reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        FetchedPage page;
        // Checked in this order because the aborts this class makes also leave a reply error;
        // without the flags first, a cancel, size stop or timeout would read as a plain network
        // error. With the default 50 MiB limit the message says 50 MB.
        if (m_cancelled)
            page.error = QStringLiteral("Cancelled: %1").arg(address);
        else if (m_tooLarge)
            page.error = QStringLiteral("The page is larger than %1 MB: %2").arg(m_sizeLimit / (1024 * 1024)).arg(address);
        else if (m_timedOut)
            page.error = QStringLiteral("No answer within %1 seconds: %2").arg(m_timeoutMs / 1000).arg(address);
        else if (reply->error() == QNetworkReply::TooManyRedirectsError)
            page.error = QStringLiteral("Too many redirects: %1").arg(address);
        else if (status >= 400)
            page.error = QStringLiteral("HTTP status %1 %2: %3")
                             .arg(status)
                             .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), address);
        else if (reply->error() != QNetworkReply::NoError)
            page.error = QStringLiteral("%1: %2").arg(reply->errorString(), address);
        else
            page.text = pageText(m_body, reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1());
        m_body.clear();
        done(page);
    });
}

void PageFetcher::done(const FetchedPage &page)
{
    m_pages.insert(m_addresses.at(m_index), page);
    // Later addresses wait for the next turn of the event loop.
    QMetaObject::invokeMethod(this, &PageFetcher::next, Qt::QueuedConnection);
}

PageSource PageFetcher::source()
{
    // Valid only while the fetcher lives, since the lambda captures this; an empty text is
    // returned without being cached.
    return [this](const QString &address, PageView view) -> QString {
        const QString raw = m_pages.value(address).text;
        if (view == PageView::Raw || raw.isEmpty())
            return raw;
        auto it = m_readable.find(address);
        if (it == m_readable.end())
            it = m_readable.insert(address, readableText(raw));
        return *it;
    };
}

QHash<QString, FetchedPage> fetchPagesWaiting(const QStringList &addresses, int timeoutMs)
{
    PageFetcher fetcher;
    fetcher.setTimeout(timeoutMs);
    QEventLoop loop;
    QObject::connect(&fetcher, &PageFetcher::finished, &loop, &QEventLoop::quit);
    fetcher.start(addresses);
    // With an empty address list, finished was already emitted inside start, so exec is skipped;
    // otherwise the loop would wait forever.
    if (fetcher.running())
        loop.exec();
    return fetcher.pages();
}
