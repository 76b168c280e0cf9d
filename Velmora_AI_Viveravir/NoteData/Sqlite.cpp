#include "NoteData/Sqlite.h"

#include <sqlite3.h>

namespace {

DataError errorOf(sqlite3 *db, int code)
{
    const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return DataError{DataError::Kind::Database, QString::fromUtf8(message), code};
}

} // namespace

SqliteStatement::~SqliteStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

void SqliteStatement::bind(int position, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int position, const std::optional<QString> &text)
{
    if (text)
        bind(position, *text);
    else
        bindNull(position);
}

void SqliteStatement::bind(int position, qint64 value)
{
    sqlite3_bind_int64(m_stmt, position, value);
}

void SqliteStatement::bindNull(int position)
{
    sqlite3_bind_null(m_stmt, position);
}

void SqliteStatement::bind(const char *name, const QString &text)
{
    bind(sqlite3_bind_parameter_index(m_stmt, name), text);
}

SqliteStatement::Step SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    return Step::Failed;
}

DataStatus SqliteStatement::run()
{
    if (step() == Step::Failed)
        return lastError();
    return Done{};
}

std::optional<QString> SqliteStatement::text(int column) const
{
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

DataError SqliteStatement::lastError() const
{
    return errorOf(m_db, sqlite3_errcode(m_db));
}

DataResult<std::shared_ptr<SqliteConnection>> SqliteConnection::open(const QString &path, int busyTimeoutMs)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        DataError error = errorOf(db, rc);
        sqlite3_close(db);
        return error;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another program (a backup, a file indexer) may hold a lock for a
    // moment: a write waits for it instead of failing at once.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return std::shared_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(m_db);
}

DataResult<SqliteStatement> SqliteConnection::prepare(const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        return errorOf(m_db, rc);
    return SqliteStatement(m_db, stmt);
}

DataStatus SqliteConnection::execute(const QString &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        DataError error{DataError::Kind::Database, message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc)), rc};
        sqlite3_free(message);
        return error;
    }
    return Done{};
}

qint64 SqliteConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

void SqliteConnection::setInterruptCheck(int steps, std::function<bool()> stop)
{
    m_interruptCheck = std::move(stop);
    if (steps <= 0 || !m_interruptCheck) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(m_db, steps, [](void *self) -> int {
        return static_cast<SqliteConnection *>(self)->m_interruptCheck() ? 1 : 0;
    }, this);
}

DataError SqliteConnection::lastError() const
{
    return errorOf(m_db, sqlite3_errcode(m_db));
}

SqliteTransaction::SqliteTransaction(SqliteConnection &connection, Mode mode)
    : m_connection(connection)
    , m_began(connection.execute(mode == Mode::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED")))
{
    m_open = m_began.ok();
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_open)
        (void)m_connection.execute(QStringLiteral("ROLLBACK"));
}

DataStatus SqliteTransaction::commit()
{
    if (!m_open)
        return m_began;
    auto status = m_connection.execute(QStringLiteral("COMMIT"));
    if (status)
        m_open = false;
    return status;
}
