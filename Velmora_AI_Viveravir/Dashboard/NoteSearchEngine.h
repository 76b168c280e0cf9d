#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

class QThread;

// Full-text search of the notes database on a worker thread of its own, over
// a read connection of its own, so typing never waits for SQLite. It ranks
// every hit first (best match first, the store's weights), computes the
// snippets of the first page and reports it, then the snippets of the rest
// in batches. A newer search cancels an older one, which then reports nothing.
class NoteSearchEngine : public QObject
{
    Q_OBJECT

public:
    struct Hit
    {
        QString noteId;
        std::optional<QString> snippet;
        bool snippetKnown = false; // false until the snippet has been computed
    };

    explicit NoteSearchEngine(QString databasePath, int firstPageSize = 12, QObject *parent = nullptr);
    ~NoteSearchEngine() override;

    // Starts a search and returns its number; every earlier one is cancelled.
    quint64 search(const QString &query);
    void cancel();
    int firstPageSize() const { return m_firstPageSize; }

    // The search's snippets as the store's search words them: the first of the
    // summary, body and notes columns that holds a match; none for a title hit.
    static constexpr int batchSize = 200;

signals:
    // Every hit in rank order; the first page's snippets are known.
    void resultsReady(quint64 generation, const QList<NoteSearchEngine::Hit> &hits);
    // Snippets of later hits, by note id.
    void snippetsReady(quint64 generation, const QHash<QString, std::optional<QString>> &snippets);
    // The search has reported everything (not sent for a cancelled one).
    void searchFinished(quint64 generation);

private:
    struct Worker;
    void run(quint64 generation, const QString &query);

    QString m_databasePath;
    int m_firstPageSize;
    std::shared_ptr<std::atomic<quint64>> m_latest;
    quint64 m_next = 0;
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr; // lives on the worker thread
    std::shared_ptr<Worker> m_worker;
};
