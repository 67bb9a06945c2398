#pragma once
// Web pages for the Extract Text templates: fetched one after another through
// QNetworkAccessManager without blocking the caller's event loop, with a size
// limit, a timeout, progress and cancel; and the readable text of a page.
#include "extract/ExtractTemplate.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

inline constexpr qint64 kPageSizeLimit = 50LL * 1024 * 1024;
inline const char *kExtractUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/100.0.4896.127 Safari/537.36";

struct FetchedPage {
    QString text;       // empty when the page could not be fetched
    QString error;      // why not, in English; empty on success
};

// The rendered text of an HTML page, cut after its first "</html>".
QString readableText(const QString &html);

class PageFetcher : public QObject
{
    Q_OBJECT
public:
    explicit PageFetcher(QObject *parent = nullptr);
    ~PageFetcher() override;

    // Each transfer gives up after this long without progress.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    // Fetches every address in turn; finished() follows (also after cancel()).
    void start(const QStringList &addresses);
    void cancel();
    bool running() const { return m_running; }
    bool cancelled() const { return m_cancelled; }

    const QHash<QString, FetchedPage> &pages() const { return m_pages; }
    // A page source over the fetched pages; readable texts are made once each.
    PageSource source();

Q_SIGNALS:
    // index: 0-based address being fetched; total -1 when the size is unknown.
    void progress(int index, int count, qint64 received, qint64 total);
    void finished();

private:
    void next();
    void done(const FetchedPage &page);
    QNetworkAccessManager *m_net;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_idle;
    QStringList m_addresses;
    int m_index = -1;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_running = false;
    bool m_cancelled = false;
    int m_timeoutMs = 30000;
    qint64 m_sizeLimit = kPageSizeLimit;
    QHash<QString, FetchedPage> m_pages;
    QHash<QString, QString> m_readable;
};

// For the command line: fetches the pages and waits in a local event loop.
QHash<QString, FetchedPage> fetchPagesWaiting(const QStringList &addresses, int timeoutMs = 30000);
