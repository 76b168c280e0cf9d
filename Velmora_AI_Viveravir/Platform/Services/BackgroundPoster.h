#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <condition_variable>
#include <memory>
#include <mutex>

class QThread;
class QObject;

// Sends HTTP POST requests from a thread of its own, so callers on the main
// thread, worker actors or audio threads never wait for the network. Every
// request is attempted once; the outcome is only counted, for waitUntilIdle().
class BackgroundPoster
{
public:
    BackgroundPoster();
    ~BackgroundPoster();
    BackgroundPoster(const BackgroundPoster &) = delete;
    BackgroundPoster &operator=(const BackgroundPoster &) = delete;

    // Queues one request; callable from any thread.
    void post(const QNetworkRequest &request, const QByteArray &body);

    // Blocks the calling thread (never the poster's own) until every queued
    // request has finished or the time has run out. True when the queue
    // emptied and every request finished since the last call answered 2xx.
    bool waitUntilIdle(int timeoutMs);

    int pending() const;

private:
    void finished(bool ok);

    std::unique_ptr<QThread> m_thread;
    QObject *m_worker = nullptr;
    mutable std::mutex m_lock;
    std::condition_variable m_idle;
    int m_pending = 0;
    int m_failures = 0;
};
