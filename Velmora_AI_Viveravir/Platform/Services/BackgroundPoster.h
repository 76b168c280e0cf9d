#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
class QObject;

// Sends HTTP POST requests from a thread of its own, so callers on the main
// thread, worker actors or audio threads never wait for the network. Every
// request is attempted once; its outcome goes to the caller's watch, if any,
// and is counted for waitUntilIdle().
class BackgroundPoster
{
public:
    // How one post ended: the network error and the HTTP status (0: none).
    struct Outcome
    {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        bool ok() const { return error == QNetworkReply::NoError && status >= 200 && status < 300; }
    };
    // Both run on the poster's thread.
    struct Watch
    {
        std::function<void(qint64 sent, qint64 total)> progress;
        std::function<void(Outcome)> finished;
    };

    BackgroundPoster();
    ~BackgroundPoster();
    BackgroundPoster(const BackgroundPoster &) = delete;
    BackgroundPoster &operator=(const BackgroundPoster &) = delete;

    // Queues one request; callable from any thread.
    void post(const QNetworkRequest &request, const QByteArray &body, Watch watch = {});

    // Blocks the calling thread (never the poster's own) until every queued
    // request has finished or the time has run out. True when the queue
    // emptied and every request that was queued at the call, or queued
    // during it, answered 2xx; a post that failed before the call is its
    // own watch's news, not this one's.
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
