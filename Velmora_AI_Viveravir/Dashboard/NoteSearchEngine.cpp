#include "Dashboard/NoteSearchEngine.h"

#include "NoteData/NotesDatabase.h"
#include "NoteData/Sqlite.h"

#include <QFileInfo>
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

// The store's search, ranked and paged by FTS5 itself: with ORDER BY rank it
// sorts the matches by score alone and reads the rows (and makes the
// snippets) only for the page that LIMIT keeps. The weights are the store's:
// title 10, summary 5, body and notes 1, the note id 0.
const QString pageSql = QStringLiteral(
    "SELECT note_id, snippet(note_fts, 2, ?1, ?2, ?3, 12), snippet(note_fts, 3, ?1, ?2, ?3, 12), "
    "snippet(note_fts, 4, ?1, ?2, ?3, 12) "
    "FROM note_fts WHERE note_fts MATCH ?4 AND rank MATCH ?5 ORDER BY rank LIMIT ?6 OFFSET ?7");
const QString storeRanking = QStringLiteral("bm25(0.0, 10.0, 5.0, 1.0, 1.0)");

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

NoteSearchEngine::NoteSearchEngine(QString databasePath, int pageSize, QObject *parent)
    : QObject(parent)
    , m_databasePath(std::move(databasePath))
    , m_pageSize(qMax(1, pageSize))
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
    m_query = query;
    QMetaObject::invokeMethod(m_context, [this, generation, query] { run(generation, query, 0); }, Qt::QueuedConnection);
    return generation;
}

void NoteSearchEngine::fetchPage(quint64 generation, int offset)
{
    if (generation == 0 || generation != m_latest->load() || offset < 0)
        return;
    const QString query = m_query;
    QMetaObject::invokeMethod(m_context, [this, generation, query, offset] { run(generation, query, offset); },
                              Qt::QueuedConnection);
}

void NoteSearchEngine::cancel()
{
    m_latest->store(++m_next);
}

// Runs on the worker thread. Reports go back through queued calls bound to
// the engine, so they are dropped if the engine is gone.
void NoteSearchEngine::run(quint64 generation, const QString &query, int offset)
{
    const auto latest = m_latest;
    auto cancelled = [latest, generation] { return latest->load() != generation; };
    auto reportCancelled = [&] {
        QMetaObject::invokeMethod(this, [this, generation] { emit searchCancelled(generation); }, Qt::QueuedConnection);
    };
    auto report = [&](const QList<Hit> &hits, bool more) {
        QMetaObject::invokeMethod(this, [this, generation, offset, hits, more] {
            emit pageReady(generation, offset, hits, more);
        }, Qt::QueuedConnection);
    };
    if (cancelled()) {
        reportCancelled();
        return;
    }
    const QString pattern = NotesDatabase::matchPattern(query.trimmed());
    SqliteConnection *db = pattern.isEmpty() ? nullptr : m_worker->db();
    if (!db) {
        report({}, false);
        return;
    }
    // A newer keystroke stops this query inside SQLite, not only between rows.
    db->setInterruptCheck(1000, cancelled);
    QList<Hit> hits;
    bool failed = false;
    {
        SqliteTransaction tx(*db, SqliteTransaction::Mode::Read);
        auto stmt = db->prepare(pageSql);
        if (!stmt) {
            failed = true;
        } else {
            SqliteStatement &s = stmt.value();
            s.bind(1, QString(QChar(0x0002)));
            s.bind(2, QString(QChar(0x0003)));
            s.bind(3, QString(QChar(0x2026)));
            s.bind(4, pattern);
            s.bind(5, storeRanking);
            s.bind(6, qint64(m_pageSize));
            s.bind(7, qint64(offset));
            SqliteStatement::Step step;
            while ((step = s.step()) == SqliteStatement::Step::Row)
                hits.append(Hit{s.text(0).value_or(QString()), firstMatching(s, 1)});
            failed = step == SqliteStatement::Step::Failed;
        }
    }
    db->setInterruptCheck(0, {});
    if (cancelled()) {
        reportCancelled();
        return;
    }
    // A failed query reads as no hits, as the store's search does.
    if (failed)
        hits.clear();
    report(hits, !failed && hits.size() == m_pageSize);
}
