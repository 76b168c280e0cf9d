#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QThread;

// Full-text search of the notes database on a worker thread of its own, over
// a read connection of its own, so typing never waits for SQLite. SQLite
// ranks (best match first, the store's weights) and pages the hits; snippets
// are made only for the rows of the page asked for. A newer search stops an
// older one, even in the middle of its query, and the older one then reports
// nothing more.
class NoteSearchEngine : public QObject
{
    Q_OBJECT

public:
    struct Hit
    {
        QString noteId;
        // As the store's search words it: the first of the summary, body and
        // notes columns that holds a match; none for a title hit.
        std::optional<QString> snippet;
    };

    static constexpr int defaultPageSize = 20;

    explicit NoteSearchEngine(QString databasePath, int pageSize = defaultPageSize, QObject *parent = nullptr);
    ~NoteSearchEngine() override;

    // Starts a search for its first page and returns its number; every
    // earlier one is stopped.
    quint64 search(const QString &query);
    // The page that starts at `offset` of a search still current; nothing for an older one.
    void fetchPage(quint64 generation, int offset);
    void cancel();
    int pageSize() const { return m_pageSize; }

signals:
    // One page of hits in rank order, with their snippets; `more` when a
    // further page may hold hits.
    void pageReady(quint64 generation, int offset, const QList<NoteSearchEngine::Hit> &hits, bool more);
    // Diagnostics: a search gave way to a newer one before it reported.
    void searchCancelled(quint64 generation);

private:
    struct Worker;
    void run(quint64 generation, const QString &query, int offset);

    QString m_databasePath;
    int m_pageSize;
    std::shared_ptr<std::atomic<quint64>> m_latest;
    quint64 m_next = 0;
    QString m_query; // of the latest search, for its further pages
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr; // lives on the worker thread
    std::shared_ptr<Worker> m_worker;
};
