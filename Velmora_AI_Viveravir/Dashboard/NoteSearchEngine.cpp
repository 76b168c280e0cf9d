#include "Dashboard/NoteSearchEngine.h"

#include "NoteData/NotesDatabase.h"
#include "NoteData/Sqlite.h"

#include <QFileInfo>
#include <QPointer>
#include <QThread>

// Owned by the engine, used only on the worker thread.
struct NoteSearchEngine::Worker
{
    QString path;
    std::shared_ptr<SqliteConnection> connection;

    SqliteConnection *db()
    {
        if (!connection && QFileInfo::exists(path)) {
            auto opened = SqliteConnection::open(path);
            if (opened)
                connection = opened.value();
        }
        return connection.get();
    }
};

namespace {

const QString snippetSql = QStringLiteral("SELECT snippet(note_fts, 2, ?1, ?2, ?3, 12), snippet(note_fts, 3, ?1, ?2, ?3, 12), "
                                          "snippet(note_fts, 4, ?1, ?2, ?3, 12) "
                                          "FROM note_fts WHERE note_fts MATCH ?4 AND rowid = ?5");

std::optional<QString> firstMatching(SqliteStatement &s, int fromColumn)
{
    for (int column = fromColumn; column < fromColumn + 3; ++column) {
        const auto text = s.text(column);
        if (text && text->contains(QChar(0x0002)))
            return text;
    }
    return std::nullopt;
}

} // namespace

NoteSearchEngine::NoteSearchEngine(QString databasePath, int firstPageSize, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_firstPageSize(qMax(1, firstPageSize))
    , m_latest(std::make_shared<std::atomic<quint64>>(0))
    , m_thread(new QThread)
    , m_context(new QObject)
    , m_worker(std::make_shared<Worker>())
{
    m_worker->path = m_databasePath;
    m_thread->setObjectName(QStringLiteral("NoteSearch"));
    m_context->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread->start();
}

NoteSearchEngine::~NoteSearchEngine()
{
    cancel();
    // The connection closes on the worker thread, after any running search.
    auto worker = m_worker;
    QMetaObject::invokeMethod(m_context, [worker] { worker->connection.reset(); }, Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

quint64 NoteSearchEngine::search(const QString &query)
{
    const quint64 generation = ++m_next;
    m_latest->store(generation);
    QMetaObject::invokeMethod(m_context, [this, generation, query] { run(generation, query); }, Qt::QueuedConnection);
    return generation;
}

void NoteSearchEngine::cancel()
{
    m_latest->store(++m_next);
}

// Runs on the worker thread. Reports go back through queued calls bound to
// the engine, so they are dropped if the engine is gone.
void NoteSearchEngine::run(quint64 generation, const QString &query)
{
    const auto latest = m_latest;
    auto cancelled = [&] { return latest->load() != generation; };
    if (cancelled())
        return;
    QList<Hit> hits;
    QList<qint64> rowids;
    const QString pattern = NotesDatabase::matchPattern(query.trimmed());
    SqliteConnection *db = pattern.isEmpty() ? nullptr : m_worker->db();
    auto report = [&](QList<Hit> list) {
        QMetaObject::invokeMethod(this, [this, generation, list] {
            emit resultsReady(generation, list);
        }, Qt::QueuedConnection);
    };
    auto finish = [&] {
        QMetaObject::invokeMethod(this, [this, generation] { emit searchFinished(generation); }, Qt::QueuedConnection);
    };
    if (!db) {
        report({});
        finish();
        return;
    }
    {
        // Ranking only: bm25 without snippets is cheap even when every note matches.
        SqliteTransaction tx(*db, SqliteTransaction::Mode::Read);
        auto rank = db->prepare(QStringLiteral("SELECT rowid, note_id FROM note_fts WHERE note_fts MATCH ?1 "
                                               "ORDER BY bm25(note_fts, 0.0, 10.0, 5.0, 1.0, 1.0)"));
        if (!rank) {
            report({});
            finish();
            return;
        }
        rank.value().bind(1, pattern);
        int steps = 0;
        SqliteStatement::Step step;
        while ((step = rank.value().step()) == SqliteStatement::Step::Row) {
            rowids.append(rank.value().integer(0));
            hits.append(Hit{rank.value().text(1).value_or(QString()), std::nullopt, false});
            if (++steps % 1024 == 0 && cancelled())
                return;
        }
        if (step == SqliteStatement::Step::Failed) {
            report({});
            finish();
            return;
        }
    }

    // One row's snippet: the same expression as the store's search, limited to that row.
    auto snippetOf = [&](qint64 rowid) -> std::optional<QString> {
        auto stmt = db->prepare(snippetSql);
        if (!stmt)
            return std::nullopt;
        SqliteStatement &s = stmt.value();
        s.bind(1, QString(QChar(0x0002)));
        s.bind(2, QString(QChar(0x0003)));
        s.bind(3, QString(QChar(0x2026)));
        s.bind(4, pattern);
        s.bind(5, rowid);
        if (s.step() != SqliteStatement::Step::Row)
            return std::nullopt;
        return firstMatching(s, 0);
    };

    const int firstPage = qMin(int(hits.size()), m_firstPageSize);
    for (int i = 0; i < firstPage; ++i) {
        hits[i].snippet = snippetOf(rowids.at(i));
        hits[i].snippetKnown = true;
    }
    if (cancelled())
        return;
    report(hits);

    for (int from = firstPage; from < hits.size(); from += batchSize) {
        QHash<QString, std::optional<QString>> batch;
        const int to = qMin(int(hits.size()), from + batchSize);
        for (int i = from; i < to; ++i) {
            if (cancelled())
                return;
            batch.insert(hits.at(i).noteId, snippetOf(rowids.at(i)));
        }
        QMetaObject::invokeMethod(this, [this, generation, batch] { emit snippetsReady(generation, batch); },
                                  Qt::QueuedConnection);
    }
    finish();
}
