#pragma once

#include "NoteData/DataResult.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of one prepared SQLite statement. Values are only ever bound,
// never spliced into SQL text.
class SqliteStatement
{
public:
    enum class Step { Row, Done, Failed };

    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Positions start at 1, as in SQLite.
    void bind(int position, const QString &text);
    void bind(int position, const std::optional<QString> &text);
    void bind(int position, qint64 value);
    void bindNull(int position);
    void bind(const char *name, const QString &text);

    Step step();
    // Runs a statement that returns no rows.
    DataStatus run();

    std::optional<QString> text(int column) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

    DataError lastError() const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// One SQLite connection, closed when the last owner lets go.
class SqliteConnection
{
public:
    static constexpr int busyTimeoutMs = 5000;
    static DataResult<std::shared_ptr<SqliteConnection>> open(const QString &path, int busyTimeoutMs = SqliteConnection::busyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    DataResult<SqliteStatement> prepare(const QString &sql);
    // Runs SQL text that the program wrote itself (schema, pragmas): never user input.
    DataStatus execute(const QString &sql);
    qint64 changes() const;
    DataError lastError() const;
    // While set, `stop` is asked every `steps` virtual-machine steps of a
    // running statement; a true answer interrupts it (its step fails).
    // Steps of 0 or an empty function clear it.
    void setInterruptCheck(int steps, std::function<bool()> stop);

private:
    explicit SqliteConnection(sqlite3 *db) : m_db(db) {}
    sqlite3 *m_db = nullptr;
    std::function<bool()> m_interruptCheck;
};

// Begins a transaction and rolls it back unless commit() succeeded.
class SqliteTransaction
{
public:
    enum class Mode { Read, Write };
    SqliteTransaction(SqliteConnection &connection, Mode mode);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    const DataStatus &began() const { return m_began; }
    DataStatus commit();

private:
    SqliteConnection &m_connection;
    DataStatus m_began;
    bool m_open = false;
};
