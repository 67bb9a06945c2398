#pragma once
// One write at a time on a worker thread. The window thread takes what is to
// be written (a snapshot that is cheap to take), the worker turns it into
// bytes and writes them, and the outcome comes back to the window thread. A
// second write is not started while one runs: the caller keeps what it wanted
// and asks again when the first is done. QtCore only.
#include <QObject>
#include <QString>
#include <functional>
#include <future>

class BackgroundWriter
{
public:
    // Runs on the worker; returns the reason of a failure, empty on success.
    // It must touch nothing the window thread uses.
    using Job = std::function<QString()>;
    // Runs on the window thread with the job's outcome.
    using Done = std::function<void(const QString &error)>;

    BackgroundWriter() = default;
    // Waits for the write in progress; its Done is not called.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // True from start() until the write's Done has run.
    bool busy() const { return bool(m_done); }
    // Starts job unless a write is in progress (false then: nothing started).
    bool start(Job job, Done done);
    // Blocks until the write in progress is on disk and its Done has run;
    // returns at once when none is.
    void waitForIdle();

private:
    void finish(quint64 generation);

    QObject m_receiver;          // the window thread's end of the queued call
    std::future<QString> m_result;
    Done m_done;
    quint64 m_generation = 0;
};
