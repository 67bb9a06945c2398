#include "core/BackgroundWriter.h"

#include <exception>

BackgroundWriter::~BackgroundWriter()
{
    if (m_result.valid())
        m_result.wait();
}

bool BackgroundWriter::start(Job job, Done done)
{
    if (busy())
        return false;
    m_done = std::move(done);
    const quint64 generation = ++m_generation;
    m_result = std::async(std::launch::async, [this, job = std::move(job), generation] {
        QString error;
        try {
            error = job();
        } catch (const std::exception &ex) {
            error = QString::fromUtf8(ex.what());
        }
        // Delivered on the window thread; dropped when the writer is gone.
        QMetaObject::invokeMethod(&m_receiver, [this, generation] { finish(generation); }, Qt::QueuedConnection);
        return error;
    });
    return true;
}

void BackgroundWriter::waitForIdle()
{
    if (busy())
        finish(m_generation);
}

void BackgroundWriter::finish(quint64 generation)
{
    // A queued call for a write that waitForIdle() already finished.
    if (generation != m_generation || !m_done)
        return;
    const QString error = m_result.get();
    // Cleared first: Done may start the next write.
    const Done done = std::exchange(m_done, nullptr);
    done(error);
}
